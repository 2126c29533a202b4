// Proxy lists and bypass lists from the user's settings: any text is read without harm,
// a chosen proxy always has a usable port, and a bypass list never adds a proxy.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "transfer/proxy_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Three fields split at the first two NUL bytes: proxy list, bypass list, host.
  const std::size_t first = text.find('\0');
  const std::size_t second = first == std::string_view::npos ? first : text.find('\0', first + 1);
  if (second == std::string_view::npos) return 0;
  using namespace parv::transfer;
  const ProxyConfig config{false, std::string(text.substr(0, first)),
                           std::string(text.substr(first + 1, second - first - 1))};
  const std::string_view host = text.substr(second + 1);
  for (const char* scheme : {"http", "https", "ftp"}) {
    const auto plain = ProxyForScheme(config.proxyList, scheme);
    const auto chosen = ChooseProxy(config, scheme, host, 443);
    if (plain && (plain->port < 1 || plain->port > 65535 || plain->host.empty())) __builtin_trap();
    if (chosen && !(plain && *chosen == *plain)) __builtin_trap();
  }
  if (ProxyForScheme(config.proxyList, "ftp")) __builtin_trap();
  BypassesProxy(config.bypassList, host, 80);
  if (!BypassesProxy("*", host, 80) && !host.empty()) __builtin_trap();
  return 0;
}
