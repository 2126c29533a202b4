#pragma once
#include <string>

#include "config/vendor_settings.h"

// The vendor file's reader (Win32 shell: the file access). The format and its parser
// are in config/block_config_parser.h.
namespace parv::config {

// The value of the first line of the file at `path` that defines `key`, or the empty
// string when the file is missing, cannot be read or defines no such key.
std::string ReadConfigValue(const std::string& path, const std::string& key);

// The settings of the vendor file "\Images\vendor.gif" as FindDataFile finds it (the
// defaults when it is missing or cannot be read). Programs read it once, at start-up.
VendorSettings ReadVendorSettings();

}  // namespace parv::config
