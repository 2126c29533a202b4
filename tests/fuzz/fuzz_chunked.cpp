// Decodes a chunked body in pieces; the output never exceeds the input, and the
// same body in one piece decodes to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "transfer/chunked_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t step = 1 + data[0] % 16;
  const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
  parv::transfer::ChunkedDecoder pieces, whole;
  std::string a, b;
  for (std::size_t at = 0; at < body.size(); at += step) pieces.Feed(body.substr(at, step), a);
  whole.Feed(body, b);
  if (a != b || a.size() > body.size() || pieces.Complete() != whole.Complete() ||
      pieces.Failed() != whole.Failed()) {
    __builtin_trap();
  }
  return 0;
}
