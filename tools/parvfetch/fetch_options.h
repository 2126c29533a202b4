#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The command line of parvfetch:
//   parvfetch [options] URL FILE
//   parvfetch [options] -O URL
//   parvfetch [options] --head FIELD URL
//   parvfetch [options] --post TEXT URL FILE   (or -O URL)
// Options may come anywhere; "--" ends them. FetchHelpText() lists every one.
namespace parv::tools {

struct FetchOptions {
  enum class Mode { kGet, kHead, kPost } mode = Mode::kGet;
  bool allowResume = true;
  std::int64_t forceResume = -1;
  bool silentResume = false;
  std::optional<bool> answer;  // the resume question's answer; none = ask on the console
  std::uint32_t idleMs = 0;    // 0 = the transfer object's own limits
  bool remoteName = false;     // -O: FILE is named after the URL
  bool silent = false;         // no progress meter
  std::string field;           // --head
  std::string postText;        // --post
  std::string proxy;           // --proxy HOST:PORT: this proxy instead of the user's
  bool noProxy = false;        // --noproxy: no proxy at all
  std::string url;
  std::string file;  // empty with -O until RemoteFileName() names it; for --post, "" discards the reply
};

struct FetchCommand {
  enum class Action { kRun, kHelp, kVersion, kUsageError } action = Action::kRun;
  FetchOptions options;  // kRun
  std::string error;     // kUsageError: what is wrong, naming the option or argument
};

// --help and --version win over a missing URL; the first error found is the one reported.
FetchCommand ParseFetchCommand(const std::vector<std::string>& args);

// The file -O writes: the last segment of the URL's path (its query and fragment left
// out), in the current folder, with "%20" read as a space. Nothing when the URL has no
// such segment or when the download service would refuse the name (see LocalPathFromURL).
std::optional<std::string> RemoteFileName(std::string_view url);

}  // namespace parv::tools
