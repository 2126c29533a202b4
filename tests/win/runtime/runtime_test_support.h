#pragma once
#include <windows.h>

#include <functional>

#include "runtime/pump.h"

namespace parv::test {

// Pumps events until `done` holds or `limitMs` passes; returns whether it held.
inline bool PumpUntil(const std::function<bool()>& done, DWORD limitMs = 5000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > limitMs) return false;
    runtime::PumpEvents(50);
  }
  return true;
}

}  // namespace parv::test
