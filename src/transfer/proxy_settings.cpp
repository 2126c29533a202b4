/*
 * Reads the user's proxy and bypass texts and picks the proxy, if any, for one address.
 * ChooseProxy asks ProxyForScheme for the scheme's proxy, then BypassesProxy whether the host
 * escapes it; both cut their lists with Split, read host and port with SplitHostPort and compare
 * without regard to ASCII case. An unreadable entry is skipped without failing the rest of the
 * list.
 */
#include "transfer/proxy_settings.h"

#include <vector>

#include "transfer/bounded_number.h"
#include "transfer/url.h"

namespace parv::transfer {

namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Empty pieces are dropped, so runs of separators and leading or trailing ones yield nothing; an
// empty text gives no parts.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find_first_of(separators, start);
    const std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// Host and optional port of "host", "host:port", "[v6]" or "[v6]:port"; the port is 0
// when none is written, nothing when the text is not of that form.
struct HostAndPort {
  std::string_view host;
  std::int32_t port = 0;
};
std::optional<HostAndPort> SplitHostPort(std::string_view text) {
  HostAndPort result;
  std::string_view rest;
  // A bracketed host may hold colons (an IPv6 address); unbracketed, the host ends at the first
  // ":", so "::1" without brackets has an empty host and fails.
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    result.host = text.substr(1, close - 1);
    rest = text.substr(close + 1);
  } else {
    const std::size_t colon = text.find(':');
    result.host = text.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
  }
  if (result.host.empty()) return std::nullopt;
  if (rest.empty()) return result;
  // Text after "]" must be a ":port", so "[::1]x" fails.
  if (rest.front() != ':') return std::nullopt;
  const auto port = ParseDecimal(rest.substr(1));
  // A written port must be 1 to 65535, so a port of 0 in the result always means none was written.
  if (!port || *port < 1 || *port > 65535) return std::nullopt;
  result.port = static_cast<std::int32_t>(*port);
  return result;
}

// "*" stands for any text (also none); everything else matches itself, without regard to case.
bool GlobMatch(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0;
  std::size_t starAt = std::string_view::npos, starText = 0;
  // Remembers the last "*" seen: on a mismatch the star takes one more character and matching
  // resumes after it. E.g. "*.lan" on "pc.lan" backs off until the star covers "pc"; "lan" alone
  // fails, as the dot is needed.
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starText = t;
    } else if (p < pattern.size() && Lower(pattern[p]) == Lower(text[t])) {
      ++p;
      ++t;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string_view WithoutScheme(std::string_view entry) {
  const std::size_t at = entry.find("://");
  return at == std::string_view::npos ? entry : entry.substr(at + 3);
}

}  // namespace

std::string ProxyServer::Authority() const {
  // Any ":" in the host marks an IPv6 address, which gets its brackets back so the port stays
  // separable: "::1" with 8080 gives "[::1]:8080".
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<ProxyServer> ParseProxyServer(std::string_view text) {
  const auto parts = SplitHostPort(text);
  // Unlike a list entry, which falls back to 80, a lone server needs its port written.
  if (!parts || parts->port == 0) return std::nullopt;
  return ProxyServer{std::string(parts->host), parts->port};
}

std::optional<ProxyServer> ProxyForScheme(std::string_view proxyList, std::string_view scheme) {
  if (!EqualNoCase(scheme, "http") && !EqualNoCase(scheme, "https")) return std::nullopt;
  std::optional<ProxyServer> general;
  for (std::string_view entry : Split(proxyList, "; \t\r\n")) {
    std::optional<std::string_view> entryScheme;
    const std::size_t equals = entry.find('=');
    if (equals != std::string_view::npos) {
      entryScheme = entry.substr(0, equals);
      entry = entry.substr(equals + 1);
    }
    // The proxy itself is spoken to in plain HTTP; "http://" in front of it is allowed.
    if (StartsWith(entry, "http://")) entry.remove_prefix(7);
    if (entry.find("://") != std::string_view::npos) continue;
    while (!entry.empty() && entry.back() == '/') entry.remove_suffix(1);
    const auto parts = SplitHostPort(entry);
    if (!parts) continue;
    const ProxyServer server{std::string(parts->host), parts->port == 0 ? 80 : parts->port};
    if (!entryScheme) {
      // Only the first entry without a scheme is kept, while the first entry naming the asked
      // scheme wins at once, wherever it stands. An entry like "=h:1" names an empty scheme and
      // never matches.
      if (!general) general = server;
    } else if (EqualNoCase(*entryScheme, scheme)) {
      return server;
    }
  }
  return general;
}

bool BypassesProxy(std::string_view bypassList, std::string_view host, std::int32_t port) {
  for (std::string_view entry : Split(bypassList, ";, \t\r\n")) {
    if (EqualNoCase(entry, "<local>")) {
      // The colon test rules out IPv6 literals, which have no dot either.
      if (host.find('.') == std::string_view::npos && host.find(':') == std::string_view::npos) return true;
      continue;
    }
    const auto parts = SplitHostPort(WithoutScheme(entry));
    if (!parts) continue;
    // An entry with a port applies only to addresses on that port.
    if (parts->port != 0 && parts->port != port) continue;
    if (GlobMatch(parts->host, host)) return true;
  }
  return false;
}

std::optional<ProxyServer> ChooseProxy(const ProxyConfig& config, std::string_view scheme,
                                       std::string_view host, std::int32_t port) {
  if (config.direct) return std::nullopt;
  auto proxy = ProxyForScheme(config.proxyList, scheme);
  // The bypass list is read only when there is a proxy to bypass.
  if (proxy && BypassesProxy(config.bypassList, host, port)) return std::nullopt;
  return proxy;
}

}  // namespace parv::transfer
