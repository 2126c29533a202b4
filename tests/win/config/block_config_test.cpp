/*
 * Tests ReadConfigValue on files written byte for byte into a folder of this process's own. The
 * cases cover a vendor-file example, damaged, huge or cut-off files, missing paths, and whether a
 * handle is left open. ReadVendorSettings is tested differently: a copy of this program runs as a
 * child in a fresh folder. The parent passes the expected "letters|host" through an environment
 * variable, and the child test compares against it and then leaves its marker file.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../child_process.h"
#include "config/block_config.h"

namespace {

using parv::config::ReadConfigValue;

// Files written byte for byte into a folder of this test process's own.
class ReadConfigValueTest : public ::testing::Test {
 protected:
  // The folder is named after the process id so parallel test processes stay apart;
  // CreateDirectoryA fails, and so does the test, when a folder of that name is left over.
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    folder_ = std::string(temp) + "parv_vendor_" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
  }
  // Only files that Write recorded are deleted; RemoveDirectoryA leaves the folder in place if
  // anything else is still in it.
  void TearDown() override {
    for (const std::string& file : written_) DeleteFileA(file.c_str());
    RemoveDirectoryA(folder_.c_str());
  }
  // Binary mode keeps "\r\n" and lone "\n" exactly as given, which the line-end cases depend on.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "\\" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    written_.push_back(path);
    return path;
  }
  std::string folder_;
  std::vector<std::string> written_;
};

TEST_F(ReadConfigValueTest, ReadsTheVendorFileExample) {
  const std::string path = Write("vendor.gif",
                                 "Greeting=Hello\r\n"
                                 "TesselBundleLetters = HSE\r\n"
                                 "Notes=START BLOCK\r\n"
                                 "first line\r\n"
                                 "second line\r\n"
                                 "Notes=END BLOCK\r\n");
  EXPECT_EQ(ReadConfigValue(path, "Greeting"), "Hello");
  EXPECT_EQ(ReadConfigValue(path, "tesselbundleletters"), "HSE");
  // Lines between the START BLOCK and END BLOCK markers of one key come back joined by '|',
  // without the markers.
  EXPECT_EQ(ReadConfigValue(path, "Notes"), "first line|second line");
  EXPECT_EQ(ReadConfigValue(path, "Missing"), "");
}

TEST_F(ReadConfigValueTest, BadFilesGiveTheEmptyValue) {
  std::string garbage;
  // 200000 bytes that are the same on every run: i=0 gives 13, i=1 gives 7932 % 256 = 252.
  for (int i = 0; i < 200000; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) % 256));
  struct Case {
    const char* name;
    std::string bytes;
    const char* key;
    std::string expected;
  };
  // LF alone is expected not to end a line, so "Key" is never seen; a block with no END BLOCK line
  // gives nothing; a 1 MB line before the key must not hide it.
  const Case cases[] = {
      {"empty file", "", "Key", ""},
      {"binary garbage", garbage, "TesselBundleLetters", ""},
      {"a line of 1 MB", std::string(1 << 20, 'x') + "\r\nKey=after\r\n", "Key", "after"},
      {"no line ends", "Key=only line", "Key", "only line"},
      {"no line ends, only LFs", "A=1\nKey=v\n", "Key", ""},
      {"block cut off", "Key=START BLOCK\r\na\r\n", "Key", ""},
      {"a 1 MB value", "Key=" + std::string(1 << 20, 'v'), "Key", std::string(1 << 20, 'v')},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own file name, recorded for TearDown.
    const std::string path = Write("case" + std::to_string(n++) + ".gif", c.bytes);
    EXPECT_EQ(ReadConfigValue(path, c.key), c.expected);
  }
}

TEST_F(ReadConfigValueTest, MissingFileOrFolderGivesTheEmptyValue) {
  EXPECT_EQ(ReadConfigValue(folder_ + "\\missing.gif", "Key"), "");
  // A path that names a folder must give the empty value like a missing file does.
  EXPECT_EQ(ReadConfigValue(folder_, "Key"), "");  // a folder exists but cannot be read
  EXPECT_EQ(ReadConfigValue("", "Key"), "");
}

TEST_F(ReadConfigValueTest, LeavesTheFileClosed) {
  const std::string path = Write("vendor.gif", "A=1\r\nKey=v\r\nB=2\r\n");
  ASSERT_EQ(ReadConfigValue(path, "Key"), "v");
  // A found key and a missing key are both read first, so both ways through the reader must close
  // the file.
  ASSERT_EQ(ReadConfigValue(path, "Nothing"), "");
  // Exclusive access succeeds only when no handle of ours is left open on the file.
  const HANDLE exclusive =
      CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // Share mode 0 asks for exclusive access, which fails while any other handle is open on the
  // file.
  EXPECT_NE(exclusive, INVALID_HANDLE_VALUE);
  if (exclusive != INVALID_HANDLE_VALUE) CloseHandle(exclusive);
}

// ReadVendorSettings finds "\Images\vendor.gif" around the program's own folder. The program
// is a copy of this one in a folder of its own, so the folders searched are the test's alone.
const char* kVendorExpectation = "PARV_VENDOR_EXPECT";

// The cases run in order in one folder, so the second case's file stays in place. In the third
// case the parent folder's file must win over it entirely: no bundle letters, its host. The second
// case also expects "fcg" to come back in upper case.
TEST(ReadVendorSettings, FindsTheVendorFileAroundTheProgram) {
  const auto folder = parv::test::FreshTempFolder("parv-vendor");
  const auto program = folder / "bin" / "vendor.exe";
  const auto write = [](const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  };
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* expected;  // bundle letters, "|", download host
  } cases[] = {
      {"no vendor file: the defaults", [] {}, "|https://downloads.parvelle.example"},
      {"beside the program",
       [&] {
         write(folder / "bin" / "Images" / "vendor.gif", "TesselBundleLetters=fcg\r\nDownloadHost=h:81\r\n");
       },
       "FCG|h:81"},
      {"the parent folder's copy comes first",
       [&] { write(folder / "Images" / "vendor.gif", "DownloadHost=https://p.example\r\n"); },
       "|https://p.example"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    // With a null environment argument CreateProcessA hands this process's environment, variable
    // included, to the child.
    SetEnvironmentVariableA(kVendorExpectation, c.expected);
    // 0 needs both the child's checks passing and its marker; a child that skipped gives -2.
    EXPECT_EQ(parv::test::RunCopyOfThisProgram(program, "ReadVendorSettingsChild.*"), 0);
  }
  // Clearing the variable makes the child test skip when the whole suite runs in this process.
  SetEnvironmentVariableA(kVendorExpectation, nullptr);
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}

TEST(ReadVendorSettingsChild, Run) {
  const char* expected = std::getenv(kVendorExpectation);
  if (!expected) GTEST_SKIP() << "runs only as a child of ReadVendorSettings";
  const parv::config::VendorSettings settings = parv::config::ReadVendorSettings();
  EXPECT_EQ(settings.bundleLetters + "|" + settings.downloadHost, expected);
  // Left after the checks, so a child that stops early leaves no marker.
  parv::test::MarkChildRan();
}

}  // namespace
