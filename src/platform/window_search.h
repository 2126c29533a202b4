#pragma once
#include <windows.h>

#include <cstdint>
#include <string_view>

namespace parv::platform {

// The first top-level window (hidden ones included, top of the Z-order first) whose title
// (its first 127 characters) matches `pattern` (language in title_pattern.h), or nullptr.
// caseFlag -1: case-sensitive; 0: title and pattern both upper-cased; any other value:
// only the pattern is upper-cased.
HWND FindWindowByTitle(std::string_view pattern, std::int16_t caseFlag);

}  // namespace parv::platform
