// The TLS client against nginx with the test root trusted, certificates it must refuse,
// the proxies of tests/servers/tls, and small peers of the test's own that misbehave.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "../loopback_peers.h"
#include "../payload.h"
#include "../tls_test_root.h"
#include "loopback_peer.h"
#include "runtime/pump.h"
#include "runtime/timer.h"
#include "runtime/tls_client.h"
#include "runtime_test_support.h"

namespace {

using parv::runtime::TcpClient;
using parv::runtime::TlsClient;
using parv::runtime::TlsFailureKind;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// atoi gives 0 for an empty or non-numeric value, so an unset port variable aims at port 0.
int EnvPort(const char* name) {
  return std::atoi(Env(name).c_str());
}

// Maps a Unix path to drive Z: with backslashes, so "/srv/www/a.txt" becomes "Z:\srv\www\a.txt".
std::string WinPath(std::string unixPath) {
  for (char& c : unixPath) {
    if (c == '/') c = '\\';
  }
  return "Z:" + unixPath;
}

// The folder of the TLS servers' state: .../tls (the root lies in .../tls/certs).
std::string TlsStateFolder() {
  // Two trailing components are cut, so "/srv/tls/certs/root.pem" gives "/srv/tls/certs" and then
  // "/srv/tls". An empty variable stays empty, because rfind gives npos and substr(0, npos) keeps
  // the whole string.
  const std::string root = Env("PARV_TLS_ROOT_CA");
  const std::string certs = root.substr(0, root.rfind('/'));
  return certs.substr(0, certs.rfind('/'));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWwwFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(WinPath(Env("PARV_WWW_ROOT") + "/" + name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

using parv::test::Payload;

// Holds what the client's handlers saw during one Exchange, plus the failure kind read afterwards.
struct Outcome {
  std::string events;  // "connect close", "error" ...
  std::string received;
  int arrivals = 0;
  std::string errorText;
  TlsFailureKind kind = TlsFailureKind::kNone;
  std::string protocol;

  // Returns everything after the first blank line: for "HTTP/1.1 200 OK\r\n...\r\n\r\nover TLS\n"
  // it is "over TLS\n", and without a blank line it is empty.
  std::string Body() const {
    const std::size_t end = received.find("\r\n\r\n");
    return end == std::string::npos ? "" : received.substr(end + 4);
  }
};

// Connects, hands over the request at once (it waits for the handshake) and runs events
// until the server's close, an error or the bound.
Outcome Exchange(TlsClient& client, const std::string& request, DWORD boundMs = 60000) {
  Outcome outcome;
  bool done = false;
  client.events.Connect = [&] {
    outcome.events += "connect ";
    // Protocol is read while the Connect handler runs, after the handshake.
    outcome.protocol = client.Protocol();
  };
  client.events.DataArrival = [&](std::int64_t bytes) {
    std::string data;
    client.TakeData(data);
    EXPECT_EQ(static_cast<std::int64_t>(data.size()), bytes);
    outcome.received += data;
    ++outcome.arrivals;
  };
  client.events.Close = [&] {
    outcome.events += "close";
    done = true;
  };
  client.events.Error = [&](int, const std::string& text) {
    outcome.events += "error";
    outcome.errorText = text;
    done = true;
  };
  client.Connect();
  // Send follows Connect before any event has run, so the request is queued while the connection
  // and handshake are still pending.
  client.Send(request);
  // The bound's result is ignored: if it passes, events stays partial and the callers'
  // expectations fail.
  parv::test::PumpUntil([&] { return done; }, boundMs);
  // Read after pumping, when whatever failure ended the exchange is recorded.
  outcome.kind = client.LastFailure().kind;
  return outcome;
}

std::string Get(const std::string& path, const std::string& host = "localhost") {
  // HTTP/1.0 without keep-alive, so the server closes after its answer, which gives the Close that
  // ends Exchange; lines end in a bare \n and User-Agent is sent empty.
  return "GET " + path + " HTTP/1.0\nHost: " + host + "\nUser-Agent: \n\n";
}

class TlsClientTest : public testing::Test {
 protected:
  // Trust is installed once for the whole suite; a non-empty text describes what went wrong.
  static void SetUpTestSuite() { trustProblem_ = parv::test::TrustTestRoot(); }
  void SetUp() override {
    // When PeersMissing answers true for these variables, SetUp returns before the trust check;
    // otherwise a trust problem fails SetUp, and gtest then skips the test body.
    if (parv::test::PeersMissing({"PARV_TLS_PORT", "PARV_TLS_ROOT_CA", "PARV_WWW_ROOT"})) return;
    ASSERT_EQ(trustProblem_, "");
  }
  static void Aim(TlsClient& client, const char* portVariable) {
    // The name localhost, not an address, is what the certificate checks and the error texts refer
    // to.
    client.RemoteHost = "localhost";
    client.RemotePort = EnvPort(portVariable);
  }
  static std::string trustProblem_;
};
std::string TlsClientTest::trustProblem_;

TEST_F(TlsClientTest, FetchesAFileFromAServerTheMachineTrusts) {
  WriteWwwFile("tls-small.txt", "over TLS\n");
  // The same file is fetched through both TLS server ports; PARV_TLS12_PORT must negotiate TLS
  // 1.2, while the other may settle on 1.3 or 1.2.
  for (const char* port : {"PARV_TLS_PORT", "PARV_TLS12_PORT"}) {
    SCOPED_TRACE(port);
    TlsClient client;
    Aim(client, port);
    const Outcome outcome = Exchange(client, Get("/tls-small.txt"));
    EXPECT_EQ(outcome.events, "connect close") << outcome.errorText;
    EXPECT_EQ(outcome.received.substr(0, 15), "HTTP/1.1 200 OK");
    EXPECT_EQ(outcome.Body(), "over TLS\n");
    EXPECT_EQ(client.State(), TcpClient::kClosing);
    if (std::string(port) == "PARV_TLS12_PORT") {
      EXPECT_EQ(outcome.protocol, "TLS 1.2");
    } else {
      EXPECT_TRUE(outcome.protocol == "TLS 1.3" || outcome.protocol == "TLS 1.2") << outcome.protocol;
    }
  }
}

TEST_F(TlsClientTest, WithSecureOffItCarriesPlainBytesWithTheSameEvents) {
  WriteWwwFile("plain-small.txt", "in the clear\n");
  TlsClient client;
  // With Secure off the client talks plain TCP to the HTTP port; the same Connect and Close events
  // arrive and Protocol stays empty.
  client.Secure = false;
  client.RemoteHost = "127.0.0.1";
  client.RemotePort = EnvPort("PARV_HTTP_PORT");
  const Outcome outcome = Exchange(client, Get("/plain-small.txt"));
  EXPECT_EQ(outcome.events, "connect close") << outcome.errorText;
  EXPECT_EQ(outcome.Body(), "in the clear\n");
  EXPECT_EQ(outcome.protocol, "");
}

TEST_F(TlsClientTest, ALongBodyArrivesWholeInManyArrivals) {
  const std::string payload = Payload(48 * 1024 * 1024 + 4321, 7);
  WriteWwwFile("tls-long.bin", payload);
  TlsClient client;
  Aim(client, "PARV_TLS_PORT");
  const Outcome outcome = Exchange(client, Get("/tls-long.bin"));
  EXPECT_EQ(outcome.events, "connect close") << outcome.errorText;
  EXPECT_GT(outcome.arrivals, 1);
  ASSERT_EQ(outcome.Body().size(), payload.size());
  // EXPECT_TRUE on the comparison keeps a failure from printing two strings of 48 MiB each, which
  // EXPECT_EQ would do.
  EXPECT_TRUE(outcome.Body() == payload);
}

// The test plays the server behind nginx's TLS front (tests/servers/tls/nginx-tls.conf.in).
TEST_F(TlsClientTest, ALargeUploadGoesOutWholeAsTheSocketAllows) {
  const std::string upload = Payload(16 * 1024 * 1024 + 77, 8);
  std::string atPeer;
  {
    // Behind the TLS front, the peer reads until it holds the whole upload or the connection ends,
    // then answers with the count it got.
    parv::test::LoopbackPeer peer(
        [&](SOCKET s) {
          std::string buffer(1 << 16, '\0');
          while (atPeer.size() < upload.size()) {
            const int got = recv(s, buffer.data(), static_cast<int>(buffer.size()), 0);
            if (got <= 0) break;
            atPeer.append(buffer.data(), static_cast<std::size_t>(got));
          }
          const std::string answer = "received " + std::to_string(atPeer.size()) + "\n";
          send(s, answer.data(), static_cast<int>(answer.size()), 0);
        },
        EnvPort("PARV_TLS_BACK_PORT"));
    TlsClient client;
    Aim(client, "PARV_TLS_FRONT_PORT");
    const Outcome outcome = Exchange(client, upload);
    EXPECT_EQ(outcome.events, "connect close") << outcome.errorText;
    EXPECT_EQ(outcome.received, "received " + std::to_string(upload.size()) + "\n");
  }
  // Checked after the peer object's scope ends; its handler filled atPeer.
  ASSERT_EQ(atPeer.size(), upload.size());
  EXPECT_TRUE(atPeer == upload);
}

TEST_F(TlsClientTest, ManySmallRecordsArriveWholeAndInOrder) {
  parv::test::LoopbackPeer peer(
      [](SOCKET s) {
        char request[256];
        recv(s, request, sizeof request, 0);
        for (int i = 0; i < 300; ++i) {
          const std::string piece = "piece " + std::to_string(i) + ";";
          send(s, piece.data(), static_cast<int>(piece.size()), 0);
          if (i % 10 == 0) Sleep(2);  // lets the front seal what it has as a record of its own
        }
      },
      EnvPort("PARV_TLS_BACK_PORT"));
  TlsClient client;
  Aim(client, "PARV_TLS_FRONT_PORT");
  const Outcome outcome = Exchange(client, "go\n");
  EXPECT_EQ(outcome.events, "connect close") << outcome.errorText;
  EXPECT_EQ(outcome.received.substr(0, 8), "piece 0;");
  // Each piece is "piece " + i + ";", which is 8 characters for 0-9, 9 for 10-99 and 10 for
  // 100-299, so 80 + 810 + 2000 = 2890 bytes.
  EXPECT_EQ(outcome.received.size(), std::string("piece 0;").size() * 10 + 9 * 90 + 10 * 200);
  EXPECT_NE(outcome.received.find("piece 299;"), std::string::npos);
}

TEST_F(TlsClientTest, RefusesCertificatesABrowserWouldRefuseAndSendsNothing) {
  for (const auto& c : parv::test::kRefusedCertificates) {
    SCOPED_TRACE(c.port);
    // A distinct path per port lets the access-log check below find only this request.
    const std::string path = std::string("/refused-") + c.port + ".txt";
    TlsClient client;
    Aim(client, c.port);
    const Outcome outcome = Exchange(client, Get(path));
    EXPECT_EQ(outcome.events, "error");
    // Each case's why completes the error text after the fixed prefix naming localhost.
    EXPECT_EQ(outcome.errorText,
              std::string("the server's certificate is not trusted for localhost: ") + c.why);
    EXPECT_EQ(outcome.kind, TlsFailureKind::kCertificateRefused);
    EXPECT_EQ(outcome.received, "");
    EXPECT_EQ(client.State(), TcpClient::kError);
    // The request that waited for the handshake never reached the server.
    EXPECT_EQ(ReadFile(WinPath(TlsStateFolder() + "/nginx/access.log")).find(path), std::string::npos);
  }
}

TEST_F(TlsClientTest, APlainHttpServerFailsTheHandshake) {
  TlsClient client;
  client.RemoteHost = "localhost";
  client.RemotePort = EnvPort("PARV_HTTP_PORT");
  const Outcome outcome = Exchange(client, Get("/"));
  EXPECT_EQ(outcome.events, "error");
  // A plain HTTP server cannot answer the TLS greeting, so the failure is classed as a TLS
  // protocol failure.
  EXPECT_EQ(outcome.kind, TlsFailureKind::kTlsProtocol);
  // rfind(prefix, 0) == 0 is a starts-with test, so the server's details may follow the prefix.
  EXPECT_EQ(outcome.errorText.rfind("TLS handshake with localhost failed: ", 0), 0u) << outcome.errorText;
}

TEST_F(TlsClientTest, ARefusedConnectionIsASocketError) {
  TlsClient client;
  client.RemoteHost = "127.0.0.1";
  client.RemotePort = 1;  // nothing listens there
  const Outcome outcome = Exchange(client, Get("/"));
  EXPECT_EQ(outcome.events, "error");
  EXPECT_EQ(outcome.kind, TlsFailureKind::kSocket);
}

// A server that takes the greeting, starts its answer and then says nothing more: the
// handshake waits without holding the window, and closing it ends it at once.
TEST_F(TlsClientTest, AServerThatStallsMidHandshakeNeverBlocksTheWindow) {
  // Manual-reset and unsignalled; the peer sets it once recv reports that the connection has
  // closed or failed.
  HANDLE peerSawClose = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  {
    parv::test::LoopbackPeer peer([&](SOCKET s) {
      char buffer[4096];
      recv(s, buffer, sizeof buffer, 0);                      // the client's greeting
      const char partial[] = "\x16\x03\x03\x00\x64\x02\x00";  // a handshake record of 100 bytes, 2 sent
      send(s, partial, sizeof partial - 1, 0);
      while (recv(s, buffer, sizeof buffer, 0) > 0) {
      }
      SetEvent(peerSawClose);
    });
    TlsClient client;
    client.RemoteHost = "localhost";
    client.RemotePort = peer.Port();
    int ticks = 0;
    // A 100 ms timer stands for the window's own work; at least 5 ticks in the 2 s wait show that
    // pumping never stalled in the handshake.
    parv::runtime::Timer timer(100, true);
    timer.onTick = [&] { ++ticks; };
    bool ended = false;
    client.events.Connect = [&] { ended = true; };
    client.events.Error = [&](int, const std::string&) { ended = true; };
    client.events.Close = [&] { ended = true; };
    client.Connect();
    // No Connect, Error or Close arrives in 2 s, because the handshake is still waiting for the
    // rest of the record.
    EXPECT_FALSE(parv::test::PumpUntil([&] { return ended; }, 2000));
    EXPECT_EQ(client.State(), TcpClient::kConnecting);
    EXPECT_GE(ticks, 5);  // the window's timer kept running all along
    // Close during the handshake ends the connection with no event: ended stays false and the
    // state is kClosed.
    client.Close();
    EXPECT_EQ(WaitForSingleObject(peerSawClose, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(client.State(), TcpClient::kClosed);
    EXPECT_FALSE(ended);
  }
  CloseHandle(peerSawClose);
}

TEST_F(TlsClientTest, ATunnelThroughAProxyCarriesTheSameSession) {
  WriteWwwFile("tls-proxied.txt", "through the tunnel\n");
  TlsClient client;
  Aim(client, "PARV_TLS_PORT");
  client.ProxyHost = "127.0.0.1";
  client.ProxyPort = EnvPort("PARV_PROXY_PORT");
  const Outcome outcome = Exchange(client, Get("/tls-proxied.txt"));
  EXPECT_EQ(outcome.events, "connect close") << outcome.errorText;
  EXPECT_EQ(outcome.Body(), "through the tunnel\n");
  // The proxy saw a tunnel, not the request.
  const std::string log = ReadFile(WinPath(TlsStateFolder() + "/proxy/open.log"));
  // The proxy log holds the CONNECT line with host and port but never the path, which went inside
  // the encrypted session.
  EXPECT_NE(log.find("CONNECT localhost:" + Env("PARV_TLS_PORT")), std::string::npos);
  EXPECT_EQ(log.find("tls-proxied.txt"), std::string::npos);
}

TEST_F(TlsClientTest, ACertificateForAnotherNameIsRefusedThroughTheTunnelToo) {
  TlsClient client;
  // The server on this port presents a certificate for another name; the name check against
  // localhost still applies through the tunnel.
  Aim(client, "PARV_TLS_OTHER_NAME_PORT");
  client.ProxyHost = "127.0.0.1";
  client.ProxyPort = EnvPort("PARV_PROXY_PORT");
  const Outcome outcome = Exchange(client, Get("/"));
  EXPECT_EQ(outcome.errorText,
            "the server's certificate is not trusted for localhost: it was issued for another name");
}

TEST_F(TlsClientTest, AProxyThatRefusesOrWantsALoginEndsWithItsReason) {
  // Both expected texts name the target as localhost and the TLS port, read from the environment
  // at run time.
  const std::string target = "localhost:" + Env("PARV_TLS_PORT");
  struct Case {
    const char* port;
    TlsFailureKind kind;
    std::string text;
  } cases[] = {
      {"PARV_PROXY_REFUSING_PORT", TlsFailureKind::kProxyRefused,
       "the proxy 127.0.0.1:" + Env("PARV_PROXY_REFUSING_PORT") + " refused the tunnel to " + target +
           " (HTTP status 403)"},
      {"PARV_PROXY_AUTH_PORT", TlsFailureKind::kProxyAuthRequired,
       "the proxy 127.0.0.1:" + Env("PARV_PROXY_AUTH_PORT") + " asks for a login (HTTP status 407)"},
  };
  // One proxy answers 403 and the other 407; each must map to its own failure kind and text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    TlsClient client;
    Aim(client, "PARV_TLS_PORT");
    client.ProxyHost = "127.0.0.1";
    client.ProxyPort = EnvPort(c.port);
    const Outcome outcome = Exchange(client, Get("/"));
    EXPECT_EQ(outcome.events, "error");
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.errorText, c.text);
  }
}

TEST_F(TlsClientTest, AProxyThatAnswersNonsenseOrHangsUpIsNoTunnel) {
  // After reading the client's first bytes, the fake proxy answers either a line that is not HTTP
  // or nothing at all; both must count as a malformed proxy answer.
  for (const char* reply : {"SSH-2.0-nonsense\r\n\r\n", ""}) {
    SCOPED_TRACE(reply);
    parv::test::LoopbackPeer peer([reply](SOCKET s) {
      char buffer[1024];
      recv(s, buffer, sizeof buffer, 0);
      send(s, reply, static_cast<int>(std::strlen(reply)), 0);
    });
    TlsClient client;
    Aim(client, "PARV_TLS_PORT");
    client.ProxyHost = "127.0.0.1";
    client.ProxyPort = peer.Port();
    const Outcome outcome = Exchange(client, Get("/"), 20000);
    EXPECT_EQ(outcome.events, "error");
    EXPECT_EQ(outcome.kind, TlsFailureKind::kProxyMalformed);
  }
}

}  // namespace
