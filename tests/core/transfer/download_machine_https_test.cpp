// The download machine with https:// addresses and the user's proxy: where each attempt
// connects and how, the request it sends, which redirects it follows, and the reasons of
// a refused channel.
#include <gtest/gtest.h>

#include "machine_cases.h"
#include "transfer/channel_failure.h"

namespace {

using namespace machine_test;
using parv::transfer::Action;
using parv::transfer::ActionKind;
using parv::transfer::DownloadMachine;
using parv::transfer::ProxyConfig;
using parv::transfer::TransferResult;

// "tls host:port via proxy:port" for each connection the machine asked for.
struct RouteLog {
  // One line per connect action, in the order the machine asked for them.
  std::vector<std::string> routes;
  // Actions other than kConnect are skipped. Without a route the line is built from the action's
  // text and number; with one it names the target host and port, tls or plain, and the proxy
  // joined by "tunnel" or "via", as in "tls host:443 tunnel proxy:port".
  void Note(const DownloadMachine::Actions& actions) {
    for (const Action& a : actions) {
      if (a.kind != ActionKind::kConnect) continue;
      if (!a.route) {
        routes.push_back("plain " + a.text + ":" + std::to_string(a.number));
        continue;
      }
      std::string line =
          (a.route->tls ? "tls " : "plain ") + a.route->host + ":" + std::to_string(a.route->port);
      if (a.route->proxy) line += (a.route->tunnel ? " tunnel " : " via ") + a.route->proxy->Authority();
      // The connection itself goes where the action says.
      EXPECT_EQ(a.text + ":" + std::to_string(a.number),
                a.route->connectHost + ":" + std::to_string(a.route->connectPort));
      routes.push_back(line);
    }
  }
};

// One routed download: the steps are fed in order after Start, then the end, code, connect lines
// and sent requests are compared.
struct HttpsCase {
  const char* name;
  const char* url;
  ProxyConfig proxy;
  std::vector<Step> steps;
  TransferEnd end;
  std::vector<std::string> routes;
  // Each entry is searched for as a substring, and an empty string is found in any text, so ""
  // only counts that connection.
  std::vector<std::string> requests;  // one per connection: the request must contain it ("" = none sent)
  // Stays 0 for ends that carry no status.
  int code = 0;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const HttpsCase& c, std::ostream* os) {
  *os << c.name;
}

class HttpsMachine : public testing::TestWithParam<HttpsCase> {};

// Every batch of actions, from Start or from an event, is first logged for its connects and then
// carried out by the driver, so routes and requests are seen in the order the machine produced
// them.
TEST_P(HttpsMachine, ConnectsAsTheRouteSaysAndEndsWithItsReason) {
  const HttpsCase& c = GetParam();
  Driver d;
  RouteLog log;
  DownloadStart start;
  start.url = c.url;
  start.target = "C:\\t\\f.bin";
  start.proxy = c.proxy;
  auto run = [&](const DownloadMachine::Actions& actions) {
    log.Note(actions);
    d.Run(actions);
  };
  run(d.machine.Start(start));
  for (const Step& s : c.steps) {
    DownloadMachine& m = d.machine;
    switch (s.ev) {
      case Ev::kConnected:
        // Reports the connection as made to the loopback address, whatever the route named.
        run(m.OnConnected("127.0.0.1"));
        break;
      case Ev::kReply:
        run(m.OnControlBytes(s.bytes));
        break;
      case Ev::kClose:
        run(m.OnControlClosed());
        break;
      case Ev::kRefused: {
        // Stands for a channel that failed: the certificate check refused it.
        TransferResult why;
        why.end = TransferEnd::kCertificateRefused;
        why.detail = "localhost: it has expired or is not yet valid";
        run(m.OnChannelRefused(why));
        break;
      }
      default:
        // An event the table does not use fails the case instead of being dropped.
        FAIL() << "no such step in these cases";
    }
  }
  // On a mismatch the result's description is printed beside it.
  EXPECT_EQ(d.machine.Result().end, c.end) << DescribeTransferResult(d.machine.Result());
  EXPECT_EQ(d.machine.Result().code, c.code);
  EXPECT_EQ(log.routes, c.routes);
  // Asserted first so the loop below indexes d.sent only within its size.
  ASSERT_EQ(d.sent.size(), c.requests.size());
  for (std::size_t i = 0; i < c.requests.size(); ++i) {
    EXPECT_NE(d.sent[i].find(c.requests[i]), std::string::npos) << d.sent[i];
  }
}

// With this config the dotless host intranet connects directly (a_bypassed_host_goes_direct) while
// h.example goes through the proxy.
const ProxyConfig kProxy{false, "proxy.lan:3128", "<local>"};

// Through a proxy, plain http sends the whole address in its request line, while https opens a
// tunnel and sends the same request it would send directly. ftp ignores the proxy; its case has no
// steps, so it ends kNone with one "" request. A redirect page may move http to https or https to
// https, but https to http ends kRedirectLimit after one connection. A 407 from the proxy ends
// kProxyAuthRequired with code 407, and a refused certificate ends at the first route with no
// second connect.
INSTANTIATE_TEST_SUITE_P(
    Https, HttpsMachine,
    testing::Values(
        HttpsCase{"https_goes_to_443_with_tls_and_the_same_request",
                  "https://h.example/f.bin",
                  {},
                  {{Ev::kConnected}, {Ev::kReply, Ok(kTen)}, {Ev::kClose}},
                  TransferEnd::kComplete,
                  {"tls h.example:443"},
                  {"GET /f.bin HTTP/1.0\nHost: h.example\n"}},
        HttpsCase{"https_keeps_a_written_port",
                  "https://h.example:26443/f.bin",
                  {},
                  {{Ev::kConnected}, {Ev::kReply, Ok(kTen)}, {Ev::kClose}},
                  TransferEnd::kComplete,
                  {"tls h.example:26443"},
                  {"GET /f.bin HTTP/1.0\nHost: h.example:26443\n"}},
        HttpsCase{"http_through_the_proxy_names_the_whole_address",
                  "http://h.example/f.bin",
                  kProxy,
                  {{Ev::kConnected}, {Ev::kReply, Ok(kTen)}, {Ev::kClose}},
                  TransferEnd::kComplete,
                  {"plain h.example:80 via proxy.lan:3128"},
                  {"GET http://h.example/f.bin HTTP/1.0\nHost: h.example\n"}},
        HttpsCase{"https_through_the_proxy_tunnels_and_sends_the_plain_request",
                  "https://h.example/f.bin",
                  kProxy,
                  {{Ev::kConnected}, {Ev::kReply, Ok(kTen)}, {Ev::kClose}},
                  TransferEnd::kComplete,
                  {"tls h.example:443 tunnel proxy.lan:3128"},
                  {"GET /f.bin HTTP/1.0\nHost: h.example\n"}},
        HttpsCase{"a_bypassed_host_goes_direct",
                  "https://intranet/f.bin",
                  kProxy,
                  {{Ev::kConnected}, {Ev::kReply, Ok(kTen)}, {Ev::kClose}},
                  TransferEnd::kComplete,
                  {"tls intranet:443"},
                  {"GET /f.bin"}},
        HttpsCase{"ftp_goes_direct_whatever_the_proxy",
                  "ftp://h.example/f.bin",
                  kProxy,
                  {},
                  TransferEnd::kNone,
                  {"plain h.example:21"},
                  {""}},
        HttpsCase{
            "http_redirect_to_https_is_followed",
            "http://h.example/f.bin",
            {},
            {{Ev::kConnected},
             {Ev::kReply, Html("200 OK", "<h1>has moved</h1><a href=\"https://s.example/g.bin\">x</a>")},
             {Ev::kConnected},
             {Ev::kReply, Ok(kTen)},
             {Ev::kClose}},
            TransferEnd::kComplete,
            {"plain h.example:80", "tls s.example:443"},
            {"GET /f.bin", "GET /g.bin HTTP/1.0\nHost: s.example\n"}},
        HttpsCase{
            "https_redirect_to_https_is_followed",
            "https://h.example/f.bin",
            {},
            {{Ev::kConnected},
             {Ev::kReply, Html("200 OK", "<h1>has moved</h1><a href=\"https://s.example:8443/g.bin\">x</a>")},
             {Ev::kConnected},
             {Ev::kReply, Ok(kTen)},
             {Ev::kClose}},
            TransferEnd::kComplete,
            {"tls h.example:443", "tls s.example:8443"},
            {"GET /f.bin", "GET /g.bin"}},
        HttpsCase{
            "https_redirect_to_http_is_refused",
            "https://h.example/f.bin",
            {},
            {{Ev::kConnected},
             {Ev::kReply, Html("200 OK", "<h1>has moved</h1><a href=\"http://s.example/g.bin\">x</a>")}},
            TransferEnd::kRedirectLimit,
            {"tls h.example:443"},
            {"GET /f.bin"}},
        HttpsCase{"a_proxy_that_wants_a_login_is_a_reason",
                  "http://h.example/f.bin",
                  kProxy,
                  {{Ev::kConnected}, {Ev::kReply, Head("407 Proxy Authentication Required", Length(0))}},
                  TransferEnd::kProxyAuthRequired,
                  {"plain h.example:80 via proxy.lan:3128"},
                  {"GET http://h.example/f.bin"},
                  407},
        HttpsCase{"a_refused_certificate_ends_at_once_without_a_retry",
                  "https://h.example/f.bin",
                  {},
                  {{Ev::kRefused}},
                  TransferEnd::kCertificateRefused,
                  {"tls h.example:443"},
                  {""}}),
    [](const testing::TestParamInfo<HttpsCase>& param) { return std::string(param.param.name); });

// A POST to an https address is sent with the path alone in its request line, as a direct GET is.
TEST(HttpsMachine, APostGoesOverTlsToo) {
  Driver d;
  DownloadStart start;
  start.url = "https://h.example/post";
  start.post = true;
  start.postData = "text";
  d.Run(d.machine.Start(start));
  d.Run(d.machine.OnConnected("127.0.0.1"));
  ASSERT_EQ(d.sent.size(), 1u);
  // rfind from position 0 can only match at index 0, so this checks that the request begins with
  // the POST line and Host header.
  EXPECT_EQ(d.sent[0].rfind("POST /post HTTP/1.0\nHost: h.example\n", 0), 0u);
}

TEST(HttpsMachine, ARefusedCertificateLeavesNoEmptyFileBehind) {
  Driver d;
  DownloadStart start;
  start.url = "https://h.example/f.bin";
  start.target = "C:\\t\\f.bin";
  d.Run(d.machine.Start(start));
  ASSERT_TRUE(d.file);  // opened for the transfer
  TransferResult why;
  why.end = TransferEnd::kCertificateRefused;
  why.detail = "h.example: it was issued for another name";
  d.Run(d.machine.OnChannelRefused(why));
  EXPECT_FALSE(d.file);
  EXPECT_EQ(DescribeTransferResult(d.machine.Result()),
            "the server's certificate is not trusted for h.example: it was issued for another name");
  EXPECT_EQ(TransferExitCode(d.machine.Result()), 60);
}

// Each failure of the TLS client reads the same as a reason of the download.
TEST(ResultOfChannelFailure, KeepsTheWordsOfEachFailure) {
  using parv::runtime::TlsFailure;
  using parv::runtime::TlsFailureKind;
  // The text of each failure must come back word for word as the result's description; certificate
  // failures exit 60, TLS protocol failures 35, every proxy failure 56, and a malformed proxy
  // answer counts as kProxyRefused.
  struct Case {
    TlsFailure failure;
    TransferEnd end;
    int exitCode;
  } cases[] = {
      {{TlsFailureKind::kCertificateRefused, 0x800B010F,
        "the server's certificate is not trusted for h: it was issued for another name",
        "h: it was issued for another name"},
       TransferEnd::kCertificateRefused,
       60},
      {{TlsFailureKind::kTlsProtocol, 0, "TLS handshake with h failed: x", "TLS handshake with h failed: x"},
       TransferEnd::kTlsFailed,
       35},
      {{TlsFailureKind::kProxyRefused, 403, "the proxy p:1 refused the tunnel to h:443 (HTTP status 403)",
        "the proxy p:1 refused the tunnel to h:443 (HTTP status 403)"},
       TransferEnd::kProxyRefused,
       56},
      {{TlsFailureKind::kProxyAuthRequired, 407, "the proxy p:1 asks for a login (HTTP status 407)", "p:1"},
       TransferEnd::kProxyAuthRequired,
       56},
      {{TlsFailureKind::kProxyMalformed, 0, "the proxy p:1 gave no usable answer to the tunnel request",
        "the proxy p:1 gave no usable answer to the tunnel request"},
       TransferEnd::kProxyRefused,
       56},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure.text);
    const TransferResult result = parv::transfer::ResultOfChannelFailure(c.failure);
    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(DescribeTransferResult(result), c.failure.text);
    EXPECT_EQ(TransferExitCode(result), c.exitCode);
  }
  // A socket failure gives no end reason of its own here: the result stays kNone.
  EXPECT_EQ(
      parv::transfer::ResultOfChannelFailure({TlsFailureKind::kSocket, 10061, "refused", "refused"}).end,
      TransferEnd::kNone);
}

}  // namespace
