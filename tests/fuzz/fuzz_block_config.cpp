// Feeds arbitrary bytes to the vendor-file parsers, split at a point the input chooses: the
// one-key parser with a key taken from the input too, and the vendor settings. They must never
// crash or read out of bounds, a value can only be made of the input's bytes, and the download
// host that reaches a request line never holds a control character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/block_config_parser.h"
#include "config/vendor_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t keyLength = data[0] % 16;
  const std::size_t split = data[1];
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::string key(rest.substr(0, keyLength));
  rest.remove_prefix(key.size());

  parv::config::ConfigValueParser parser(key);
  const std::size_t first = split < rest.size() ? split : rest.size();
  if (!parser.Feed(rest.substr(0, first))) parser.Feed(rest.substr(first));
  const std::string value = parser.Finish();
  // A value is at most the whole text: anything longer means bytes were invented.
  if (value.size() > rest.size()) __builtin_trap();

  parv::config::VendorSettingsParser vendor;
  if (!vendor.Feed(rest.substr(0, first))) vendor.Feed(rest.substr(first));
  const parv::config::VendorSettings settings = vendor.Finish();
  for (const char c : settings.downloadHost) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
  }
  if (settings.downloadHost.empty() || settings.bundleLetters.size() > rest.size()) __builtin_trap();
  return 0;
}
