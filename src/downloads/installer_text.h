#pragma once
#include <string>
#include <string_view>

// Text conversions of the installer checks: paths arrive in the ANSI code page, the platform's
// trust and registry calls speak UTF-16, and names are compared as UTF-8.
namespace parv::downloads {

std::wstring WidenAnsi(std::string_view text);

// UTF-16 to UTF-8. `strict`: text that is not valid UTF-16 gives an empty result instead of
// replacement characters, so a malformed name can never compare equal to anything.
std::string Utf8FromWide(std::wstring_view text, bool strict);

}  // namespace parv::downloads
