#pragma once
#include <windows.h>
// After windows.h, which it builds on.
#include <wincrypt.h>

#include <cstdint>
#include <optional>
#include <string>

// The check a browser makes of a server's certificate: a chain to a root this machine
// trusts, valid today, meant for servers, and issued for the host name (its subject
// alternative names). Revocation is not looked up: that would need the network.
namespace parv::runtime {

struct CertificateProblem {
  std::uint32_t code;  // the chain policy's (or the chain engine's) error
  std::string why;     // in words
};

// Nothing when the certificate may be trusted for `host`; otherwise why not.
std::optional<CertificateProblem> ServerCertificateProblem(PCCERT_CONTEXT certificate,
                                                           const std::string& host);

}  // namespace parv::runtime
