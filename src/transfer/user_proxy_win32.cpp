/*
 * Reads the current user's proxy settings through WinHTTP and returns the proxy and bypass lists
 * as strings in the ANSI code page. The three strings WinHTTP hands back are wrapped in
 * GlobalMemory before the result is checked, so both return paths release them.
 */
#include "transfer/user_proxy.h"

#include <windows.h>
#include <winhttp.h>

#include "runtime/handles.h"

namespace parv::transfer {

namespace {
std::string Narrow(const wchar_t* text) {
  if (text == nullptr) return "";
  // Passing -1 as the source length makes the count include the terminating NUL, so a
  // two-character text gives 3.
  const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // Zero means the conversion failed and one means only the terminator; both become an empty
  // string.
  if (length <= 1) return "";
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), length, nullptr, nullptr);
  narrow.pop_back();  // the terminating NUL
  return narrow;
}

}  // namespace

ProxyConfig UserProxyConfig() {
  WINHTTP_CURRENT_USER_IE_PROXY_CONFIG settings{};
  const bool read = WinHttpGetIEProxyConfigForCurrentUser(&settings);
  // The texts of the settings belong to the caller.
  const runtime::GlobalMemory texts[] = {runtime::GlobalMemory(settings.lpszAutoConfigUrl),
                                         runtime::GlobalMemory(settings.lpszProxy),
                                         runtime::GlobalMemory(settings.lpszProxyBypass)};
  ProxyConfig config;
  // A failed read returns a default ProxyConfig. The wrappers above already exist, so they are
  // destroyed on this path too.
  if (!read) return config;
  // The auto-config URL is released with the others but is not copied into the result.
  config.proxyList = Narrow(settings.lpszProxy);
  config.bypassList = Narrow(settings.lpszProxyBypass);
  return config;
}

}  // namespace parv::transfer
