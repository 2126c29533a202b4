/*
 * Checks how PlanRoute turns an address and a proxy setting into a connection plan, how
 * AbsoluteFormTarget writes the request target sent to a proxy, and how MakerBaseUrl and
 * MakerHostName read the download host setting. Each table row runs under SCOPED_TRACE, so a
 * failing expectation names its address.
 */
#include <gtest/gtest.h>

#include "config/vendor_settings.h"
#include "transfer/maker_host.h"
#include "transfer/proxy_route.h"

namespace {

using namespace parv::transfer;

TEST(PlanRoute, ConnectsStraightOrThroughTheProxyInTheRightForm) {
  const ProxyConfig none;
  // The proxy server p.lan:3128 with the bypass list "<local>".
  const ProxyConfig proxied{false, "p.lan:3128", "<local>"};
  // In these rows, plain http through the proxy keeps host and port, connects to the proxy and
  // sends the whole address as its target. https through the proxy tunnels instead. The https row
  // on port 80 shows that the scheme, not the port, decides tls. "intranet" matches <local>, so it
  // connects straight even with a proxy set.
  struct Case {
    const char* url;
    const ProxyConfig* config;
    bool tls;
    const char* host;
    int port;
    const char* connectHost;
    int connectPort;
    bool tunnel;
    bool absolute;
  } cases[] = {
      {"http://h.example/x.exe", &none, false, "h.example", 80, "h.example", 80, false, false},
      {"http://h.example:8080/x.exe", &none, false, "h.example", 8080, "h.example", 8080, false, false},
      {"https://h.example/x.exe", &none, true, "h.example", 443, "h.example", 443, false, false},
      {"https://h.example:26443/x.exe", &none, true, "h.example", 26443, "h.example", 26443, false, false},
      {"https://h.example:80/x", &none, true, "h.example", 80, "h.example", 80, false, false},
      {"http://h.example/x.exe", &proxied, false, "h.example", 80, "p.lan", 3128, false, true},
      {"https://h.example/x.exe", &proxied, true, "h.example", 443, "p.lan", 3128, true, false},
      {"https://h.example:8443", &proxied, true, "h.example", 8443, "p.lan", 3128, true, false},
      {"https://intranet/x.exe", &proxied, true, "intranet", 443, "intranet", 443, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const auto route = PlanRoute(c.url, *c.config);
    // ASSERT rather than EXPECT, because the dereferences below need a route. A failure ends the
    // whole test, not just this row.
    ASSERT_TRUE(route);
    EXPECT_EQ(route->tls, c.tls);
    EXPECT_EQ(route->host, c.host);
    EXPECT_EQ(route->port, c.port);
    EXPECT_EQ(route->connectHost, c.connectHost);
    EXPECT_EQ(route->connectPort, c.connectPort);
    EXPECT_EQ(route->tunnel, c.tunnel);
    EXPECT_EQ(route->absoluteTarget, c.absolute);
  }
}

TEST(PlanRoute, RefusesOtherSchemesAsWritten) {
  // Scheme matching is case-sensitive: only lowercase http and https are accepted, and an address
  // without a scheme is refused.
  for (const char* url : {"ftp://h/x", "HTTPS://h/x", "Http://h/x", "file:///c:/x", "h/x"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(PlanRoute(url, ProxyConfig{}));
  }
}

TEST(AbsoluteFormTarget, KeepsTheWholeAddressAndAddsARootPath) {
  // The address is kept whole. One with no path gets "/" appended, and escaped characters stay as
  // written.
  EXPECT_EQ(AbsoluteFormTarget("http://h.example:81/dir/f.exe"), "http://h.example:81/dir/f.exe");
  EXPECT_EQ(AbsoluteFormTarget("http://h.example:81"), "http://h.example:81/");
  EXPECT_EQ(AbsoluteFormTarget("http://h.example/a%20b.exe"), "http://h.example/a%20b.exe");
}

TEST(MakerHost, ABareHostStaysPlainHttpAndAnHttpsAddressStaysAsWritten) {
  struct Case {
    const char* setting;
    const char* base;
    const char* host;
  } cases[] = {
      {"downloads.parvelle.example", "http://downloads.parvelle.example", "downloads.parvelle.example"},
      {"127.0.0.1:26080", "http://127.0.0.1:26080", "127.0.0.1:26080"},
      {"https://localhost:26443", "https://localhost:26443", "localhost:26443"},
      {"https://localhost:26443/", "https://localhost:26443", "localhost:26443"},
      {"http://h:81", "http://h:81", "h:81"},
      {parv::config::kDefaultDownloadHost, "https://downloads.parvelle.example",
       "downloads.parvelle.example"},
  };
  // A setting without a scheme becomes plain http. An explicit scheme is kept and a trailing slash
  // dropped. The host name keeps any port but loses the scheme. The default setting yields an
  // https base.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(MakerBaseUrl(c.setting), c.base);
    EXPECT_EQ(MakerHostName(c.setting), c.host);
  }
}

}  // namespace
