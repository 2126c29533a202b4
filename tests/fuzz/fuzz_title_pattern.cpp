// Matches window titles (at most 127 characters, as the window search reads them) against
// arbitrary patterns, malformed ones included. It must never crash, recurse without bound
// or take more than title x pattern steps.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/title_pattern.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string_view title = rest.substr(0, data[0] % 128);
  rest.remove_prefix(title.size());
  parv::platform::TitleMatchesPattern(title, rest);
  // "*" takes any title, and a title with no pattern characters matches itself.
  if (!parv::platform::TitleMatchesPattern(title, "*")) __builtin_trap();
  if (title.find_first_of("*?#[") == std::string_view::npos &&
      !parv::platform::TitleMatchesPattern(title, title))
    __builtin_trap();
  return 0;
}
