#pragma once
#include <string>
#include <string_view>

namespace parv::transfer {

inline constexpr char kDefaultMakerWebHost[] = "https://downloads.parvelle.example";

// The maker's web host as the vendor file's "DownloadHost" writes it, otherwise
// kDefaultMakerWebHost: "host" or "host:port" (plain HTTP, as vendor files always meant),
// or "https://host[:port]" (also "http://host[:port]").
std::string MakerWebHost();

// The address the maker's files lie under: "http://" + a bare host, or the address as
// written, without a trailing "/".
std::string MakerBaseUrl(std::string_view makerWebHost);
// The host (and port, when written) alone: "host" or "host:port".
std::string MakerHostName(std::string_view makerWebHost);

// Identification text for requests to the maker's own hosts; empty in this system.
std::string GetUserAgentText();

}  // namespace parv::transfer
