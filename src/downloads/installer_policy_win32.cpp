#include "downloads/installer_policy.h"

#include <vector>

#include "downloads/installer_text.h"
#include "runtime/handles.h"

namespace parv::downloads {
namespace {

#ifndef PARV_INSTALLER_KEYS
#define PARV_INSTALLER_KEYS ""
#endif
// Set by the build (CMake cache variable PARV_INSTALLER_KEYS), empty by default.
constexpr char kBuiltInKeys[] = PARV_INSTALLER_KEYS;

constexpr DWORD kMaxValueBytes = 64 * 1024;

// The value's data as UTF-8 (terminators kept), when it exists with the wanted type.
std::string ReadValue(HKEY key, const wchar_t* name, DWORD wantedType) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != wantedType ||
      size > kMaxValueBytes)
    return {};
  std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
          ERROR_SUCCESS ||
      type != wantedType || size > kMaxValueBytes)
    return {};
  return Utf8FromWide(std::wstring_view(data.data(), size / sizeof(wchar_t)), false);
}

}  // namespace

std::vector<KeyPin> BuiltInInstallerKeys() {
  return MakeInstallerTrust(SplitKeyList(kBuiltInKeys), {}, "").keys;
}

InstallerTrust ReadInstallerTrust(HKEY root, const std::wstring& subkey) {
  std::string keys;
  std::string publisher;
  runtime::RegistryKey key;
  if (RegOpenKeyExW(root, subkey.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.Put()) == ERROR_SUCCESS) {
    keys = ReadValue(key.Get(), L"InstallerKeys", REG_MULTI_SZ);
    publisher = ReadValue(key.Get(), L"InstallerPublisher", REG_SZ);
  }
  // A REG_SZ carries its terminator: the name ends at the first NUL.
  publisher = publisher.substr(0, publisher.find('\0'));
  return MakeInstallerTrust(SplitKeyList(kBuiltInKeys), SplitMultiString(keys), publisher);
}

}  // namespace parv::downloads
