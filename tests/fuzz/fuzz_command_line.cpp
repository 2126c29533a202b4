// Feeds arbitrary bytes to the launcher's command-line reading as a whole command line.
// It must never crash, a direct start must only ever name a plain game, and the arguments
// are always the tail of the line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "launcher/game_search.h"
#include "launcher/startup_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::string_view arguments = parv::launcher::CommandLineArguments(line);
  if (arguments.size() > line.size() || line.substr(line.size() - arguments.size()) != arguments)
    __builtin_trap();
  const parv::launcher::StartRequest request = parv::launcher::ClassifyCommandLine(arguments);
  if (request.kind == parv::launcher::StartKind::kDirectStart) {
    const std::string_view name = request.gameName;
    if (name.find_first_of("\\/:*?\"<>|") != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
      __builtin_trap();
  }
  (void)parv::launcher::GameNameOfProgram(arguments);
  return 0;
}
