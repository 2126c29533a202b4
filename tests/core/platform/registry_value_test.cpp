/*
 * Checks how a registry value of each type becomes text: DWORDs as decimal, binary data as hex,
 * and string types with their last character dropped.
 */
#include "platform/registry_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace parv::platform;

// Each value is cut to one char, so 0xFF fits as a single byte.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

// DWORDs are read little-endian from at most four bytes, so a short buffer reads as its bytes
// alone, and they print with at least three digits. Binary data gives two uppercase hex digits per
// byte. For string types the final character is dropped unchecked, so environment names stay
// unexpanded and a multi-string keeps its inner zeros.
TEST(FormatRegistryValue, TableOfTypesAndData) {
  struct Case {
    const char* name;
    std::uint32_t type;
    std::string data;
    std::string expected;
  };
  const Case cases[] = {
      {"dword 7", kRegistryDword, Bytes({7, 0, 0, 0}), "007"},
      {"dword 0", kRegistryDword, Bytes({0, 0, 0, 0}), "000"},
      {"dword 100000", kRegistryDword, Bytes({0xA0, 0x86, 0x01, 0}), "100000"},
      {"dword 1234", kRegistryDword, Bytes({0xD2, 0x04, 0, 0}), "1234"},
      {"dword 42", kRegistryDword, Bytes({42, 0, 0, 0}), "042"},
      {"dword largest positive", kRegistryDword, Bytes({0xFF, 0xFF, 0xFF, 0x7F}), "2147483647"},
      {"dword 2147483648", kRegistryDword, Bytes({0, 0, 0, 0x80}), "000"},
      {"dword all ones", kRegistryDword, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), "000"},
      {"dword short data", kRegistryDword, Bytes({5}), "005"},
      {"dword no data", kRegistryDword, "", "000"},
      {"dword extra bytes ignored", kRegistryDword, Bytes({9, 0, 0, 0, 1}), "009"},
      {"binary", kRegistryBinary, Bytes({1, 2, 0xFF}), "0102FF"},
      {"binary 0A FF", kRegistryBinary, Bytes({0x0A, 0xFF}), "0AFF"},
      {"binary empty", kRegistryBinary, "", ""},
      {"string", 1, std::string("C:\\Games\\Hearts\0", 16), "C:\\Games\\Hearts"},
      {"empty string", 1, std::string("\0", 1), ""},
      {"no data", 1, "", ""},
      {"string without its zero loses a character", 1, "abc", "ab"},
      {"expandable string kept as written", 2, std::string("%TEMP%\0", 7), "%TEMP%"},
      {"multi-string keeps inner zeros", 7, std::string("a\0b\0\0", 5), std::string("a\0b\0", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatRegistryValue(c.type, c.data), c.expected);
  }
}

}  // namespace
