#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Numbers read from the network: digits only, with a bound, so that no reply can
// overflow a counter. Leading and trailing blanks are the caller's to remove.
namespace parv::transfer {

// A decimal number of 1 to 18 digits (below 10^18); nothing else in the text.
std::optional<std::int64_t> ParseDecimal(std::string_view text);

// The leading decimal digits of the text (at most 18), or nothing when it starts otherwise.
std::optional<std::int64_t> LeadingDecimal(std::string_view text);

}  // namespace parv::transfer
