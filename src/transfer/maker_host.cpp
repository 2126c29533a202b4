/*
 * Turns the maker's configured web host into a base address and a bare host name, and supplies an
 * empty agent text.
 */
#include "transfer/maker_host.h"

#include "transfer/url.h"

namespace parv::transfer {

std::string MakerBaseUrl(std::string_view makerWebHost) {
  while (!makerWebHost.empty() && makerWebHost.back() == '/') makerWebHost.remove_suffix(1);
  if (StartsWith(makerWebHost, "https://") || StartsWith(makerWebHost, "http://"))
    return std::string(makerWebHost);
  return "http://" + std::string(makerWebHost);
}

std::string MakerHostName(std::string_view makerWebHost) {
  const std::string base = MakerBaseUrl(makerWebHost);
  return base.substr(base.find("://") + 3);
}

std::string GetUserAgentText() {
  return "";
}

}  // namespace parv::transfer
