// Adds the TLS test root (PARV_TLS_ROOT_CA) to the Wine prefix's machine Root store, for
// scripts that run programs against the https test servers outside a test (scripts/bench).
#include <cstdio>

#include "../tls_test_root.h"

int main() {
  const std::string problem = parv::test::TrustTestRoot();
  if (problem.empty()) return 0;
  std::fprintf(stderr, "trust_test_root: %s\n", problem.c_str());
  return 1;
}
