#pragma once
#include <string>

namespace parv::transfer {

// The maker's game-service host (requests to it carry the agent text too).
inline constexpr char kGameServiceHost[] = "games.parvelle.example";
inline constexpr char kDefaultMakerWebHost[] = "downloads.parvelle.example";

// The maker's web host, "host" or "host:port": the vendor file's "DownloadHost"
// when it names one, otherwise kDefaultMakerWebHost.
std::string MakerWebHost();

// Identification text for requests to the maker's own hosts; empty in this system.
std::string GetUserAgentText();

}  // namespace parv::transfer
