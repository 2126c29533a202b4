// Feeds a reply in pieces whose sizes come from the input's first bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "transfer/http_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t step = 1 + data[0] % 64;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  parv::transfer::HttpReplyReader reader("h");
  std::size_t body = 0;
  while (!rest.empty()) {
    const auto arrival = reader.Feed(rest.substr(0, step));
    body += arrival.body.size();
    rest.remove_prefix(rest.size() < step ? rest.size() : step);
  }
  if (body > size) __builtin_trap();
  (void)parv::transfer::GetHTTPStatus(std::string_view(reinterpret_cast<const char*>(data), size));
  (void)parv::transfer::GetHeaderValue(std::string_view(reinterpret_cast<const char*>(data), size),
                                       "Location");
  return 0;
}
