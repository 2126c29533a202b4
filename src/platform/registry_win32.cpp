/*
 * Reads one registry value through the Windows API and passes its type and bytes to
 * FormatRegistryValue; every failure path returns an empty string.
 */
#include "platform/registry.h"

#include "platform/registry_value.h"
#include "runtime/handles.h"

namespace parv::platform {

std::string ReadRegistryString(HKEY root, const std::string& subkey, const std::string& valueName) {
  runtime::RegistryKey key;
  if (RegOpenKeyA(root, subkey.c_str(), key.Put()) != ERROR_SUCCESS) return {};
  // Values longer than this fail the query and read as empty.
  char data[500];
  DWORD length = sizeof data;
  DWORD type = 0;
  const LONG status =
      RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &length);
  // Only the length bytes the query reported are formatted.
  if (status != ERROR_SUCCESS || length > sizeof data) return {};
  return FormatRegistryValue(type, std::string_view(data, length));
}

}  // namespace parv::platform
