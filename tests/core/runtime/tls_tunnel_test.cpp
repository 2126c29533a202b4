/*
 * Checks the proxy tunnel handshake. BuildConnectRequest makes the CONNECT request, and
 * TunnelReplyReader takes the reply in any number of pieces through Feed, deciding only once the
 * empty line that ends the header block has arrived. Status() holds the status-line code and is 0
 * while the reply is incomplete or malformed. Leftover() holds the bytes after that empty line
 * that came in the same Feed.
 */
#include <gtest/gtest.h>

#include "runtime/tls_tunnel.h"

namespace {

using parv::runtime::BuildConnectRequest;
using parv::runtime::TunnelReplyReader;
using Outcome = TunnelReplyReader::Outcome;

TEST(BuildConnectRequest, NamesTheTargetInTheLineAndTheHostHeader) {
  EXPECT_EQ(BuildConnectRequest("localhost", 26443),
            "CONNECT localhost:26443 HTTP/1.1\r\nHost: localhost:26443\r\n\r\n");
  // An address containing colons is put in brackets, both in the request line and in the Host
  // header.
  EXPECT_EQ(BuildConnectRequest("::1", 443), "CONNECT [::1]:443 HTTP/1.1\r\nHost: [::1]:443\r\n\r\n");
}

// 2xx codes such as 200 and 204 establish the tunnel, 407 asks for a login, and other codes such
// as 403 and 502 are refused. Bare line feeds also end lines. A status that is not exactly three
// digits, a missing status, or a non-HTTP first line is malformed, with status 0.
TEST(TunnelReplyReader, DecidesByTheStatusOnceTheHeaderBlockEnds) {
  struct Case {
    const char* reply;
    Outcome outcome;
    int status;
    const char* leftover;
  } cases[] = {
      {"HTTP/1.1 200 Connection established\r\n\r\n", Outcome::kEstablished, 200, ""},
      {"HTTP/1.0 200 Connection established\r\nProxy-agent: x\r\n\r\n\x16\x03", Outcome::kEstablished, 200,
       "\x16\x03"},
      {"HTTP/1.1 204\r\n\r\n", Outcome::kEstablished, 204, ""},
      {"HTTP/1.1 200 OK\n\n", Outcome::kEstablished, 200, ""},
      {"HTTP/1.1 403 Access violation\r\nContent-Length: 3\r\n\r\nno!", Outcome::kRefused, 403, "no!"},
      {"HTTP/1.1 502 Bad Gateway\r\n\r\n", Outcome::kRefused, 502, ""},
      {"HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"p\"\r\n\r\n",
       Outcome::kAuthRequired, 407, ""},
      {"HTTP/1.1 200 Connection established\r\n", Outcome::kIncomplete, 0, ""},
      {"SSH-2.0-OpenSSH\r\n\r\n", Outcome::kMalformed, 0, ""},
      {"HTTP/1.1 2x0 Odd\r\n\r\n", Outcome::kMalformed, 0, ""},
      {"HTTP/1.1 2000 Odd\r\n\r\n", Outcome::kMalformed, 0, ""},
      {"HTTP/1.1 20\r\n\r\n", Outcome::kMalformed, 0, ""},
      {"HTTP/1.1\r\n\r\n", Outcome::kMalformed, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    const std::string reply = c.reply;
    // Every split in two must give the same answer as the whole.
    for (std::size_t cut = 0; cut <= reply.size(); ++cut) {
      TunnelReplyReader reader;
      reader.Feed(std::string_view(reply).substr(0, cut));
      const Outcome outcome = reader.Feed(std::string_view(reply).substr(cut));
      ASSERT_EQ(outcome, c.outcome) << "cut at " << cut;
      EXPECT_EQ(reader.Status(), c.status);
      // Bytes fed after the outcome was known belong to the caller, not to the reply.
      if (cut == 0 && outcome != Outcome::kIncomplete && outcome != Outcome::kMalformed) {
        EXPECT_EQ(reader.Leftover(), c.leftover);
      }
    }
  }
}

TEST(TunnelReplyReader, ByteByByteFindsAnEmptyLineThatStraddlesArrivals) {
  const std::string reply = "HTTP/1.1 200 OK\r\nVia: 1.1 proxy\r\n\r\nTLS";
  TunnelReplyReader reader;
  Outcome outcome = Outcome::kIncomplete;
  // The CR LF CR LF is spread over four Feed calls, so the reader carries partial-line state from
  // one arrival to the next.
  for (char c : reply) outcome = reader.Feed(std::string_view(&c, 1));
  EXPECT_EQ(outcome, Outcome::kEstablished);
  // The bytes after the empty line arrive one at a time, after the outcome was known.
  EXPECT_EQ(reader.Leftover(), "");
}

TEST(TunnelReplyReader, AnEndlessHeaderBlockFailsAndStaysFailed) {
  TunnelReplyReader reader;
  // Each line is 112 bytes; the test expects the size bound to be passed within 200 such lines.
  const std::string line = "X-Filler: " + std::string(100, 'f') + "\r\n";
  reader.Feed("HTTP/1.1 200 OK\r\n");
  Outcome outcome = Outcome::kIncomplete;
  for (int i = 0; i < 200 && outcome == Outcome::kIncomplete; ++i) outcome = reader.Feed(line);
  EXPECT_EQ(outcome, Outcome::kMalformed);
  // Once the reply is malformed, a proper end of the header block no longer changes the outcome.
  EXPECT_EQ(reader.Feed("\r\n\r\n"), Outcome::kMalformed);
}

// Here the empty line does arrive, but the block is longer than kMaxReplyBytes, so the size bound
// wins over the complete reply.
TEST(TunnelReplyReader, ABlockThatEndsPastTheBoundInOneArrivalFails) {
  const std::string reply =
      "HTTP/1.1 200 OK\r\nX: " + std::string(TunnelReplyReader::kMaxReplyBytes, 'x') + "\r\n\r\n";
  TunnelReplyReader reader;
  EXPECT_EQ(reader.Feed(reply), Outcome::kMalformed);
}

}  // namespace
