#include "runtime/event_loop.h"

#include <windows.h>

#include "runtime/pump.h"

namespace parv::runtime {

bool RunEventsUntil(const std::function<bool()>& done) {
  while (!done()) {
    MSG pending;
    if (!PeekMessageA(&pending, nullptr, 0, 0, PM_NOREMOVE)) {
      MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    if (!DispatchPendingEvents()) return false;
  }
  return true;
}

}  // namespace parv::runtime
