/*
 * Parses network numbers of at most 18 decimal digits. ParseDecimal checks that the whole text is
 * digits, then hands it to LeadingDecimal to build the value.
 */
#include "transfer/bounded_number.h"

namespace parv::transfer {

namespace {
constexpr std::size_t kMaxDigits = 18;
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

std::optional<std::int64_t> LeadingDecimal(std::string_view text) {
  std::size_t count = 0;
  std::int64_t value = 0;
  while (count < text.size() && IsDigit(text[count])) {
    // A 19th digit fails the whole read instead of truncating it, so the value stays below 10^18
    // and cannot overflow int64.
    if (count == kMaxDigits) return std::nullopt;
    value = value * 10 + (text[count] - '0');
    ++count;
  }
  if (count == 0) return std::nullopt;
  return value;
}

std::optional<std::int64_t> ParseDecimal(std::string_view text) {
  if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
  }
  return LeadingDecimal(text);
}

}  // namespace parv::transfer
