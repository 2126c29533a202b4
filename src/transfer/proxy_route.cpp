#include "transfer/proxy_route.h"

#include "transfer/url.h"

namespace parv::transfer {

std::optional<Route> PlanRoute(std::string_view url, const ProxyConfig& config) {
  Route route;
  std::string_view remainder;
  if (StartsWith(url, "https://")) {
    route.tls = true;
    remainder = url.substr(8);
  } else if (StartsWith(url, "http://")) {
    remainder = url.substr(7);
  } else {
    return std::nullopt;
  }
  const HostPort parts = ExtractPort(remainder);
  const bool portWritten = HostOfRemainder(remainder).find(':') != std::string::npos;
  route.host = parts.host;
  route.port = portWritten ? parts.port : (route.tls ? 443 : 80);
  route.proxy = ChooseProxy(config, route.tls ? "https" : "http", route.host, route.port);
  if (route.proxy) {
    route.connectHost = route.proxy->host;
    route.connectPort = route.proxy->port;
    // tunnel and absoluteTarget are set only through a proxy, and never both.
    route.tunnel = route.tls;
    route.absoluteTarget = !route.tls;
  } else {
    route.connectHost = route.host;
    route.connectPort = route.port;
  }
  return route;
}

std::string AbsoluteFormTarget(std::string_view url) {
  const std::size_t scheme = url.find("://");
  const std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  std::string target(url);
  if (url.find('/', hostStart) == std::string_view::npos) target += '/';
  return target;
}

}  // namespace parv::transfer
