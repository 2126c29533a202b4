// Reads a proxy's reply to CONNECT in pieces: the outcome and status never depend on the
// split, a failed or decided reader stays as it was, and the header block stays bounded.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/tls_tunnel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t step = 1 + data[0] % 32;
  const std::string_view reply(reinterpret_cast<const char*>(data) + 1, size - 1);
  using Reader = parv::runtime::TunnelReplyReader;
  Reader pieces, whole;
  Reader::Outcome decided = Reader::Outcome::kIncomplete;
  for (std::size_t at = 0; at < reply.size(); at += step) {
    const Reader::Outcome now = pieces.Feed(reply.substr(at, step));
    if (decided != Reader::Outcome::kIncomplete && now != decided) __builtin_trap();
    decided = now;
  }
  whole.Feed(reply);
  if (pieces.Result() != whole.Result() || pieces.Status() != whole.Status()) __builtin_trap();
  if (whole.Result() == Reader::Outcome::kEstablished && (whole.Status() < 200 || whole.Status() > 299)) {
    __builtin_trap();
  }
  if (whole.Leftover().size() > reply.size()) __builtin_trap();
  return 0;
}
