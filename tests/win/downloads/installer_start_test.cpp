/*
 * Runs StartVerifiedInstaller on copies of signed test files, each placed as Install-Hearts.exe in
 * a fresh folder whose name has a space, and checks the outcome. An installer that runs writes
 * Installed-Hearts.txt beside itself holding its quoted path, and leaves ParvHearts.exe with
 * parvgame.exe's content. WaitForProof therefore shows whether anything started. Files that fail
 * the checks are moved to the .unverified name, while a short or missing file and a verified file
 * that cannot start stay in place.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "downloads/download_rules.h"
#include "downloads/installer_start.h"
#include "signed_files.h"

namespace {

using namespace parv::downloads;
using namespace parv::downloads::signed_files;

std::string FullPath(const std::string& relative) {
  char buffer[MAX_PATH];
  // The returned length trims the buffer to the resolved path, which is relative to the current
  // directory.
  const DWORD n = GetFullPathNameA(relative.c_str(), MAX_PATH, buffer, nullptr);
  return std::string(buffer, n);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A fresh folder (with a space in its name) holding a stand-in game and one installer copy.
class InstallerStartTest : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name keeps each test's folder apart, and the space in the folder name tests the
    // quoting of the installer's path.
    folder_ = FullPath(std::string("start area ") + info->name());
    CreateDirectoryA(folder_.c_str(), nullptr);
    installer_ = folder_ + "\\Install-Hearts.exe";
    // Files from an earlier run are removed so that any proof or set-aside file comes from this
    // test.
    for (const char* name : {"Install-Hearts.exe", "Install-Hearts.exe.unverified", "ParvHearts.exe",
                             "Installed-Hearts.txt", "parvgame.exe"})
      DeleteFileA((folder_ + "\\" + name).c_str());
    std::ofstream(folder_ + "\\parvgame.exe") << "stand-in game";
  }

  void Place(const char* signedFile) {
    EXPECT_TRUE(CopyFileA(SignedFile(signedFile).c_str(), installer_.c_str(), FALSE));
  }

  // The proof that the stand-in installer ran, waited for within a bound.
  std::string WaitForProof(DWORD limitMs) {
    const std::string proof = folder_ + "\\Installed-Hearts.txt";
    // Polls in 50 ms steps; an empty result after limitMs is how the tests show that nothing
    // started.
    for (DWORD waited = 0; waited < limitMs; waited += 50) {
      if (Exists(proof)) {
        Sleep(100);  // let it finish writing
        return ReadAll(proof);
      }
      Sleep(50);
    }
    return {};
  }

  std::string folder_;
  std::string installer_;
};

TEST_F(InstallerStartTest, StartsAVerifiedInstallerThroughTheShellWithItsQuotedPath) {
  // admin.exe's manifest requires administrator rights, as real installers' do.
  for (const char* file : {"good.exe", "exact-100000.exe", "admin.exe"}) {
    SCOPED_TRACE(file);
    DeleteFileA((folder_ + "\\Installed-Hearts.txt").c_str());
    Place(file);
    const InstallerStartResult start = StartVerifiedInstaller(installer_, TrustIn({"good"}));
    ASSERT_EQ(start.outcome, InstallerStart::kStarted) << start.systemError;
    // The proof holds the installer's path in quotes, so the path with its space reached the
    // installer as one argument.
    EXPECT_EQ(WaitForProof(20000), "\"" + installer_ + "\"");
    EXPECT_EQ(ReadAll(folder_ + "\\ParvHearts.exe"), "stand-in game");
    EXPECT_TRUE(Exists(installer_)) << "a started installer stays where it is";
    Sleep(300);  // the installer has closed its file before the next copy replaces it
  }
}

TEST_F(InstallerStartTest, SetsAsideWhatFailsItsCheckAndStartsNothing) {
  struct Case {
    const char* file;
    InstallerTrust trust;
    InstallerStart expected;
  };
  const Case cases[] = {
      {"unsigned.exe", TrustIn({"good"}), InstallerStart::kNotVerified},
      {"tampered.exe", TrustIn({"good"}), InstallerStart::kNotVerified},
      {"wrong-signer.exe", TrustIn({"good"}), InstallerStart::kNotVerified},
      {"lookalike.exe", TrustIn({"good"}), InstallerStart::kNotVerified},
      {"no-cn.exe", TrustIn({"good"}), InstallerStart::kNotVerified},
      {"good.exe", TrustIn({}), InstallerStart::kNoTrustedKey},
  };
  const std::string aside = installer_ + ".unverified";
  // An older set-aside file exists first, to show that each rejected file replaces it.
  std::ofstream(aside) << "an older unverified file";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Place(c.file);
    EXPECT_EQ(StartVerifiedInstaller(installer_, c.trust).outcome, c.expected);
    // A rejected file is moved away from the installer's name, not copied.
    EXPECT_FALSE(Exists(installer_)) << "the next offer downloads afresh";
    EXPECT_EQ(ReadAll(aside), ReadAll(SignedFile(c.file))) << "set aside, replacing the older one";
  }
  // Had any of them been started, its proof would appear within this time.
  EXPECT_EQ(WaitForProof(3000), "");
}

TEST_F(InstallerStartTest, LeavesAShortFileWhereItIs) {
  Place("short-99999.exe");
  EXPECT_EQ(StartVerifiedInstaller(installer_, TrustIn({"good"})).outcome, InstallerStart::kTooShort);
  EXPECT_TRUE(Exists(installer_));
  EXPECT_FALSE(Exists(installer_ + ".unverified"));
  // A missing file gives the same kTooShort outcome and nothing is set aside.
  EXPECT_EQ(StartVerifiedInstaller(folder_ + "\\missing.exe", TrustIn({"good"})).outcome,
            InstallerStart::kTooShort);
  EXPECT_EQ(WaitForProof(2000), "");
}

TEST_F(InstallerStartTest, TheTrustedNameIsThePolicysOne) {
  Place("wrong-signer.exe");
  // With the policy trusting the "wrong" key and its publisher name, the file rejected in
  // SetsAsideWhatFailsItsCheckAndStartsNothing now starts.
  ASSERT_EQ(StartVerifiedInstaller(installer_, TrustIn({"wrong"}, "Someone Else Ltd")).outcome,
            InstallerStart::kStarted);
  EXPECT_NE(WaitForProof(20000), "");
}

TEST_F(InstallerStartTest, AVerifiedFileThatNoSystemStartsIsAFailedStart) {
  Place("not-a-program.exe");
  const InstallerStartResult start = StartVerifiedInstaller(installer_, TrustIn({"good"}));
  EXPECT_EQ(start.outcome, InstallerStart::kStartFailed);
  EXPECT_NE(start.systemError, 0u);
  // The error must be nonzero and differ from kErrorCancelled, so a start refused this way is
  // reported as a failed start.
  EXPECT_NE(start.systemError, kErrorCancelled);
  EXPECT_EQ(InstallerStartMessage("Hearts", start.outcome, start.systemError),
            "The installer for Hearts could not be started.");
  // Only files that fail verification are moved; a start failure leaves the file where it is.
  EXPECT_TRUE(Exists(installer_)) << "a verified file is not set aside";
}

}  // namespace
