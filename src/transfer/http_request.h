#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The HTTP/1.0 request the first socket sends when it connects. Lines end with a
// single LF (the one CR LF after "Content-Type: text/plain" is the system's own).
namespace parv::transfer {

// The maker's game-service host: requests to it carry the agent text too.
inline constexpr char kGameServiceHost[] = "games.parvelle.example";

struct HttpRequestInput {
  std::string tag;            // TCPDownloadTag: URL, "HEAD " + URL or "POST " + URL
  std::int64_t writePos = 1;  // 1-based; 2 or more asks for a range from writePos - 1
  std::string postData;       // body of a POST
  std::string makerHost;      // requests to the maker's hosts carry the agent text
  std::string agentText;
};

std::string BuildHttpRequest(const HttpRequestInput& input);

}  // namespace parv::transfer
