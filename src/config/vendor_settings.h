#pragma once
#include <string>
#include <string_view>

#include "config/block_config_parser.h"

// The settings of the vendor file ("\Images\vendor.gif", block_config_parser.h), read once at
// start-up (block_config.h) and handed to the parts that use them.
namespace parv::config {

inline constexpr char kDefaultDownloadHost[] = "https://downloads.parvelle.example";

struct VendorSettings {
  // "TesselBundleLetters", upper-cased; empty when the file or the key is missing.
  std::string bundleLetters;
  // "DownloadHost": the maker's web host for installers, "host", "host:port" or
  // "https://host[:port]"; kDefaultDownloadHost when missing or empty, and when it holds a
  // control character (a lone LF is a character of a vendor file's line, and in a request's
  // Host line it would start a header of its own).
  std::string downloadHost = kDefaultDownloadHost;
};

// Takes the vendor file's bytes in any split; every key of VendorSettings is decided by its
// first defining line, as ConfigValueParser decides it.
class VendorSettingsParser {
 public:
  VendorSettingsParser();

  // Returns true once every key is decided and no further bytes are needed.
  bool Feed(std::string_view bytes);
  // Ends the input and returns the settings (defaults for the keys the bytes did not define).
  VendorSettings Finish();

 private:
  ConfigValueParser bundleLetters_;
  ConfigValueParser downloadHost_;
  bool lettersDecided_ = false;
  bool hostDecided_ = false;
};

}  // namespace parv::config
