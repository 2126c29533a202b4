#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Why a TLS connection ended before or instead of carrying data, in plain words.
// Portable: the numbers of the platform's certificate checks are plain constants here.
namespace parv::runtime {

enum class TlsFailureKind : std::uint8_t {
  kNone,
  kSocket,              // the TCP connection failed (`code`: the socket error)
  kProxyRefused,        // the proxy answered the tunnel request with a refusal (`code`: status)
  kProxyAuthRequired,   // the proxy wants a login (407)
  kProxyMalformed,      // the proxy's reply was no HTTP reply, or it closed before one
  kTlsProtocol,         // the handshake or a record failed (`code`: the security status)
  kCertificateRefused,  // the handshake worked but the certificate is not trusted for the host
};

struct TlsFailure {
  TlsFailureKind kind = TlsFailureKind::kNone;
  std::int64_t code = 0;
  std::string text;    // the whole sentence, e.g. "the server's certificate is not trusted for h: ..."
  std::string detail;  // certificate: "host: why"; login wanted: the proxy's "host:port"; else the sentence
};

// Results of the platform's SSL chain policy, as it reports them.
inline constexpr std::uint32_t kCertExpired = 0x800B0101;        // CERT_E_EXPIRED
inline constexpr std::uint32_t kCertUntrustedRoot = 0x800B0109;  // CERT_E_UNTRUSTEDROOT
inline constexpr std::uint32_t kCertChaining = 0x800B010A;       // CERT_E_CHAINING
inline constexpr std::uint32_t kCertRevoked = 0x800B010C;        // CERT_E_REVOKED
inline constexpr std::uint32_t kCertUntrustedTestRoot = 0x800B010D;
inline constexpr std::uint32_t kCertNameMismatch = 0x800B010F;  // CERT_E_CN_NO_MATCH
inline constexpr std::uint32_t kCertWrongUsage = 0x800B0110;    // CERT_E_WRONG_USAGE
inline constexpr std::uint32_t kCertValidityPeriodNesting = 0x800B0102;
inline constexpr std::uint32_t kCryptRevoked = 0x80092010;        // CRYPT_E_REVOKED
inline constexpr std::uint32_t kTrustCertSignature = 0x80096004;  // TRUST_E_CERT_SIGNATURE
inline constexpr std::uint32_t kTrustBasicConstraints = 0x80096019;

// Why the chain policy refused a certificate. `selfSigned`: the server sent a certificate
// that signs itself and is no trusted root.
std::string CertificateProblemWords(std::uint32_t policyError, bool selfSigned);

// "the server's certificate is not trusted for <host>: <why>"
std::string CertificateNotTrustedText(std::string_view host, std::string_view why);

// The sentences for a tunnel the proxy did not open; `proxy` and `target` are "host:port".
std::string ProxyRefusedText(std::string_view proxy, std::string_view target, int status);
std::string ProxyAuthRequiredText(std::string_view proxy);
std::string ProxyMalformedText(std::string_view proxy);

// A failed handshake: "TLS handshake with <host> failed: <why>".
std::string HandshakeFailedText(std::string_view host, std::string_view why);
// A record that could not be opened or sealed: "TLS data with <host> failed: <why>".
std::string RecordFailedText(std::string_view host, std::string_view why);

}  // namespace parv::runtime
