#pragma once
#include <string>
#include <string_view>

namespace parv::transfer {

// What the transfer object is told about the maker by whoever creates it: requests to the
// maker's web host (and to its game-service host) carry the agent text.
struct MakerHost {
  std::string webHost;    // "host", "host:port" (plain HTTP) or "https://host[:port]"
  std::string agentText;  // GetUserAgentText()
};

// The address the maker's files lie under: "http://" + a bare host, or the address as
// written, without a trailing "/".
std::string MakerBaseUrl(std::string_view makerWebHost);
// The host (and port, when written) alone: "host" or "host:port".
std::string MakerHostName(std::string_view makerWebHost);

// Identification text for requests to the maker's own hosts; empty in this system.
std::string GetUserAgentText();

}  // namespace parv::transfer
