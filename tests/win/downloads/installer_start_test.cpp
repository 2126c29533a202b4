#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "downloads/download_rules.h"
#include "downloads/installer_start.h"

namespace {

using namespace parv::downloads;

std::string FullPath(const std::string& relative) {
  char buffer[MAX_PATH];
  const DWORD n = GetFullPathNameA(relative.c_str(), MAX_PATH, buffer, nullptr);
  return std::string(buffer, n);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder (with a space in its name) holding a stand-in game and one installer copy.
class InstallerStartTest : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    folder_ = FullPath(std::string("start area ") + info->name());
    CreateDirectoryA(folder_.c_str(), nullptr);
    for (const char* name : {"Install-Hearts.exe", "ParvHearts.exe", "Installed-Hearts.txt", "parvgame.exe"})
      DeleteFileA((folder_ + "\\" + name).c_str());
    std::ofstream(folder_ + "\\parvgame.exe") << "stand-in game";
  }

  std::string Place(const char* signedFile) {
    const std::string installer = folder_ + "\\Install-Hearts.exe";
    EXPECT_TRUE(CopyFileA((std::string("signed\\") + signedFile).c_str(), installer.c_str(), FALSE));
    return installer;
  }

  // The proof that the stand-in installer ran, waited for within a bound.
  std::string WaitForProof(DWORD limitMs) {
    const std::string proof = folder_ + "\\Installed-Hearts.txt";
    for (DWORD waited = 0; waited < limitMs; waited += 50) {
      if (GetFileAttributesA(proof.c_str()) != INVALID_FILE_ATTRIBUTES) {
        Sleep(100);  // let it finish writing
        return ReadAll(proof);
      }
      Sleep(50);
    }
    return {};
  }

  std::string folder_;
};

TEST_F(InstallerStartTest, StartsAVerifiedInstallerWithItsQuotedPathAsTheCommandLine) {
  for (const char* file : {"good.exe", "exact-100000.exe"}) {
    SCOPED_TRACE(file);
    DeleteFileA((folder_ + "\\Installed-Hearts.txt").c_str());
    const std::string installer = Place(file);
    ASSERT_EQ(StartVerifiedInstaller(installer, std::string(kMakerPublisher)), InstallerStart::kStarted);
    EXPECT_EQ(WaitForProof(20000), "\"" + installer + "\"");
    EXPECT_EQ(ReadAll(folder_ + "\\ParvHearts.exe"), "stand-in game");
    Sleep(300);  // the installer has closed its file before the next copy replaces it
  }
}

TEST_F(InstallerStartTest, RefusesShortUnsignedTamperedAndForeignInstallers) {
  struct Case {
    const char* file;
    InstallerStart expected;
  };
  const Case cases[] = {
      {"short-99999.exe", InstallerStart::kTooShort},
      {"unsigned.exe", InstallerStart::kNotVerified},
      {"tampered.exe", InstallerStart::kNotVerified},
      {"wrong-signer.exe", InstallerStart::kNotVerified},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string installer = Place(c.file);
    EXPECT_EQ(StartVerifiedInstaller(installer, std::string(kMakerPublisher)), c.expected);
    EXPECT_NE(GetFileAttributesA(installer.c_str()), INVALID_FILE_ATTRIBUTES) << "the file stays";
  }
  // Had any of them been started, its proof would appear within this time.
  EXPECT_EQ(WaitForProof(3000), "");
  EXPECT_EQ(StartVerifiedInstaller(folder_ + "\\missing.exe", std::string(kMakerPublisher)),
            InstallerStart::kTooShort);
}

TEST_F(InstallerStartTest, TheVendorPublisherIsTheOneCompared) {
  const std::string installer = Place("wrong-signer.exe");
  ASSERT_EQ(StartVerifiedInstaller(installer, "Someone Else Ltd"), InstallerStart::kStarted);
  EXPECT_NE(WaitForProof(20000), "");
}

}  // namespace
