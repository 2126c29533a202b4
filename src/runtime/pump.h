#pragma once
#include <cstdint>

// The one event loop of the program. Every wait (transfers, pauses, modal forms)
// is built on these, so socket events, timers and clicks keep running inside it.
namespace parv::runtime {

// Dispatches every window message that is already pending, then returns.
// Returns false once the application has been asked to quit (WM_QUIT seen);
// the quit is re-posted so that outer loops see it too.
bool DispatchPendingEvents();

// Dispatches what is pending, then sleeps until the next message arrives or
// maxWaitMs milliseconds pass, whichever comes first. It never spins: the wait
// costs no CPU. Returns false once the application has been asked to quit.
bool PumpEvents(std::uint32_t maxWaitMs);

}  // namespace parv::runtime
