#include "transfer/user_proxy.h"

#include <windows.h>
#include <winhttp.h>

namespace parv::transfer {

namespace {
std::string Narrow(const wchar_t* text) {
  if (text == nullptr) return "";
  const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return "";
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), length, nullptr, nullptr);
  narrow.pop_back();  // the terminating NUL
  return narrow;
}

// The texts of the settings belong to the caller, who frees them with GlobalFree.
struct IeProxyConfig : WINHTTP_CURRENT_USER_IE_PROXY_CONFIG {
  IeProxyConfig() : WINHTTP_CURRENT_USER_IE_PROXY_CONFIG{} {}
  ~IeProxyConfig() {
    for (wchar_t* text : {lpszAutoConfigUrl, lpszProxy, lpszProxyBypass}) {
      if (text != nullptr) GlobalFree(text);
    }
  }
  IeProxyConfig(const IeProxyConfig&) = delete;
  IeProxyConfig& operator=(const IeProxyConfig&) = delete;
};
}  // namespace

ProxyConfig UserProxyConfig() {
  IeProxyConfig settings;
  ProxyConfig config;
  if (!WinHttpGetIEProxyConfigForCurrentUser(&settings)) return config;
  config.proxyList = Narrow(settings.lpszProxy);
  config.bypassList = Narrow(settings.lpszProxyBypass);
  return config;
}

}  // namespace parv::transfer
