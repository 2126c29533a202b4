// Reads control replies in pieces and in one piece: both must tell the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "transfer/ftp_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t step = 1 + data[0] % 32;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  parv::transfer::FtpReplyReader pieces, whole;
  bool failedA = false;
  for (std::size_t at = 0; at < text.size(); at += step)
    failedA |= pieces.Feed(text.substr(at, step), "1.2.3.4").failed;
  const auto b = whole.Feed(text, "1.2.3.4");
  if (failedA != b.failed) __builtin_trap();
  if (b.passivePort && (*b.passivePort < 1 || *b.passivePort > 65535)) __builtin_trap();
  if (b.size && *b.size < 0) __builtin_trap();
  return 0;
}
