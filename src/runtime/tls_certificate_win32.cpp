/*
 * Decides whether a server's certificate may be trusted for a host, using the platform's chain
 * engine and its SSL chain policy. A chain is first built with the server-auth usage requested.
 * The policy then checks that chain against the host name. Any error code becomes a
 * CertificateProblem with words, and a lone self-signed certificate gets its own wording.
 */
#include "runtime/tls_certificate.h"

#include "runtime/handles.h"
#include "runtime/tls_failure.h"

namespace parv::runtime {

namespace {
// A chain of one certificate that signs itself: the server made its own.
bool IsSelfSigned(PCCERT_CHAIN_CONTEXT chain) {
  // Only a chain of exactly one simple chain with one element counts as self-signed. A longer
  // chain that ends in an untrusted root gets the wording for an untrusted authority instead.
  if (chain->cChain != 1 || chain->rgpChain[0]->cElement != 1) return false;
  return (chain->rgpChain[0]->rgpElement[0]->TrustStatus.dwInfoStatus & CERT_TRUST_IS_SELF_SIGNED) != 0;
}

CertificateProblem Problem(std::uint32_t code, bool selfSigned) {
  return CertificateProblem{code, CertificateProblemWords(code, selfSigned)};
}

std::wstring Wide(const std::string& text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  // If the conversion fails, the string holds a single terminator, so pwszServerName still points
  // at a terminated string.
  std::wstring wide(length > 0 ? static_cast<std::size_t>(length) : 1, L'\0');
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
  return wide;
}
}  // namespace

std::optional<CertificateProblem> ServerCertificateProblem(PCCERT_CONTEXT certificate,
                                                           const std::string& host) {
  char serverAuth[] = szOID_PKIX_KP_SERVER_AUTH;
  LPSTR usages[] = {serverAuth};
  CERT_CHAIN_PARA chainPara{};
  chainPara.cbSize = sizeof chainPara;
  chainPara.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
  chainPara.RequestedUsage.Usage.cUsageIdentifier = 1;
  chainPara.RequestedUsage.Usage.rgpszUsageIdentifier = usages;
  CertificateChain chain;
  // The certificates the server sent along (intermediates) help to build the chain.
  if (!CertGetCertificateChain(nullptr, certificate, nullptr, certificate->hCertStore, &chainPara, 0, nullptr,
                               chain.Put())) {
    // A chain that could not be built at all is reported with the engine's own error, and never as
    // self-signed.
    return Problem(static_cast<std::uint32_t>(GetLastError()), false);
  }
  std::wstring name = Wide(host);
  SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
  ssl.cbSize = sizeof ssl;
  ssl.dwAuthType = AUTHTYPE_SERVER;
  ssl.pwszServerName = name.data();
  CERT_CHAIN_POLICY_PARA policy{};
  policy.cbSize = sizeof policy;
  policy.pvExtraPolicyPara = &ssl;
  CERT_CHAIN_POLICY_STATUS status{};
  status.cbSize = sizeof status;
  if (!CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain.Get(), &policy, &status)) {
    return Problem(static_cast<std::uint32_t>(GetLastError()), false);
  }
  if (status.dwError == 0) return std::nullopt;
  return Problem(static_cast<std::uint32_t>(status.dwError), IsSelfSigned(chain.Get()));
}

}  // namespace parv::runtime
