/*
 * Builds the sentences that say why a TLS connection failed, from a chain policy error code or
 * from host, proxy and reason strings. The result of CertificateProblemWords becomes the why part
 * of CertificateNotTrustedText. Each of the other functions forms a whole sentence on its own.
 */
#include "runtime/tls_failure.h"

#include <cstdio>

namespace parv::runtime {

std::string CertificateProblemWords(std::uint32_t policyError, bool selfSigned) {
  switch (policyError) {
    case kCertExpired:
      return "it has expired or is not yet valid";
    case kCertValidityPeriodNesting:
      return "its validity does not lie within its issuer's";
    case kCertUntrustedRoot:
    case kCertUntrustedTestRoot:
      // Both untrusted-root codes mean the chain ends in a root not trusted here. The selfSigned
      // flag picks the wording for a lone certificate that signs itself.
      return selfSigned ? "it is self-signed" : "it was issued by an authority this machine does not trust";
    case kCertChaining:
      return "its chain does not lead to a root this machine trusts";
    case kCertNameMismatch:
      return "it was issued for another name";
    case kCertWrongUsage:
      return "it is not meant for identifying a server";
    case kCertRevoked:
    // Revocation is reported by two codes from different ranges, and both get the same words.
    case kCryptRevoked:
      return "it has been revoked";
    case kTrustCertSignature:
      return "its signature is not valid";
    case kTrustBasicConstraints:
      return "its chain holds a certificate that may not issue others";
    default: {
      // 48 bytes hold the 30 fixed characters, eight hex digits and the terminator. Example:
      // 0x1234ABCD gives "the check failed with error 0x1234ABCD".
      char text[48];
      std::snprintf(text, sizeof text, "the check failed with error 0x%08X",
                    static_cast<unsigned>(policyError));
      return text;
    }
  }
}

std::string CertificateNotTrustedText(std::string_view host, std::string_view why) {
  return "the server's certificate is not trusted for " + std::string(host) + ": " + std::string(why);
}

std::string ProxyRefusedText(std::string_view proxy, std::string_view target, int status) {
  return "the proxy " + std::string(proxy) + " refused the tunnel to " + std::string(target) +
         " (HTTP status " + std::to_string(status) + ")";
}

std::string ProxyAuthRequiredText(std::string_view proxy) {
  return "the proxy " + std::string(proxy) + " asks for a login (HTTP status 407)";
}

std::string ProxyMalformedText(std::string_view proxy) {
  return "the proxy " + std::string(proxy) + " gave no usable answer to the tunnel request";
}

std::string HandshakeFailedText(std::string_view host, std::string_view why) {
  return "TLS handshake with " + std::string(host) + " failed: " + std::string(why);
}

std::string RecordFailedText(std::string_view host, std::string_view why) {
  return "TLS data with " + std::string(host) + " failed: " + std::string(why);
}

}  // namespace parv::runtime
