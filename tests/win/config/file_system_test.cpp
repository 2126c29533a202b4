#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

#include "config/file_system.h"

namespace {

using namespace parv::config;

class FileExistsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    folder_ = std::string(temp) + "parv_file_exists_" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
    std::ofstream(folder_ + "\\game.exe") << "x";
  }
  void TearDown() override {
    DeleteFileA((folder_ + "\\game.exe").c_str());
    RemoveDirectoryA(folder_.c_str());
  }
  std::string folder_;
};

TEST_F(FileExistsTest, AnswersForFilesFoldersAndPatterns) {
  struct Case {
    std::string path;
    bool expected;
  };
  const Case cases[] = {
      {folder_ + "\\game.exe", true},
      {folder_, true},
      {folder_ + "\\", true},
      {folder_ + "\\*.exe", true},
      {folder_ + "\\g?me.exe", true},
      {folder_ + "\\*.gif", false},
      {folder_ + "\\missing.exe", false},
      {"", false},
      {"\\", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileExists(c.path), c.expected);
  }
}

TEST(FileExists, NeverAcceptsAPathRootedOnTheCurrentDrive) {
  // C:\windows exists in every prefix; without its drive letter it must not count.
  ASSERT_TRUE(FileExists("C:\\windows"));
  char drive[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, drive), 0u);
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
  EXPECT_FALSE(FileExists("\\windows"));
  SetCurrentDirectoryA(drive);
}

TEST(LauncherFolder, IsTheFolderOfTheRunningExecutable) {
  const std::string folder = LauncherFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '\\');
  EXPECT_TRUE(FileExists(folder + "\\" + ExeName() + ".exe"));
  EXPECT_EQ(ExeName(), "config_win_tests");
}

}  // namespace
