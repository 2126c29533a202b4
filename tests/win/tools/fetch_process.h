#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Runs parvfetch.exe as its own process, as an operator would, and keeps what it wrote.
namespace parvfetch_test {

struct FetchRun {
  int exitCode = -1;  // -1: it did not start; -2: it was still running at the limit
  std::string out;    // stdout, with LF for its CR LF line ends
  std::string err;    // stderr, the same
  std::uint32_t elapsedMs = 0;
};

// parvfetch.exe with `args` (each quoted), in `folder`, stdin empty, stdout and stderr to files.
FetchRun RunParvfetch(const std::vector<std::string>& args, const std::string& folder,
                      std::uint32_t limitMs = 90000);

// A PARV_* variable of the loopback servers ("" when scripts/test did not start them).
std::string Env(const char* name);
// A Unix path as this Windows process sees it (Z:\...).
std::string WinPath(const std::string& unixPath);

}  // namespace parvfetch_test
