#include "runtime/pump.h"

#include <windows.h>

namespace parv::runtime {

bool DispatchPendingEvents() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

bool PumpEvents(std::uint32_t maxWaitMs) {
  // Sleep only when nothing is pending: a caller that loops on a condition must see
  // the change made by the last batch it dispatched before it sleeps again.
  MSG pending;
  if (!PeekMessageA(&pending, nullptr, 0, 0, PM_NOREMOVE)) {
    // MWMO_INPUTAVAILABLE: wake also for input that a nested peek left in the queue.
    MsgWaitForMultipleObjectsEx(0, nullptr, maxWaitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  return DispatchPendingEvents();
}

}  // namespace parv::runtime
