#include <windows.h>

#include "launcher/pause.h"
#include "launcher/window_rules.h"
#include "runtime/pump.h"

namespace parv::launcher {

std::int32_t Pause(std::int32_t startTime, float seconds) {
  runtime::PumpEvents(0);
  if (seconds <= kPauseShortestSleep) return startTime;
  // Tick counts are compared as signed 32-bit values, so a wrap shows as "now below start".
  if (startTime == kPauseStartsNow) startTime = static_cast<std::int32_t>(GetTickCount());
  Sleep(PauseSleepMilliseconds(startTime, seconds, static_cast<std::int32_t>(GetTickCount())));
  return startTime;
}

}  // namespace parv::launcher
