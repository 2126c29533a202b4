/*
 * Checks DrainThenClose, which keeps calling a read callback that appends bytes, hands each
 * arrival to the owner, and calls the close callback once reads stop. ScriptedSocket plays the
 * reads from a script and logs arrivals and the close in order, so each test compares that log.
 */
#include "runtime/receive_drain.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using parv::runtime::DrainThenClose;
using parv::runtime::ReadOutcome;

// One scripted read: the bytes it appends and the outcome it reports.
struct Step {
  std::string bytes;
  ReadOutcome outcome;
};

// A socket whose receive calls follow a script; records what the owner saw, in order.
struct ScriptedSocket {
  std::deque<Step> script;
  std::string buffer;
  std::vector<std::string> seen;
  bool closeAfterFirstArrival = false;

  void Drain() {
    DrainThenClose(
        [this](std::string& into) {
          // Running out of script reports a closed peer, so the drain ends.
          if (script.empty()) return ReadOutcome::PeerClosed;
          Step s = script.front();
          script.pop_front();
          into += s.bytes;
          return s.outcome;
        },
        buffer,
        [this](std::size_t count) {
          // Logs the count and the buffer, then empties the buffer, so each entry shows only that
          // arrival's bytes.
          seen.push_back("data:" + std::to_string(count) + ":" + buffer);
          buffer.clear();
          // Returning false tells the drain that the owner closed the socket during the arrival.
          return !closeAfterFirstArrival;
        },
        [this] { seen.push_back("close"); });
  }
};

// Data keeps the reads going. A closed peer, would-block or failure ends them, and any bytes from
// that same read are delivered before the close. A read with no bytes produces no data entry.
TEST(DrainThenClose, DeliversEveryWaitingByteBeforeTheClose) {
  struct Case {
    const char* name;
    std::deque<Step> script;
    std::vector<std::string> expected;
  } cases[] = {
      {"two pieces then the end",
       {{"abc", ReadOutcome::Data}, {"de", ReadOutcome::Data}, {"", ReadOutcome::PeerClosed}},
       {"data:3:abc", "data:2:de", "close"}},
      {"nothing left", {{"", ReadOutcome::PeerClosed}}, {"close"}},
      {"last bytes come with the end", {{"xyz", ReadOutcome::PeerClosed}}, {"data:3:xyz", "close"}},
      {"would block ends the drain",
       {{"q", ReadOutcome::Data}, {"", ReadOutcome::WouldBlock}},
       {"data:1:q", "close"}},
      {"failure after data", {{"12", ReadOutcome::Data}, {"", ReadOutcome::Failed}}, {"data:2:12", "close"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSocket socket;
    socket.script = c.script;
    socket.Drain();
    EXPECT_EQ(socket.seen, c.expected);
  }
}

// After the first arrival returns false, the second scripted read is never made and close is not
// called, because the owner has already closed.
TEST(DrainThenClose, StopsWhenTheOwnerClosedTheSocketInsideAnArrival) {
  ScriptedSocket socket;
  socket.script = {{"a", ReadOutcome::Data}, {"b", ReadOutcome::Data}};
  socket.closeAfterFirstArrival = true;
  socket.Drain();
  EXPECT_EQ(socket.seen, std::vector<std::string>{"data:1:a"});
}

}  // namespace
