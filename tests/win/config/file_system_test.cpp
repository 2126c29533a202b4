/*
 * Tests FileExists in a temp folder of this process that holds one file, game.exe. It checks
 * files, folders and wildcard patterns, and requires that odd plain paths be answered as
 * FindFirstFileA answers them. It also checks that a path rooted without a drive is refused and
 * that LauncherFolder and ExeName describe this test program.
 */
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
  // The folder counts with or without its trailing backslash; a pattern counts when any file
  // matches it; "" and a lone backslash never count.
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

// Plain names are answered without a directory search; the answer must be the search's.
TEST_F(FileExistsTest, PlainNamesAnswerAsTheDirectorySearchDoes) {
  // The reference answer: a path exists when FindFirstFileA finds any match; the search handle is
  // closed before returning.
  const auto searchFinds = [](const std::string& path) {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
  };
  char current[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, current), 0u);
  // Relative names like "game.exe" then resolve in the test folder; only EXPECTs follow, so the
  // restore always runs.
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.c_str()));
  // Case changes, a trailing dot, ".." segments and a file used as a folder get no fixed answer
  // here; each must equal the search's.
  const std::string paths[] = {
      folder_ + "\\GAME.EXE",
      folder_ + "\\game.exe.",
      folder_ + "\\missing\\..\\game.exe",
      folder_ + "\\.",
      folder_ + "\\..",
      folder_ + "\\game.exe\\x",
      folder_ + "\\missing.exe",
      "game.exe",
      "C:",
      "C:\\windows\\..",
      "C:\\windows\\system32\\..",
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(FileExists(path), searchFinds(path));
  }
  EXPECT_TRUE(FileExists("game.exe")) << "a relative name is looked for in the current folder";
  SetCurrentDirectoryA(current);
}

TEST(FileExists, NeverAcceptsAPathRootedOnTheCurrentDrive) {
  // C:\windows exists in every prefix; without its drive letter it must not count.
  ASSERT_TRUE(FileExists("C:\\windows"));
  char drive[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, drive), 0u);
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
  // With the current folder at C:\, "\windows" would resolve to C:\windows, yet it must be
  // refused.
  EXPECT_FALSE(FileExists("\\windows"));
  SetCurrentDirectoryA(drive);
}

TEST(LauncherFolder, IsTheFolderOfTheRunningExecutable) {
  const std::string folder = LauncherFolder();
  ASSERT_FALSE(folder.empty());
  // The folder comes without a trailing backslash, so callers add their own.
  EXPECT_NE(folder.back(), '\\');
  EXPECT_TRUE(FileExists(folder + "\\" + ExeName() + ".exe"));
  EXPECT_EQ(ExeName(), "config_win_tests");
}

}  // namespace
