#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "transfer/proxy_settings.h"

// Where the connection for an http:// or https:// address goes, and in which form the
// request travels: straight to the server, through a proxy with the whole address in the
// request line (http), or through a proxy's CONNECT tunnel (https).
namespace parv::transfer {

struct Route {
  bool tls = false;               // https: TLS to `host`, whose certificate must name it
  std::string host;               // the address's host (TLS name, CONNECT target)
  std::int32_t port = 80;         // the address's port: as written, else 80 (http) or 443 (https)
  std::string connectHost;        // where the TCP connection goes: the host or the proxy
  std::int32_t connectPort = 80;  //
  bool tunnel = false;            // https through a proxy: CONNECT host:port first
  bool absoluteTarget = false;    // http through a proxy: "GET http://host[:port]/path HTTP/1.0"
  std::optional<ProxyServer> proxy;
};

// The route for an address that starts with "http://" or "https://" (case-sensitive, as
// every scheme of the transfer client); nothing for any other address.
std::optional<Route> PlanRoute(std::string_view url, const ProxyConfig& config);

// The request target of an http address sent through a proxy: the address itself, with
// "/" added when it names no path ("http://h:81" asks for "http://h:81/").
std::string AbsoluteFormTarget(std::string_view url);

}  // namespace parv::transfer
