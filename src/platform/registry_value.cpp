/*
 * Turns a registry value's raw bytes into text by its type code: DWORD as padded decimal, binary
 * as hex, anything else without its last byte.
 */
#include "platform/registry_value.h"

namespace parv::platform {

std::string FormatRegistryValue(std::uint32_t type, std::string_view data) {
  if (type == kRegistryDword) {
    std::uint32_t number = 0;
    for (size_t i = 0; i < 4 && i < data.size(); ++i)
      number |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    // Example: bytes 05 00 00 00 give 5, padded to "005"; bytes 00 00 00 80 give 2147483648 and so
    // "000".
    if (number >= 2147483648u) return "000";
    std::string digits = std::to_string(number);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
  }
  if (type == kRegistryBinary) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(data.size() * 2);
    for (const char c : data) {
      const auto byte = static_cast<unsigned char>(c);
      hex.push_back(kHex[byte >> 4]);
      hex.push_back(kHex[byte & 0x0F]);
    }
    return hex;
  }
  // Checked first because the size minus one would wrap on empty data.
  if (data.empty()) return {};
  return std::string(data.substr(0, data.size() - 1));
}

}  // namespace parv::platform
