#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The pieces of the launcher's addresses: http://host[:port]/path and
// ftp://[user:password@]host/path. Schemes are compared case-sensitively.
namespace parv::transfer {

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
inline bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Every space becomes "%20" when the address mentions "http" anywhere.
std::string EscapeSpacesForHttp(std::string url);

struct HostPort {
  std::string host;        // the remainder up to its first "/", port text cut out
  std::int32_t port = 80;  // 0 when the port text is not a usable number
  std::string remainder;   // the remainder with ":" + port text cut out
};

// Takes an address without its "http://" (or a "host:port" text): the port is the
// number after the first ":" up to the next "/", 80 when there is no ":".
HostPort ExtractPort(std::string_view remainder);

// The host part: the text up to, not including, its first "/" (all of it without one).
std::string HostOfRemainder(std::string_view remainder);

// The idle limit for an address: 20000 ms for ".txt" and ".shtml", else 60000 ms.
std::uint32_t IdleLimitMsFor(std::string_view url);

}  // namespace parv::transfer
