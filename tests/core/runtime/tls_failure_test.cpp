/*
 * Checks the wording of TLS and proxy failures. CertificateProblemWords turns a certificate-check
 * error code into a short clause, and the Text functions wrap host names, clauses and status codes
 * into single sentences.
 */
#include <gtest/gtest.h>

#include "runtime/tls_failure.h"

namespace {

using namespace parv::runtime;

// The self-signed flag changes the words for the untrusted-root codes. Both revocation codes give
// the same words. A code outside the named constants is printed in hex after 0x.
TEST(CertificateProblemWords, NamesEachRefusalOfTheChainPolicy) {
  struct Case {
    std::uint32_t error;
    bool selfSigned;
    const char* words;
  } cases[] = {
      {kCertExpired, false, "it has expired or is not yet valid"},
      {kCertNameMismatch, false, "it was issued for another name"},
      {kCertUntrustedRoot, false, "it was issued by an authority this machine does not trust"},
      {kCertUntrustedRoot, true, "it is self-signed"},
      {kCertUntrustedTestRoot, true, "it is self-signed"},
      {kCertChaining, false, "its chain does not lead to a root this machine trusts"},
      {kCertWrongUsage, false, "it is not meant for identifying a server"},
      {kCertRevoked, false, "it has been revoked"},
      {kCryptRevoked, false, "it has been revoked"},
      {kTrustCertSignature, false, "its signature is not valid"},
      {0x80090325, false, "the check failed with error 0x80090325"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(CertificateProblemWords(c.error, c.selfSigned), c.words);
  }
}

TEST(TlsFailureTexts, ReadAsOneSentenceEach) {
  EXPECT_EQ(CertificateNotTrustedText("localhost", "it has expired or is not yet valid"),
            "the server's certificate is not trusted for localhost: it has expired or is not yet valid");
  // The refused status is printed as given. ProxyAuthRequiredText takes no status and always names
  // 407.
  EXPECT_EQ(ProxyRefusedText("127.0.0.1:3128", "localhost:443", 403),
            "the proxy 127.0.0.1:3128 refused the tunnel to localhost:443 (HTTP status 403)");
  EXPECT_EQ(ProxyAuthRequiredText("127.0.0.1:3128"),
            "the proxy 127.0.0.1:3128 asks for a login (HTTP status 407)");
  EXPECT_EQ(ProxyMalformedText("p:1"), "the proxy p:1 gave no usable answer to the tunnel request");
  EXPECT_EQ(HandshakeFailedText("h", "why"), "TLS handshake with h failed: why");
  EXPECT_EQ(RecordFailedText("h", "why"), "TLS data with h failed: why");
}

}  // namespace
