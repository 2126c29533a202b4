#pragma once
// Test bytes that do not repeat within a file of any size used here, so that a piece written
// at the wrong place shows in a comparison. The same size and seed always give the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace parv::test {

inline std::string Payload(std::size_t size, std::uint32_t seed) {
  std::string out(size, '\0');
  std::uint64_t x = seed;
  for (char& byte : out) {
    x = (x * 1103515245u + 12345u) & 0x7FFFFFFFu;
    byte = static_cast<char>((x >> 16) & 0xFF);
  }
  return out;
}

}  // namespace parv::test
