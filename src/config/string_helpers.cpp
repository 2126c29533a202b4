/*
 * ASCII-only case mapping, plus the 1-based search and list-walking routines that the path and
 * folder-list code is built on.
 */
#include "config/string_helpers.h"

#include <algorithm>

namespace parv::config {

std::string ToUpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

std::string ToLowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

std::int32_t InStrRevNoCase(std::int32_t start, std::string_view text, std::string_view find) {
  // Both sides are upper-cased copies, so case is ignored only for ASCII letters; every other byte
  // is compared exactly.
  const std::string upperText = ToUpperAscii(text);
  const std::string upperFind = ToUpperAscii(find);
  const std::int64_t textLength = static_cast<std::int64_t>(upperText.size());
  const std::int64_t last = start > 0 ? std::min<std::int64_t>(start, textLength) : textLength;
  const std::int64_t findLength = static_cast<std::int64_t>(upperFind.size());
  // Starting at last - findLength + 1 makes the match end at or before last. Example: "a\b\c"
  // searched for "\" tries position 5, then 4, and returns 4.
  for (std::int64_t p = last - findLength + 1; p >= 1; --p) {
    if (upperText.compare(static_cast<size_t>(p - 1), upperFind.size(), upperFind) == 0)
      return static_cast<std::int32_t>(p);
  }
  return 0;
}

std::string FolderOfPath(std::string_view path) {
  const std::int32_t n = InStrRevNoCase(0, path, "\\");
  return std::string(path.substr(0, static_cast<size_t>(n)));
}

std::string NextToken(std::string_view text, std::string_view separator, std::int32_t start,
                      std::int32_t& position) {
  // Example on "a,b" with ",": position 0 gives first = 1, which returns "a" and sets position to
  // 2. The next call starts at 3, finds no comma, returns "b" and sets position to 0.
  const std::int64_t first = start >= 1 ? start : static_cast<std::int64_t>(position) + 1;
  if (first > static_cast<std::int64_t>(text.size())) {
    position = 0;
    return {};
  }
  const size_t from = static_cast<size_t>(first - 1);
  const size_t found = separator.empty() ? std::string_view::npos : text.find(separator, from);
  if (found == std::string_view::npos) {
    position = 0;
    return std::string(text.substr(from));
  }
  position = static_cast<std::int32_t>(found + 1);
  return std::string(text.substr(from, found - from));
}

}  // namespace parv::config
