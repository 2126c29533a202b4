#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "config/data_files.h"
#include "config/file_system.h"

namespace {

using namespace parv::config;

std::string Parent(const std::string& folder) {
  return folder.substr(0, folder.rfind('\\') + 1);
}

// Copies of one data file in the real folders around this test program, under a folder
// name of this process's own so that parallel tests do not meet.
class DataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    launcher_ = LauncherFolder();
    parent_ = Parent(launcher_);
    sub_ = "ParvDataTest" + std::to_string(GetCurrentProcessId());
    name_ = "\\" + sub_ + "\\x.gif";
  }
  void TearDown() override {
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
      DeleteFileA(it->c_str());
      RemoveDirectoryA(it->c_str());  // shared "Common Files" folders stay while in use
    }
  }
  // Places the data file under `folder` (ending with a backslash); returns its full path.
  std::string Place(const std::string& folder) {
    for (const std::string& dir : {folder, folder + sub_}) {
      if (CreateDirectoryA(dir.c_str(), nullptr)) created_.push_back(dir);
    }
    const std::string file = folder + sub_ + "\\x.gif";
    std::ofstream(file) << "x";
    created_.push_back(file);
    return file;
  }
  void Remove(const std::string& file) { EXPECT_TRUE(DeleteFileA(file.c_str())); }

  std::string launcher_, parent_, sub_, name_;
  std::vector<std::string> created_;
};

TEST_F(DataFilesTest, ListsTheFoldersAroundTheLauncher) {
  EXPECT_EQ(GetDataFolders(),
            parent_ + "," + launcher_ + "\\," + parent_ + "Common Files\\," + launcher_ + "\\Common Files\\");
}

TEST_F(DataFilesTest, FindsTheFirstCopyInFolderOrder) {
  EXPECT_EQ(FindDataFile(name_), "");
  EXPECT_FALSE(DataFileExists(name_));

  const std::string fourth = Place(launcher_ + "\\Common Files\\");
  EXPECT_EQ(FindDataFile(name_), fourth);
  const std::string third = Place(parent_ + "Common Files\\");
  EXPECT_EQ(FindDataFile(name_), third);
  const std::string second = Place(launcher_ + "\\");
  EXPECT_EQ(FindDataFile(name_), second);
  const std::string first = Place(parent_);
  EXPECT_EQ(FindDataFile(name_), first);
  // Without its leading backslash the name is first tried in the current folder (this
  // program's folder here, so the launcher's copy), then searched the same way.
  EXPECT_EQ(FindDataFile(name_.substr(1)), name_.substr(1));
  EXPECT_TRUE(DataFileExists(name_));

  Remove(first);
  EXPECT_EQ(FindDataFile(name_), second);
  Remove(second);
  Remove(third);
  EXPECT_EQ(FindDataFile(name_), fourth);
  Remove(fourth);
  EXPECT_FALSE(DataFileExists(name_));
}

TEST_F(DataFilesTest, AnExistingFullPathIsReturnedUnchanged) {
  const std::string file = Place(parent_);
  EXPECT_EQ(FindDataFile(file), file);
  EXPECT_TRUE(DataFileExists(file));
}

TEST_F(DataFilesTest, AnEmptyNameDoesNotExist) {
  EXPECT_FALSE(DataFileExists(""));
}

}  // namespace
