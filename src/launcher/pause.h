#pragma once
#include <cstdint>

namespace parv::launcher {

inline constexpr std::int32_t kPauseStartsNow = -1;

// Processes pending window events once, then (for more than 0.02 seconds) sleeps until
// `seconds` after `startTime` (a tick count; kPauseStartsNow: now) without processing
// events. Returns the start time used.
std::int32_t Pause(std::int32_t startTime, float seconds);

}  // namespace parv::launcher
