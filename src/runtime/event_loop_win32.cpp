/*
 * Each pass blocks in PumpEvents until a batch is handled, then re-checks done; a false pump ends
 * the loop at once.
 */
#include "runtime/event_loop.h"

#include <windows.h>

#include "runtime/pump.h"

namespace parv::runtime {

bool RunEventsUntil(const std::function<bool()>& done) {
  while (!done()) {
    if (!PumpEvents(INFINITE)) return false;
  }
  return true;
}

}  // namespace parv::runtime
