// The transfer object with https:// addresses and proxies: nginx serving TLS with the test
// root trusted, certificates it must refuse, tinyproxy, and peers of the test's own.
#include <gtest/gtest.h>

#include "../loopback_peers.h"
#include "../runtime/loopback_peer.h"
#include "../tls_test_root.h"
#include "transfer_fixture.h"

namespace {

using namespace transfer_test;
using parv::transfer::ProxyConfig;
using parv::transfer::TransferEnd;

// The host is written as localhost, the name that the certificate refusal and handshake messages
// below report.
std::string TlsUrl(const char* portVariable, const std::string& path) {
  return "https://localhost:" + Env(portVariable) + "/" + path;
}

std::string Proxy(const char* portVariable) {
  return "127.0.0.1:" + Env(portVariable);
}

// A file of the TLS servers' state (the root lies in .../tls/certs/ca.der).
std::string TlsStateFile(const std::string& name) {
  // The root's path ends in /certs/ca.der, so cutting at the last "/certs/" leaves the TLS state
  // folder. A missing file gives "", which makes the later `find` checks fail instead of throwing.
  const std::string root = Env("PARV_TLS_ROOT_CA");
  return ReadWholeFile(WinPath(root.substr(0, root.rfind("/certs/")) + "/" + name)).value_or("");
}

class HttpsTransferTest : public TransferTest {
 protected:
  // The test root is trusted once for the whole suite. An empty text means it worked.
  static void SetUpTestSuite() { trustProblem_ = parv::test::TrustTestRoot(); }
  void SetUp() override {
    // This returns before the fixture's SetUp when the TLS peers are absent. Otherwise a failed
    // trust step fails every test here.
    if (parv::test::PeersMissing({"PARV_TLS_PORT", "PARV_TLS_ROOT_CA"})) return;
    ASSERT_EQ(trustProblem_, "");
    TransferTest::SetUp();
  }
  std::string Described() const { return DescribeTransferResult(download.LastResult()); }
  static std::string trustProblem_;
};
std::string HttpsTransferTest::trustProblem_;

TEST_F(HttpsTransferTest, FetchesAFileOverTls) {
  // An odd size of 3 MiB plus 11 bytes leaves a short last piece to receive.
  const std::string body = Payload(3 * 1024 * 1024 + 11, 41);
  WriteWholeFile(WwwFile("https-fresh.bin"), body);
  EXPECT_TRUE(Get(TlsUrl("PARV_TLS_PORT", "https-fresh.bin"))) << Described();
  EXPECT_EQ(ReadWholeFile(Target()), body);
}

TEST_F(HttpsTransferTest, ResumesWithARangeInsideTls) {
  const std::string body = Payload(200000, 42);
  WriteWholeFile(WwwFile("https-resume.bin"), body);
  // The first 70000 bytes are right and the rest is junk. Resuming at 70001 keeps those bytes, and
  // the exact comparison shows the junk was overwritten. The access log entry with 206 confirms a
  // ranged request.
  WriteWholeFile(Target(), body.substr(0, 70000) + "garbage that the resume writes over");
  EXPECT_TRUE(Get(TlsUrl("PARV_TLS_PORT", "https-resume.bin"), 70001)) << Described();
  EXPECT_EQ(ReadWholeFile(Target()), body);
  const std::string log = TlsStateFile("nginx/access.log");
  EXPECT_NE(log.find("\"GET /https-resume.bin HTTP/1.0\" 206"), std::string::npos);
}

TEST_F(HttpsTransferTest, FollowsARedirectFromHttpToHttps) {
  const std::string body = Payload(5000, 43);
  WriteWholeFile(WwwFile("https-target.bin"), body);
  WriteWholeFile(WwwFile("moved-to-tls.html"), "<html><h1>Object has moved</h1><a href=\"" +
                                                   TlsUrl("PARV_TLS_PORT", "https-target.bin") +
                                                   "\">here</a>");
  EXPECT_TRUE(Get(HttpUrl("moved-to-tls.html"))) << Described();
  EXPECT_EQ(ReadWholeFile(Target()), body);
}

TEST_F(HttpsTransferTest, NeverFollowsARedirectFromHttpsToHttp) {
  WriteWholeFile(WwwFile("https-plain.bin"), "plain");
  WriteWholeFile(WwwFile("moved-to-plain.html"),
                 "<html><h1>Object has moved</h1><a href=\"" + HttpUrl("https-plain.bin") + "\">here</a>");
  // Going from https to http is refused. It ends as `kRedirectLimit`, and no file is left.
  EXPECT_FALSE(Get(TlsUrl("PARV_TLS_PORT", "moved-to-plain.html")));
  EXPECT_EQ(download.LastResult().end, TransferEnd::kRedirectLimit);
  EXPECT_FALSE(Exists(Target()));
}

TEST_F(HttpsTransferTest, RefusedCertificatesEndWithTheirReasonAndNoFile) {
  WriteWholeFile(WwwFile("https-refused.bin"), "never fetched");
  // Each entry names a port variable and the reason text the refusal must carry.
  for (const auto& c : parv::test::kRefusedCertificates) {
    SCOPED_TRACE(c.port);
    EXPECT_FALSE(Get(TlsUrl(c.port, "https-refused.bin")));
    EXPECT_EQ(download.LastResult().end, TransferEnd::kCertificateRefused);
    EXPECT_EQ(Described(), std::string("the server's certificate is not trusted for localhost: ") + c.why);
    EXPECT_FALSE(Exists(Target()));
  }
}

TEST_F(HttpsTransferTest, AServerThatSpeaksNoTlsFailsTheHandshake) {
  // The plain HTTP port answers the handshake with no TLS. `TransferExitCode` maps `kTlsFailed` to
  // 35.
  EXPECT_FALSE(Get("https://localhost:" + Env("PARV_HTTP_PORT") + "/https-plain-port.bin"));
  EXPECT_EQ(download.LastResult().end, TransferEnd::kTlsFailed);
  EXPECT_EQ(Described().rfind("TLS handshake with localhost failed: ", 0), 0u) << Described();
  EXPECT_EQ(parv::transfer::TransferExitCode(download.LastResult()), 35);
  EXPECT_FALSE(Exists(Target()));
}

TEST_F(HttpsTransferTest, AServerThatStallsMidHandshakeEndsByTheIdleLimit) {
  // The peer reads the request, sends a short fixed byte sequence and then only reads until the
  // client closes. The handshake never completes, so only the 1500 ms idle limit can end it.
  parv::test::LoopbackPeer peer([](SOCKET s) {
    char buffer[4096];
    recv(s, buffer, sizeof buffer, 0);
    const char partial[] = "\x16\x03\x03\x00\x64\x02\x00";
    send(s, partial, sizeof partial - 1, 0);
    while (recv(s, buffer, sizeof buffer, 0) > 0) {
    }
  });
  download.SetIdleLimitMs(1500);
  EXPECT_FALSE(Get("https://localhost:" + std::to_string(peer.Port()) + "/stall.bin"));
  EXPECT_EQ(download.LastResult().end, TransferEnd::kTimedOut);
}

TEST_F(HttpsTransferTest, GoesThroughTheProxyInTheFormOfEachScheme) {
  WriteWholeFile(WwwFile("proxied-tls.bin"), "tunnelled");
  WriteWholeFile(WwwFile("proxied-http.bin"), "forwarded");
  // A single proxy with no bypass list. The proxy log below shows https going through CONNECT and
  // http as a GET with the absolute address.
  download.SetProxy(ProxyConfig{false, Proxy("PARV_PROXY_PORT"), ""});
  EXPECT_TRUE(Get(TlsUrl("PARV_TLS_PORT", "proxied-tls.bin"))) << Described();
  EXPECT_EQ(ReadWholeFile(Target()), "tunnelled");
  EXPECT_TRUE(Get("http://localhost:" + Env("PARV_HTTP_PORT") + "/proxied-http.bin")) << Described();
  EXPECT_EQ(ReadWholeFile(Target()), "forwarded");
  const std::string log = TlsStateFile("proxy/open.log");
  EXPECT_NE(log.find("CONNECT localhost:" + Env("PARV_TLS_PORT")), std::string::npos);
  EXPECT_NE(log.find("GET http://localhost:" + Env("PARV_HTTP_PORT") + "/proxied-http.bin"),
            std::string::npos);
}

TEST_F(HttpsTransferTest, ABypassedHostAndFtpGoDirect) {
  WriteWholeFile(WwwFile("bypassed.bin"), "direct");
  WriteWholeFile(FtpFile("bypassed-ftp.bin"), "ftp direct");
  // A proxy that refuses everything: only a direct connection can succeed.
  download.SetProxy(ProxyConfig{false, Proxy("PARV_PROXY_REFUSING_PORT"), "<local>"});
  EXPECT_TRUE(Get(TlsUrl("PARV_TLS_PORT", "bypassed.bin"))) << Described();
  EXPECT_EQ(ReadWholeFile(Target()), "direct");
  EXPECT_TRUE(Get(FtpUrl("bypassed-ftp.bin"))) << Described();
  EXPECT_EQ(ReadWholeFile(Target()), "ftp direct");
}

TEST_F(HttpsTransferTest, AProxyThatRefusesOrWantsALoginEndsWithItsReason) {
  const std::string https = TlsUrl("PARV_TLS_PORT", "proxy-refused.bin");
  const std::string http = "http://localhost:" + Env("PARV_HTTP_PORT") + "/proxy-refused.bin";
  WriteWholeFile(WwwFile("proxy-refused.bin"), "x");
  struct Case {
    const char* proxy;
    std::string url;
    TransferEnd end;
    int code;
  } cases[] = {
      {"PARV_PROXY_REFUSING_PORT", https, TransferEnd::kProxyRefused, 403},
      {"PARV_PROXY_REFUSING_PORT", http, TransferEnd::kHttpStatus, 403},
      {"PARV_PROXY_AUTH_PORT", https, TransferEnd::kProxyAuthRequired, 407},
      {"PARV_PROXY_AUTH_PORT", http, TransferEnd::kProxyAuthRequired, 407},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.proxy) + " " + c.url);
    download.SetProxy(ProxyConfig{false, Proxy(c.proxy), ""});
    EXPECT_FALSE(Get(c.url));
    EXPECT_EQ(download.LastResult().end, c.end) << Described();
    EXPECT_EQ(download.LastResult().code, c.code);
    EXPECT_FALSE(Exists(Target()));
  }
  // The description names the proxy's host:port.
  download.SetProxy(ProxyConfig{false, Proxy("PARV_PROXY_AUTH_PORT"), ""});
  Get(https);
  EXPECT_EQ(Described(),
            "the proxy " + Proxy("PARV_PROXY_AUTH_PORT") + " asks for a login (HTTP status 407)");
}

TEST_F(HttpsTransferTest, ReadsAHeaderOverTls) {
  WriteWholeFile(WwwFile("https-head.bin"), "head");
  SetModified(WwwFile("https-head.bin"), 2024, 5, 6, 7, 8, 9);
  EXPECT_EQ(download.GetHTTPHeader(TlsUrl("PARV_TLS_PORT", "https-head.bin"), "Last-Modified", true),
            "Mon, 06 May 2024 07:08:09 GMT");
}

TEST_F(HttpsTransferTest, PostsTextOverTls) {
  std::string request;
  {
    // The post goes to https on the front port, while the peer listens in plain on the back port,
    // so it sees the request as plain text.
    parv::test::LoopbackPeer peer(
        [&](SOCKET s) {
          char buffer[4096];
          // Reading stops once the blank line and body have arrived, or when the socket closes or
          // fails.
          while (request.find("\n\nhello tls\n") == std::string::npos) {
            const int got = recv(s, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
          }
          // Content-Length 6 covers exactly "thanks", the text expected in the target.
          const std::string reply = "HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\nthanks";
          send(s, reply.data(), static_cast<int>(reply.size()), 0);
        },
        EnvPort("PARV_TLS_BACK_PORT"));
    download.PostFile(Target(), TlsUrl("PARV_TLS_FRONT_PORT", "post"), "hello tls");
  }
  EXPECT_EQ(request.rfind("POST /post HTTP/1.0\nHost: localhost:" + Env("PARV_TLS_FRONT_PORT") + "\n", 0), 0u)
      << request;
  EXPECT_EQ(ReadWholeFile(Target()), "thanks");
}

}  // namespace
