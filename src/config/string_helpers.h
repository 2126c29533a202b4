#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Small string and path routines shared by every subsystem. Positions are
// 1-based and 0 means "not found", as the callers' arithmetic expects.
namespace parv::config {

// Position of the last occurrence of `find` that ends at or before `start`
// (start <= 0: the whole text), ignoring ASCII case; 0 when there is none.
std::int32_t InStrRevNoCase(std::int32_t start, std::string_view text, std::string_view find);

// The path up to and including its last backslash; empty when it has none.
std::string FolderOfPath(std::string_view path);

// Walks a separator-delimited list. The piece starts at `start` when it is 1 or
// more, otherwise just after `position`. `position` is set to the separator that
// ends the piece, or 0 when the piece runs to the end (the caller's last call).
std::string NextToken(std::string_view text, std::string_view separator, std::int32_t start,
                      std::int32_t& position);

inline std::int16_t MinInt(std::int16_t a, std::int16_t b) { return a < b ? a : b; }

// ASCII case mapping (the launcher's texts are 8-bit, compared byte for byte).
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);

}  // namespace parv::config
