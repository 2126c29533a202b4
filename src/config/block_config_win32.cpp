#include "config/block_config.h"

#include <windows.h>

#include "config/block_config_parser.h"
#include "config/data_files.h"
#include "config/file_system.h"
#include "runtime/handles.h"

namespace parv::config {

namespace {

// Feeds the file's bytes to `parser` until it has decided. False when the file is missing
// or cannot be read.
template <typename Parser>
bool FeedFile(const std::string& path, Parser& parser) {
  if (!FileExists(path)) return false;
  const runtime::FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  // Read in pieces and stop at the deciding line: memory stays bounded by what was read.
  std::string buffer(64 * 1024, '\0');
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return false;
    if (got == 0) return true;
    if (parser.Feed(std::string_view(buffer.data(), got))) return true;
  }
}

}  // namespace

std::string ReadConfigValue(const std::string& path, const std::string& key) {
  ConfigValueParser parser(key);
  return FeedFile(path, parser) ? parser.Finish() : std::string();
}

VendorSettings ReadVendorSettings() {
  VendorSettingsParser parser;
  return FeedFile(FindDataFile("\\Images\\vendor.gif"), parser) ? parser.Finish() : VendorSettings();
}

}  // namespace parv::config
