#pragma once
#include <windows.h>

namespace parv::runtime {

// The pointing hand shown over clickable pictures: 32 x 32, two colours, hot spot at the tip
// of the index finger (12, 9). Created once (CreateCursor) and kept for the whole run.
HCURSOR HandCursor();

inline constexpr int kHandCursorHotX = 12;
inline constexpr int kHandCursorHotY = 9;

}  // namespace parv::runtime
