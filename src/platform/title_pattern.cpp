#include "platform/title_pattern.h"

namespace parv::platform {

namespace {

unsigned char Code(char c) {
  return static_cast<unsigned char>(c);
}

bool WellFormed(std::string_view pattern) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '[') continue;
    i = pattern.find(']', i + 1);
    if (i == std::string_view::npos) return false;
  }
  return true;
}

// `list` is the text between "[" and "]".
bool InList(std::string_view list, char c) {
  bool negated = false;
  if (!list.empty() && list.front() == '!') {
    negated = true;
    list.remove_prefix(1);
  }
  bool found = false;
  for (size_t i = 0; i < list.size() && !found; ++i) {
    if (i + 2 < list.size() && list[i + 1] == '-') {
      found = Code(list[i]) <= Code(c) && Code(c) <= Code(list[i + 2]);
      i += 2;
    } else {
      found = list[i] == c;
    }
  }
  return found != negated;
}

// Whether the single-character element at pattern[p] (not "*") accepts c; `next` is set to
// the position after the element.
bool ElementAccepts(std::string_view pattern, size_t p, char c, size_t& next) {
  next = p + 1;
  switch (pattern[p]) {
    case '?':
      return true;
    case '#':
      return c >= '0' && c <= '9';
    case '[': {
      const size_t close = pattern.find(']', p + 1);  // present: the pattern is well formed
      next = close + 1;
      return InList(pattern.substr(p + 1, close - p - 1), c);
    }
    default:
      return pattern[p] == c;
  }
}

}  // namespace

bool TitleMatchesPattern(std::string_view title, std::string_view pattern) {
  if (!WellFormed(pattern)) return false;
  // Greedy walk that, on a mismatch, lets the last "*" take one more character. Only the
  // last "*" matters, so this stays O(title x pattern) without recursion.
  size_t t = 0;
  size_t p = 0;
  size_t afterStar = std::string_view::npos;
  size_t starTitle = 0;
  while (t < title.size()) {
    size_t next = 0;
    if (p < pattern.size() && pattern[p] == '*') {
      afterStar = ++p;
      starTitle = t;
    } else if (p < pattern.size() && ElementAccepts(pattern, p, title[t], next)) {
      p = next;
      ++t;
    } else if (afterStar != std::string_view::npos) {
      p = afterStar;
      t = ++starTitle;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace parv::platform
