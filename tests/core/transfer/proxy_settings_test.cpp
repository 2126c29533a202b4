/*
 * Checks the reading of the platform's proxy list and bypass list, and ChooseProxy, which combines
 * them for a scheme, host and port. Describe turns each result into the proxy's authority or
 * "direct", so a missing proxy and a chosen one compare as plain strings.
 */
#include <gtest/gtest.h>

#include "transfer/proxy_settings.h"

namespace {

using namespace parv::transfer;

std::string Describe(const std::optional<ProxyServer>& proxy) {
  return proxy ? proxy->Authority() : "direct";
}

TEST(ProxyForScheme, ReadsThePlatformsProxyList) {
  struct Case {
    const char* list;
    const char* scheme;
    const char* proxy;
  } cases[] = {
      {"", "http", "direct"},
      {"proxy.lan:3128", "http", "proxy.lan:3128"},
      {"proxy.lan:3128", "https", "proxy.lan:3128"},
      {"proxy.lan:3128", "ftp", "direct"},
      {"proxy.lan", "http", "proxy.lan:80"},
      {"http://proxy.lan:8080/", "https", "proxy.lan:8080"},
      {"http=web.lan:81;https=tls.lan:82", "http", "web.lan:81"},
      {"http=web.lan:81;https=tls.lan:82", "https", "tls.lan:82"},
      {"http=web.lan:81", "https", "direct"},
      {"HTTPS=tls.lan:82", "https", "tls.lan:82"},
      {"all.lan:1 https=tls.lan:82", "https", "tls.lan:82"},
      {"https=tls.lan:82;all.lan:1", "http", "all.lan:1"},
      {"socks=s.lan:1080", "http", "direct"},
      {"socks://s.lan:1080", "http", "direct"},
      {"[::1]:3128", "http", "[::1]:3128"},
      {"bad:port;good.lan:3128", "http", "good.lan:3128"},
      {"p.lan:0;p.lan:70000;:3128", "http", "direct"},
      {";; p.lan:3128 ;", "http", "p.lan:3128"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " / " + c.scheme);
    EXPECT_EQ(Describe(ProxyForScheme(c.list, c.scheme)), c.proxy);
  }
}

TEST(BypassesProxy, MatchesHostPatternsPortsAndLocalNames) {
  // <local> matches plain names like localhost and intranet, but not a dotted name or "::1".
  // Patterns compare without regard to case, and * matches any run of characters, dots included,
  // but the whole host must match. A pattern's port must equal the port. A scheme prefix is
  // ignored. Entries split on semicolons, commas or spaces. A bracketed IPv6 pattern matches the
  // bare address.
  struct Case {
    const char* list;
    const char* host;
    int port;
    bool bypass;
  } cases[] = {
      {"", "localhost", 80, false},
      {"<local>", "localhost", 80, true},
      {"<local>", "intranet", 443, true},
      {"<local>", "www.example.org", 80, false},
      {"<local>", "::1", 80, false},
      {"*.example.org", "www.example.org", 80, true},
      {"*.example.org", "WWW.EXAMPLE.ORG", 80, true},
      {"*.example.org", "example.org", 80, false},
      {"*.example.org", "www.example.org.evil.test", 80, false},
      {"example.org", "example.org", 443, true},
      {"example.org", "www.example.org", 443, false},
      {"10.*", "10.1.2.3", 80, true},
      {"10.*", "110.1.2.3", 80, false},
      {"*", "anything.at.all", 80, true},
      {"a*b*c", "aXXbYYc", 80, true},
      {"a*b*c", "aXXbYY", 80, false},
      {"host.lan:8080", "host.lan", 8080, true},
      {"host.lan:8080", "host.lan", 80, false},
      {"http://host.lan", "host.lan", 80, true},
      {"one.lan; two.lan, three.lan", "three.lan", 80, true},
      {"one.lan;two.lan", "four.lan", 80, false},
      {"[::1]", "::1", 80, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " / " + c.host);
    EXPECT_EQ(BypassesProxy(c.list, c.host, c.port), c.bypass);
  }
}

TEST(ChooseProxy, DirectForFtpBypassedHostsAndNoProxy) {
  // Proxy p.lan:3128, bypassed for local names and for anything under corp.lan.
  const ProxyConfig config{false, "p.lan:3128", "<local>;*.corp.lan"};
  EXPECT_EQ(Describe(ChooseProxy(config, "http", "www.example.org", 80)), "p.lan:3128");
  EXPECT_EQ(Describe(ChooseProxy(config, "https", "www.example.org", 443)), "p.lan:3128");
  // ftp is never proxied here, even with a server set, because a bare entry only serves http and
  // https.
  EXPECT_EQ(Describe(ChooseProxy(config, "ftp", "www.example.org", 21)), "direct");
  EXPECT_EQ(Describe(ChooseProxy(config, "http", "intranet", 80)), "direct");
  EXPECT_EQ(Describe(ChooseProxy(config, "https", "files.corp.lan", 443)), "direct");
  ProxyConfig noProxy = config;
  // Setting direct overrides the configured server.
  noProxy.direct = true;
  EXPECT_EQ(Describe(ChooseProxy(noProxy, "http", "www.example.org", 80)), "direct");
}

TEST(ParseProxyServer, TakesHostColonPortOnly) {
  EXPECT_EQ(Describe(ParseProxyServer("127.0.0.1:26180")), "127.0.0.1:26180");
  EXPECT_EQ(Describe(ParseProxyServer("[::1]:8080")), "[::1]:8080");
  // Only a host with a port from 1 to 65535 in plain digits is accepted. Unlike the list reader,
  // this adds no default port.
  for (const char* bad : {"", "host", "host:", ":80", "host:0", "host:65536", "host:80x", "host:-1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseProxyServer(bad));
  }
}

}  // namespace
