#pragma once
#include <string_view>

// Wildcard patterns on window titles (portable, so the language has a native table).
//
// Grammar (the whole title must match; characters compared by their 8-bit code):
//   pattern = { "*" | "?" | "#" | list | other }
//   "*" any run of characters, also none; "?" any one character; "#" one digit 0-9
//   list    = "[" [ "!" ] { char | char "-" char } "]"   one character in (with "!": not
//             in) the list. Inside a list "*", "?", "#" and "[" stand for themselves; a
//             "-" first or last is itself; a list ends at its first "]".
//   other   = any other character (a "]" outside a list too) matches itself.
// Recovery: a "[" without a closing "]" makes the whole pattern malformed, and a malformed
// pattern matches no title. A range whose ends are reversed ("[z-a]") holds no character;
// an empty list "[]" matches no character and "[!]" any one.
namespace parv::platform {

bool TitleMatchesPattern(std::string_view title, std::string_view pattern);

}  // namespace parv::platform
