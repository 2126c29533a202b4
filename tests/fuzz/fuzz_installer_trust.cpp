// Feeds arbitrary bytes to the readers of installer trust: as a certificate to the search for
// its SubjectPublicKeyInfo, as a REG_MULTI_SZ value and as key strings. A found key must lie
// inside the certificate and start with a SEQUENCE; a parsed key must print back as its input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "downloads/installer_trust.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace parv::downloads;
  const std::span<const std::uint8_t> bytes(data, size);
  if (const auto key = SubjectPublicKeyInfo(bytes)) {
    if (key->data() < data || key->data() + key->size() > data + size || key->empty() || (*key)[0] != 0x30)
      __builtin_trap();
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string& item : SplitMultiString(text)) {
    if (item.empty() || item.find('\0') != std::string::npos) __builtin_trap();
    if (const auto pin = ParseKeyPin(item)) {
      std::string lower;
      for (const char c : item)
        if (c != ' ' && c != '\t') lower.push_back(static_cast<char>(c >= 'A' && c <= 'F' ? c + 32 : c));
      if (KeyPinHex(*pin) != lower) __builtin_trap();
    }
  }
  MakeInstallerTrust(SplitKeyList(text), {}, text);
  return 0;
}
