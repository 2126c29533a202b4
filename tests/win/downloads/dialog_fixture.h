#pragma once
// What the tests of the download service and its dialog share: the application and a shown
// launcher window to own the dialog, and the files they fetch from the loopback nginx. Its
// /anonftp/ folder sends at about 100 kB/s (tests/servers/nginx.conf.in), slow enough to look at
// and act on a transfer in its middle, and /nolength/ sends the same files without a length.
// Each test puts the files there itself, from the signed stand-in installers beside it:
//   Install-Good.exe, My Game.exe   the good signed installer (the second name has a space)
//   big.bin                         1200000 bytes of fixed pseudo-random data (about 12 s)
#include <gtest/gtest.h>

#include <string>

#include "runtime/form.h"

namespace parv::test {

inline constexpr char kAppTitle[] = "Parvelle Bundle Launcher";

class DownloadDialogFixture : public testing::Test {
 protected:
  static void SetUpTestSuite();
  // Fails (under scripts/test) or skips the test when the servers are not there; a fixture
  // built on it returns from its own SetUp when IsSkipped() or HasFatalFailure().
  void SetUp() override;

  static std::string Env(const char* name);
  // folder: "anonftp" (replies name their length) or "nolength" (the same files without it).
  static std::string Url(const std::string& name, const std::string& folder = "anonftp");
  // A served file as Wine programs see it.
  static std::string ServedPath(const std::string& name);
  // nginx's access log, as Wine programs see it.
  static std::string NginxLog();

  static runtime::Form* owner_;
};

}  // namespace parv::test
