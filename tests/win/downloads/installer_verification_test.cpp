#include <gtest/gtest.h>

#include "downloads/download_rules.h"
#include "downloads/installer_verification.h"

namespace {

using namespace parv::downloads;

// The files come from tests/downloads/sign_installers.sh (run by the build).
TEST(VerifyInstaller, AcceptsOnlyAnIntactSignatureOfTheTrustedPublisher) {
  struct Case {
    const char* file;
    InstallerCheck expected;
  };
  const Case cases[] = {
      {"signed\\good.exe", InstallerCheck::kVerified},
      {"signed\\exact-100000.exe", InstallerCheck::kVerified},
      {"signed\\wrong-signer.exe", InstallerCheck::kWrongPublisher},
      {"signed\\unsigned.exe", InstallerCheck::kNotSigned},
      {"signed\\short-99999.exe", InstallerCheck::kNotSigned},
      {"signed\\tampered.exe", InstallerCheck::kSignatureInvalid},
      {"signed\\no-such-file.exe", InstallerCheck::kSignatureInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(VerifyInstaller(c.file, std::string(kMakerPublisher)), c.expected);
  }
}

TEST(VerifyInstaller, ComparesThePublisherExactly) {
  for (const char* publisher : {"parvelle games ltd", "Parvelle Games", "Parvelle Games Ltd ", ""}) {
    SCOPED_TRACE(publisher);
    EXPECT_EQ(VerifyInstaller("signed\\good.exe", publisher), InstallerCheck::kWrongPublisher);
  }
  EXPECT_EQ(VerifyInstaller("signed\\wrong-signer.exe", "Someone Else Ltd"), InstallerCheck::kVerified);
}

TEST(InstallerSignerName, ReadsTheSignersDisplayNameEvenOfATamperedFile) {
  EXPECT_EQ(InstallerSignerName("signed\\good.exe"), "Parvelle Games Ltd");
  EXPECT_EQ(InstallerSignerName("signed\\wrong-signer.exe"), "Someone Else Ltd");
  EXPECT_EQ(InstallerSignerName("signed\\tampered.exe"), "Parvelle Games Ltd");
  EXPECT_EQ(InstallerSignerName("signed\\unsigned.exe"), "");
}

}  // namespace
