#pragma once
// The loopback peers that scripts/test starts (nginx, vsftpd, the fault server, the TLS servers
// and proxies) are named by PARV_* variables. scripts/test also sets PARV_SERVERS_REQUIRED: a
// peer missing there is a broken run and fails the test, where a test program started by hand
// without the servers skips the tests that need them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace parv::test {

// True when one of `variables` is unset or empty; the current test has then failed (under
// scripts/test) or been skipped. Call it first in SetUp and return at once when it is true.
[[nodiscard]] inline bool PeersMissing(std::initializer_list<const char*> variables) {
  std::string missing;
  for (const char* name : variables) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (missing.empty()) return false;
  const char* required = std::getenv("PARV_SERVERS_REQUIRED");
  // The lambdas give FAIL and GTEST_SKIP, which return, a function of their own to leave.
  if (required != nullptr && *required != '\0') {
    [&] { FAIL() << "scripts/test started the loopback servers, but " << missing << " is not set"; }();
  } else {
    [&] {
      GTEST_SKIP() << "the loopback servers of scripts/test are not running (" << missing << " unset)";
    }();
  }
  return true;
}

}  // namespace parv::test
