#include "downloads/download_rules.h"

#include "config/string_helpers.h"
#include "transfer/maker_host.h"

namespace parv::downloads {
namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

std::string LocalPathFromURL(std::string_view launcherFolder, std::string_view url) {
  const std::int32_t slash = config::InStrRevNoCase(0, url, "/");
  const std::string name = ReplaceAll(std::string(url.substr(static_cast<size_t>(slash))), "%20", " ");
  if (!IsPlainFileName(name)) return {};
  return ReplaceAll(std::string(launcherFolder) + "\\", "%20", " ") + name;
}

std::string InstallerFileName(std::string_view gameName) {
  return ReplaceAll("Install-" + std::string(gameName), "Five Hundred", "500") + ".exe";
}

std::string InstallerURL(std::string_view makerHost, std::string_view installerFileName) {
  return transfer::MakerBaseUrl(makerHost) + "/anonftp/" + std::string(installerFileName);
}

std::string DownloadNotCompletedMessage(std::string_view name, std::string_view resultWord) {
  std::string_view suffix;
  if (resultWord == kResultFailure) suffix = " failed";
  if (resultWord == kResultCancelled) suffix = " cancelled";
  return "Download of " + std::string(name) + std::string(suffix) +
         ".  You can resume your download by selected the game from the Bundle Launcher's menu.";
}

std::string UnverifiedInstallerMessage(std::string_view gameName) {
  return "The installer for " + std::string(gameName) + " could not be verified and was not started.";
}

std::string QuotedProgramCommandLine(std::string_view path) {
  if (path.empty() || path.find('"') != std::string_view::npos) return {};
  std::string line(1, '"');
  line.append(path).push_back('"');
  return line;
}

std::string TrustedInstallerPublisher(std::string_view vendorValue) {
  return vendorValue.empty() ? std::string(kMakerPublisher) : std::string(vendorValue);
}

}  // namespace parv::downloads
