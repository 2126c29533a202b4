// Feeds arbitrary command lines (arguments split at NUL bytes) to parvfetch's parser, and
// each argument to its -O naming. A usage error always says what is wrong, a command to run
// always has a FILE for a download unless -O names it, and a name -O takes is a plain
// file name in the current folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fetch_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using parv::tools::FetchCommand;
  using parv::tools::FetchOptions;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    args.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  const FetchCommand command = parv::tools::ParseFetchCommand(args);
  if ((command.action == FetchCommand::Action::kUsageError) == command.error.empty()) __builtin_trap();
  if (command.action == FetchCommand::Action::kRun) {
    const FetchOptions& o = command.options;
    // -O names the file later, --head writes none, a post may discard its reply.
    if ((o.remoteName || o.mode == FetchOptions::Mode::kHead) && !o.file.empty()) __builtin_trap();
    if (o.mode == FetchOptions::Mode::kGet && !o.remoteName && o.file.empty()) __builtin_trap();
    if (o.mode == FetchOptions::Mode::kHead && o.remoteName) __builtin_trap();
    if (o.idleMs > 3600000 || (o.forceResume != -1 && o.forceResume < 1)) __builtin_trap();
  }
  for (const std::string& arg : args) {
    const auto name = parv::tools::RemoteFileName(arg);
    if (!name) continue;
    if (name->size() < 3 || name->compare(0, 2, ".\\") != 0) __builtin_trap();
    const std::string_view leaf = std::string_view(*name).substr(2);
    if (leaf.find_first_of("\\/:*?\"<>|") != std::string_view::npos ||
        leaf.find("..") != std::string_view::npos)
      __builtin_trap();
  }
  return 0;
}
