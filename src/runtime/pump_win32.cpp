#include <windows.h>

#include "runtime/pump.h"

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
  // Sleep only while nothing is pending, then dispatch: a handler that ends the
  // caller's wait runs in the last dispatch, and the caller sees it at once. (Dispatching
  // first could run that handler and then sleep through the caller's whole limit.)
  // MWMO_INPUTAVAILABLE: messages already in the queue end the wait at once.
  MsgWaitForMultipleObjectsEx(0, nullptr, maxWaitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  return DispatchPendingEvents();
}

}  // namespace parv::runtime
