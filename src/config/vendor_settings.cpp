/*
 * Reads the two vendor keys in a single pass. The same bytes go to one ConfigValueParser per key,
 * and Finish turns their values into VendorSettings, keeping the default host when the read one is
 * unusable.
 */
#include "config/vendor_settings.h"

#include <algorithm>

#include "config/string_helpers.h"

namespace parv::config {

namespace {

bool IsUsableDownloadHost(std::string_view value) {
  const auto control = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  };
  return !value.empty() && std::none_of(value.begin(), value.end(), control);
}

}  // namespace

VendorSettingsParser::VendorSettingsParser()
    : bundleLetters_("TesselBundleLetters"), downloadHost_("DownloadHost") {}

bool VendorSettingsParser::Feed(std::string_view bytes) {
  // A parser that has decided is not fed again. Feed returns true only when both have decided, so
  // reading can stop.
  if (!lettersDecided_) lettersDecided_ = bundleLetters_.Feed(bytes);
  if (!hostDecided_) hostDecided_ = downloadHost_.Feed(bytes);
  return lettersDecided_ && hostDecided_;
}

VendorSettings VendorSettingsParser::Finish() {
  VendorSettings settings;
  settings.bundleLetters = ToUpperAscii(bundleLetters_.Finish());
  std::string host = downloadHost_.Finish();
  if (IsUsableDownloadHost(host)) settings.downloadHost = std::move(host);
  return settings;
}

}  // namespace parv::config
