/*
 * Takes the maker's web host from the DownloadHost setting of the data file found for the vendor
 * image. It falls back to the built-in default when the file is missing or the setting is empty.
 */
#include "transfer/maker_host.h"

#include "config/block_config.h"
#include "config/data_files.h"

namespace parv::transfer {

std::string MakerWebHost() {
  const std::string vendorFile = config::FindDataFile("\\Images\\vendor.gif");
  const std::string host = vendorFile.empty() ? "" : config::ReadConfigValue(vendorFile, "DownloadHost");
  return host.empty() ? kDefaultMakerWebHost : host;
}

std::string GetUserAgentText() {
  return "";
}

}  // namespace parv::transfer
