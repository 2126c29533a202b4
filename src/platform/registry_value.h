#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// How a registry value's data reads as text (portable, so the rules have a native table).
namespace parv::platform {

inline constexpr std::uint32_t kRegistryBinary = 3;  // REG_BINARY
inline constexpr std::uint32_t kRegistryDword = 4;   // REG_DWORD

// DWORD: the little-endian number of its first four bytes (missing bytes count as 0) in
// decimal with at least three digits; 2147483648 or more (not a positive 32-bit signed
// number) gives "000". Binary: each byte as two upper-case hexadecimal digits. Every
// other type: the data without its last byte (a string without its terminating zero;
// expandable strings are not expanded).
std::string FormatRegistryValue(std::uint32_t type, std::string_view data);

}  // namespace parv::platform
