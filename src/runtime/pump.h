#pragma once
#include <cstdint>

// The one event loop of the program. Every wait (transfers, pauses, modal forms)
// is built on these, so socket events, timers and clicks keep running inside it.
namespace parv::runtime {

// Dispatches every window message that is already pending, then returns.
// Returns false once the application has been asked to quit (WM_QUIT seen);
// the quit is re-posted so that outer loops see it too.
bool DispatchPendingEvents();

// One turn of a wait: when nothing is pending, sleeps until the next message arrives
// or maxWaitMs milliseconds pass (no CPU while asleep); then dispatches every pending
// message and returns, so the caller re-checks its condition after every batch.
// Returns false once the application has been asked to quit.
bool PumpEvents(std::uint32_t maxWaitMs);

}  // namespace parv::runtime
