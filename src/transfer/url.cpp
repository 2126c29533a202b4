/*
 * Splits launcher addresses into host, port and the rest, escapes spaces, and picks the idle
 * limit; PlanRoute builds on ExtractPort and HostOfRemainder.
 */
#include "transfer/url.h"

#include "transfer/bounded_number.h"

namespace parv::transfer {

std::string EscapeSpacesForHttp(std::string url) {
  // Any "http" anywhere counts, even in the path of an ftp address.
  if (url.find("http") == std::string::npos) return url;
  std::string out;
  for (char c : url) {
    if (c == ' ') {
      out += "%20";
    } else {
      out += c;
    }
  }
  return out;
}

HostPort ExtractPort(std::string_view remainder) {
  HostPort result;
  const std::size_t colon = remainder.find(':');
  if (colon == std::string_view::npos) {
    result.remainder = std::string(remainder);
  } else {
    std::size_t end = remainder.find('/', colon);
    if (end == std::string_view::npos) end = remainder.size();
    const std::string_view portText = remainder.substr(colon + 1, end - colon - 1);
    const auto port = LeadingDecimal(portText);
    result.port = (port && *port <= 65535) ? static_cast<std::int32_t>(*port) : 0;
    // The ":port" text is cut out: "h:8080/x" gives remainder "h/x", port 8080 and host "h"; an
    // unreadable port or one above 65535 gives 0.
    result.remainder = std::string(remainder.substr(0, colon)) + std::string(remainder.substr(end));
  }
  result.host = HostOfRemainder(result.remainder);
  return result;
}

std::string HostOfRemainder(std::string_view remainder) {
  return std::string(remainder.substr(0, remainder.find('/')));
}

std::uint32_t IdleLimitMsFor(std::string_view url) {
  // The match is case-sensitive, so ".TXT" gets the 60000 ms limit.
  return (EndsWith(url, ".txt") || EndsWith(url, ".shtml")) ? 20000 : 60000;
}

}  // namespace parv::transfer
