#pragma once
#include <string_view>

namespace parv::platform {

// True when the whole title matches the wildcard pattern: "*" any run of characters
// (also none), "?" any one character, "#" one digit, "[abc]" / "[a-z]" one character of
// the list, "[!...]" one character not in it; anything else matches itself by code.
bool TitleMatchesPattern(std::string_view title, std::string_view pattern);

}  // namespace parv::platform
