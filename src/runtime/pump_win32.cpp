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
  if (!DispatchPendingEvents()) return false;
  // MWMO_INPUTAVAILABLE: wake also for input that arrived before this call but was
  // left in the queue by a nested PeekMessage.
  MsgWaitForMultipleObjectsEx(0, nullptr, maxWaitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  return DispatchPendingEvents();
}

}  // namespace parv::runtime
