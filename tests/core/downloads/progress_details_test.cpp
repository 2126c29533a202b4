/*
 * Checks DisplayHost, which drops the port from a host only when it is the default for the URL's
 * scheme, and ProgressDetails, which turns timed reports into a two-line status text. Each
 * ProgressDetails test calls Phase, Bytes and Tick with rising millisecond times, then reads Text
 * and Stalled. The first line holds the current phase until bytes arrive, and the amount after
 * that. The second line holds speed and time left, a stall notice, or a phase met after bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "downloads/progress_details.h"

namespace {

using parv::downloads::DisplayHost;
using parv::downloads::ProgressDetails;
using parv::transfer::TransferPhase;

constexpr char kHost[] = "downloads.parvelle.example";
// Sizes print in 1024-based units, so 3 * kMB shows as "3.0 MB".
constexpr std::int64_t kMB = 1024 * 1024;

// Port 80 is dropped only with http and 21 only with ftp, with the scheme matched in any case. A
// host with nothing before the colon, and a host with an empty URL, both come back unchanged.
TEST(DisplayHost, LeavesOutOnlyTheSchemesOwnPort) {
  struct Case {
    const char* hostAndPort;
    const char* url;
    const char* expected;
  };
  const Case cases[] = {
      {"downloads.parvelle.example:80", "http://downloads.parvelle.example/anonftp/x.exe",
       "downloads.parvelle.example"},
      {"downloads.parvelle.example:80", "HTTP://downloads.parvelle.example/x", "downloads.parvelle.example"},
      {"127.0.0.1:24080", "http://127.0.0.1:24080/x", "127.0.0.1:24080"},
      {"files.example:21", "ftp://files.example/x", "files.example"},
      {"files.example:80", "ftp://files.example:80/x", "files.example:80"},
      {"files.example:21", "http://files.example:21/x", "files.example:21"},
      {"host:8080", "http://host:8080/x", "host:8080"},
      {":80", "http://:80/x", ":80"},
      {"host", "", "host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(DisplayHost(c.hostAndPort, c.url), c.expected);
  }
}

TEST(ProgressDetails, SaysWhatTheTransferDoesBeforeTheFirstByte) {
  ProgressDetails details;
  EXPECT_EQ(details.Text(), "") << "nothing before the transfer reports";
  details.Phase(1000, TransferPhase::kConnecting, kHost);
  // A phase message ends with CRLF and leaves the second line empty.
  EXPECT_EQ(details.Text(), "Connecting to downloads.parvelle.example...\r\n");
  details.Phase(1200, TransferPhase::kWaitingForReply, kHost);
  EXPECT_EQ(details.Text(), "Waiting for the server...\r\n");
}

TEST(ProgressDetails, ShowsAmountSpeedAndTimeLeftOnceBytesCome) {
  ProgressDetails details;
  details.Phase(0, TransferPhase::kConnecting, kHost);
  details.Phase(100, TransferPhase::kWaitingForReply, kHost);
  // 1 MB a second for three seconds, in arrivals every 100 ms, of 12 MB.
  for (std::int64_t t = 0; t <= 3000; t += 100) details.Bytes(200 + t, t * kMB / 1000, 12 * kMB);
  // At t = 3000, 3 MB of 12 MB have come at 1 MB a second, so (12 - 3) / 1 gives 9 seconds left.
  EXPECT_EQ(details.Text(), "3.0 MB of 12.0 MB\r\n1.0 MB/s, about 9 s left");
  EXPECT_FALSE(details.Stalled());
}

TEST(ProgressDetails, AnUnknownSizeSaysSoAndLeavesOutTheTimeLeft) {
  ProgressDetails details;
  details.Phase(0, TransferPhase::kWaitingForReply, kHost);
  for (std::int64_t t = 0; t <= 2000; t += 100) details.Bytes(t, t * 512, -1);
  // At t = 2000 the count is 2000 * 512 = 1,024,000 bytes, which is 1000 KB, and 512 bytes per ms
  // is 500 KB/s. A total of -1 is unknown, so no time left is shown.
  EXPECT_EQ(details.Text(), "1000 KB of unknown size\r\n500 KB/s");
}

// Silence is counted from the connecting report at 5000, not the waiting one at 5050. So exactly
// 10000 ms counts as a stall, and 12400 ms shows whole seconds rounded down.
TEST(ProgressDetails, TenSecondsOfSilenceShowAStall) {
  struct Case {
    std::int64_t silentMs;
    bool stalled;
    const char* second;
  };
  const Case cases[] = {
      {3000, false, "Waiting for the server..."},
      {9999, false, "Waiting for the server..."},
      {10000, true, "No data for 10 s"},
      {12400, true, "No data for 12 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.silentMs);
    ProgressDetails details;
    // A server that accepts the connection and then says nothing.
    details.Phase(5000, TransferPhase::kConnecting, kHost);
    details.Phase(5050, TransferPhase::kWaitingForReply, kHost);
    details.Tick(5000 + c.silentMs);
    EXPECT_EQ(details.Stalled(), c.stalled);
    // While stalled, the phase stays on the first line and the notice takes the second; otherwise
    // the second line is empty.
    const std::string expected = std::string("Waiting for the server...\r\n") + (c.stalled ? c.second : "");
    EXPECT_EQ(details.Text(), expected);
  }
}

TEST(ProgressDetails, AStallAfterBytesKeepsTheAmountAndBytesEndIt) {
  ProgressDetails details;
  details.Phase(0, TransferPhase::kWaitingForReply, kHost);
  details.Bytes(1000, 2 * kMB, 10 * kMB);
  details.Bytes(2000, 3 * kMB, 10 * kMB);
  details.Tick(14000);
  // The stall is measured from the last bytes at 2000: 14000 - 2000 gives 12 s, and the notice
  // replaces the speed line.
  EXPECT_EQ(details.Text(), "3.0 MB of 10.0 MB\r\nNo data for 12 s");
  // One more byte ends the stall at once.
  details.Bytes(14100, 3 * kMB + 1, 10 * kMB);
  EXPECT_FALSE(details.Stalled());
  EXPECT_EQ(details.Text().find("No data"), std::string::npos);
}

TEST(ProgressDetails, ARetryAfterBytesSaysWhatItDoesUnderTheAmount) {
  ProgressDetails details;
  details.Phase(0, TransferPhase::kWaitingForReply, kHost);
  details.Bytes(500, kMB, 4 * kMB);
  details.Phase(1500, TransferPhase::kConnecting, kHost);
  // Once bytes have come, a new phase moves to the second line, with no trailing CRLF, under the
  // amount kept from the last Bytes call.
  EXPECT_EQ(details.Text(), "1.0 MB of 4.0 MB\r\nConnecting to downloads.parvelle.example...");
}

}  // namespace
