#pragma once
#include <cstdint>

// The one event loop of the program. Every wait (transfers, pauses, modal forms)
// is built on these, so socket events, timers and clicks keep running inside it.
namespace parv::runtime {

// Dispatches every window message that is already pending, then returns.
// Returns false once the application has been asked to quit (WM_QUIT seen);
// the quit is re-posted so that outer loops see it too.
bool DispatchPendingEvents();

// Sleeps until a message is pending (at once when one already is) or maxWaitMs
// milliseconds pass, then dispatches every pending message. It never spins: the
// wait costs no CPU. A loop `while (!flag) PumpEvents(limit);` sees a flag that a
// handler set at once. Returns false once the application has been asked to quit.
bool PumpEvents(std::uint32_t maxWaitMs);

}  // namespace parv::runtime
