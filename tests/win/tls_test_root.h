#pragma once
// The test root of tests/servers/tls/make_certs.sh, made trusted in this Wine prefix the
// way an administrator would: added to the machine's Root store (idempotent). The root and
// the prefix both live in the build tree, so a new tree starts with a new pair.
#include <windows.h>
// After windows.h, which it builds on.
#include <wincrypt.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/handles.h"

namespace parv::test {

// The test servers whose certificates a browser would refuse (the PARV_* variable naming
// each one's port), and the reason the refusal gives.
struct RefusedCertificate {
  const char* port;
  const char* why;
};
inline constexpr RefusedCertificate kRefusedCertificates[] = {
    {"PARV_TLS_OTHER_NAME_PORT", "it was issued for another name"},
    {"PARV_TLS_EXPIRED_PORT", "it has expired or is not yet valid"},
    {"PARV_TLS_SELF_SIGNED_PORT", "it is self-signed"},
};

// "" when the root is trusted now; otherwise what went wrong.
inline std::string TrustTestRoot() {
  const char* unixPath = std::getenv("PARV_TLS_ROOT_CA");
  if (unixPath == nullptr) return "PARV_TLS_ROOT_CA is not set";
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<BYTE> der((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (der.empty()) return "cannot read " + path;
  const runtime::CertificateStore store(
      CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, "Root"));
  if (!store) return "cannot open the machine's Root store";
  const BOOL added = CertAddEncodedCertificateToStore(store.Get(), X509_ASN_ENCODING, der.data(),
                                                      static_cast<DWORD>(der.size()),
                                                      CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
  return added ? "" : "cannot add the test root: error " + std::to_string(GetLastError());
}

}  // namespace parv::test
