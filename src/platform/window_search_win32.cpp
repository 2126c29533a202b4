#include <string>

#include "config/string_helpers.h"
#include "platform/title_pattern.h"
#include "platform/window_search.h"

namespace parv::platform {

namespace {

// What one enumeration carries, passed through EnumWindows' application value.
struct TitleSearch {
  std::string pattern;
  bool upperCaseTitle = false;
  HWND found = nullptr;
};

BOOL CALLBACK MatchWindowTitle(HWND window, LPARAM search) {
  auto& s = *reinterpret_cast<TitleSearch*>(search);
  char text[128];
  const int length = GetWindowTextA(window, text, static_cast<int>(sizeof text));
  if (length <= 0) return TRUE;
  std::string title(text, static_cast<size_t>(length));
  if (s.upperCaseTitle) title = config::ToUpperAscii(title);
  if (!TitleMatchesPattern(title, s.pattern)) return TRUE;
  s.found = window;
  return FALSE;
}

}  // namespace

HWND FindWindowByTitle(std::string_view pattern, std::int16_t caseFlag) {
  TitleSearch search;
  search.pattern = caseFlag == -1 ? std::string(pattern) : config::ToUpperAscii(pattern);
  search.upperCaseTitle = caseFlag == 0;
  // EnumWindows fails when the callback stops it early: the found handle tells.
  EnumWindows(MatchWindowTitle, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace parv::platform
