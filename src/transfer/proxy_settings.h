#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The user's proxy: which proxy serves a scheme, and which hosts go past it.
// The texts are the platform's own forms (the user's Internet settings):
//   proxy list   "host:port", or entries "scheme=host:port" separated by ";" or blanks
//                (an entry without "scheme=" serves every scheme; a scheme's own entry wins)
//   bypass list  entries separated by ";", "," or blanks: host patterns with "*" for any
//                text, an optional ":port", and "<local>" for names without a dot
// Entries that cannot be read are skipped; names compare without regard to case.
namespace parv::transfer {

struct ProxyServer {
  std::string host;
  std::int32_t port = 80;
  std::string Authority() const;  // "host:port"
  bool operator==(const ProxyServer&) const = default;
};

struct ProxyConfig {
  bool direct = false;     // no proxy at all (parvfetch --noproxy)
  std::string proxyList;   // empty: no proxy
  std::string bypassList;  // empty: nothing bypasses it
};

// The proxy that serves "http" or "https" addresses; nothing for other schemes.
std::optional<ProxyServer> ProxyForScheme(std::string_view proxyList, std::string_view scheme);

// True when the host (with the port the address connects to) bypasses the proxy.
bool BypassesProxy(std::string_view bypassList, std::string_view host, std::int32_t port);

// The proxy to use for an address of the scheme, host and port: nothing means direct.
// FTP always goes direct.
std::optional<ProxyServer> ChooseProxy(const ProxyConfig& config, std::string_view scheme,
                                       std::string_view host, std::int32_t port);

// A proxy given as "host:port" (parvfetch --proxy); nothing when it is not of that form.
std::optional<ProxyServer> ParseProxyServer(std::string_view text);

}  // namespace parv::transfer
