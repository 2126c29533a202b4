#include <gtest/gtest.h>

#include <vector>

#include "downloads/installer_verification.h"
#include "signed_files.h"

namespace {

using namespace parv::downloads;
using namespace parv::downloads::signed_files;

TEST(VerifyInstaller, StartsOnlyASignatureWhoseChainHoldsATrustedKeyAndWhoseSignerIsThePublisher) {
  struct Case {
    const char* file;
    InstallerTrust trust;
    InstallerCheck expected;
  };
  const Case cases[] = {
      {"good.exe", TrustIn({"good"}), InstallerCheck::kVerified},
      {"exact-100000.exe", TrustIn({"good"}), InstallerCheck::kVerified},
      {"good.exe", TrustIn({"wrong", "good"}), InstallerCheck::kVerified},
      // The trusted name with another key: a look-alike, refused by the pin.
      {"lookalike.exe", TrustIn({"good"}), InstallerCheck::kUntrustedKey},
      {"wrong-signer.exe", TrustIn({"good"}), InstallerCheck::kUntrustedKey},
      // No common name, the publisher's name in O and OU.
      {"no-cn.exe", TrustIn({"good"}), InstallerCheck::kUntrustedKey},
      // Even with its key pinned the name check asks for the common name.
      {"no-cn.exe", TrustIn({"nocn"}), InstallerCheck::kWrongPublisher},
      {"wrong-signer.exe", TrustIn({"wrong"}), InstallerCheck::kWrongPublisher},
      {"wrong-signer.exe", TrustIn({"wrong"}, "Someone Else Ltd"), InstallerCheck::kVerified},
      {"good.exe", TrustIn({"good"}, "parvelle games ltd"), InstallerCheck::kWrongPublisher},
      {"good.exe", TrustIn({"good"}, "Parvelle Games Ltd "), InstallerCheck::kWrongPublisher},
      // A pin for the CA that issued the signer starts its leaf; the CA of another signer does not.
      {"ca-signed.exe", TrustIn({"ca"}), InstallerCheck::kVerified},
      {"ca-signed.exe", TrustIn({"caleaf"}), InstallerCheck::kVerified},
      {"good.exe", TrustIn({"ca"}), InstallerCheck::kUntrustedKey},
      {"ca-signed.exe", TrustIn({"good"}), InstallerCheck::kUntrustedKey},
      {"unsigned.exe", TrustIn({"good"}), InstallerCheck::kNotSigned},
      {"short-99999.exe", TrustIn({"good"}), InstallerCheck::kNotSigned},
      {"tampered.exe", TrustIn({"good"}), InstallerCheck::kSignatureInvalid},
      {"no-such-file.exe", TrustIn({"good"}), InstallerCheck::kSignatureInvalid},
      {"good.exe", TrustIn({}), InstallerCheck::kNoTrustedKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SCOPED_TRACE(c.trust.keys.empty() ? "no keys" : KeyPinHex(c.trust.keys[0]));
    EXPECT_EQ(VerifyInstaller(SignedFile(c.file), c.trust), c.expected);
  }
}

TEST(InstallerSignature, TakesTheSignersChainFromTheVerification) {
  const SignatureFacts good = InstallerSignature(SignedFile("good.exe"));
  EXPECT_EQ(good.verdict, SignatureVerdict::kTrusted);
  ASSERT_FALSE(good.chainKeys.empty());
  EXPECT_EQ(good.chainKeys[0], CertificatePin("good"));
  EXPECT_EQ(good.signerCommonName, "Parvelle Games Ltd");

  // The signature carries the signer and its CA; the verification's chain starts with them.
  const SignatureFacts chained = InstallerSignature(SignedFile("ca-signed.exe"));
  EXPECT_EQ(chained.verdict, SignatureVerdict::kTrusted);
  ASSERT_GE(chained.chainKeys.size(), 2u);
  EXPECT_EQ(chained.chainKeys[0], CertificatePin("caleaf"));
  EXPECT_EQ(chained.chainKeys[1], CertificatePin("ca"));
  // The root is in neither the signature nor a store of the machine: the chain ends at the CA.
  EXPECT_EQ(chained.chainKeys.size(), 2u);

  EXPECT_EQ(InstallerSignature(SignedFile("no-cn.exe")).signerCommonName, "");
  EXPECT_EQ(InstallerSignature(SignedFile("wrong-signer.exe")).signerCommonName, "Someone Else Ltd");
  EXPECT_EQ(InstallerSignature(SignedFile("tampered.exe")).verdict, SignatureVerdict::kRejected);
  const SignatureFacts unsigned_ = InstallerSignature(SignedFile("unsigned.exe"));
  EXPECT_EQ(unsigned_.verdict, SignatureVerdict::kNotSigned);
  EXPECT_TRUE(unsigned_.chainKeys.empty());
}

}  // namespace
