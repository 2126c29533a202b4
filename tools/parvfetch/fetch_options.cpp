#include "fetch_options.h"

#include "transfer/bounded_number.h"

namespace parv::tools {

std::optional<FetchOptions> ParseFetchOptions(const std::vector<std::string>& args) {
  FetchOptions options;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--no-resume") {
      options.allowResume = false;
    } else if (a == "--silent-resume") {
      options.silentResume = true;
    } else if (a == "--force-resume" && hasValue) {
      const auto n = transfer::ParseDecimal(args[++i]);
      if (!n || *n < 1) return std::nullopt;
      options.forceResume = *n;
    } else if (a == "--answer" && hasValue) {
      const std::string& v = args[++i];
      if (v != "yes" && v != "no") return std::nullopt;
      options.answer = v == "yes";
    } else if (a == "--idle-ms" && hasValue) {
      const auto n = transfer::ParseDecimal(args[++i]);
      if (!n || *n < 1 || *n > 3600000) return std::nullopt;
      options.idleMs = static_cast<std::uint32_t>(*n);
    } else if (a == "--head" && hasValue) {
      options.mode = FetchOptions::Mode::kHead;
      options.field = args[++i];
    } else if (a == "--post" && hasValue) {
      options.mode = FetchOptions::Mode::kPost;
      options.postText = args[++i];
    } else if (a.rfind("--", 0) == 0) {
      return std::nullopt;
    } else {
      positional.push_back(a);
    }
  }
  const std::size_t wanted = options.mode == FetchOptions::Mode::kHead ? 1 : 2;
  if (positional.size() != wanted) return std::nullopt;
  options.url = positional[0];
  if (wanted == 2) options.file = positional[1];
  return options;
}

}  // namespace parv::tools
