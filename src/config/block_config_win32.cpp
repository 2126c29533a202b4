#include "config/block_config.h"

#include <windows.h>

#include "config/block_config_parser.h"
#include "config/file_system.h"
#include "runtime/handles.h"

namespace parv::config {

std::string ReadConfigValue(const std::string& path, const std::string& key) {
  if (!FileExists(path)) return {};
  const runtime::FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return {};
  ConfigValueParser parser(key);
  // Read in pieces and stop at the deciding line: memory stays bounded by what was read.
  std::string buffer(64 * 1024, '\0');
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return {};
    if (got == 0) break;
    if (parser.Feed(std::string_view(buffer.data(), got))) break;
  }
  return parser.Finish();
}

}  // namespace parv::config
