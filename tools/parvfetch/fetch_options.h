#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of parvfetch:
//   parvfetch [--no-resume] [--force-resume N] [--silent-resume] [--answer yes|no] [--idle-ms N] URL FILE
//   parvfetch [--idle-ms N] --head FIELD URL
//   parvfetch [--idle-ms N] --post TEXT URL FILE
namespace parv::tools {

struct FetchOptions {
  enum class Mode { kGet, kHead, kPost } mode = Mode::kGet;
  bool allowResume = true;
  std::int64_t forceResume = -1;
  bool silentResume = false;
  std::optional<bool> answer;  // the resume question's answer; none = ask on the console
  std::uint32_t idleMs = 0;    // 0 = the transfer object's own limits
  std::string field;           // --head
  std::string postText;        // --post
  std::string url;
  std::string file;
};

// Nothing when the command line is not usable.
std::optional<FetchOptions> ParseFetchOptions(const std::vector<std::string>& args);

}  // namespace parv::tools
