#pragma once
#include <string>

namespace parv::transfer {

inline constexpr char kDefaultMakerWebHost[] = "downloads.parvelle.example";

// The maker's web host, "host" or "host:port": the vendor file's "DownloadHost"
// when it names one, otherwise kDefaultMakerWebHost.
std::string MakerWebHost();

// Identification text for requests to the maker's own hosts; empty in this system.
std::string GetUserAgentText();

}  // namespace parv::transfer
