#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The portable rules of the download service: where a download goes, what an installer
// is called and where it lives, what the user is told, and how the installer is started.
namespace parv::downloads {

// Installers shorter than this are never started (a truncated or placeholder file).
inline constexpr std::int64_t kMinInstallerSize = 100000;

// Result words that the progress dialog leaves for the service.
inline constexpr std::string_view kResultSuccess = "success";
inline constexpr std::string_view kResultFailure = "failure";
inline constexpr std::string_view kResultCancelled = "cancelled";

// The local path of a download whose caller named none: the launcher's folder, "\" and the
// URL's last "/"-separated segment (the whole URL without "/"), with "%20" turned into spaces
// in the whole path. Empty when that name is not a plain file name: empty, or holding "\",
// "/", ":", "..", a character Windows forbids in names or a control character, since such a
// name could write outside the launcher's folder or into an alternate stream.
std::string LocalPathFromURL(std::string_view launcherFolder, std::string_view url);

// "Install-" + game + ".exe", with "Five Hundred" written "500".
std::string InstallerFileName(std::string_view gameName);

// The installer's address on the maker's web host ("host", "host:port" or "https://host[:port]").
std::string InstallerURL(std::string_view makerHost, std::string_view installerFileName);

// The message for a download that did not succeed, by the dialog's result word.
std::string DownloadNotCompletedMessage(std::string_view name, std::string_view resultWord);

// The message for a downloaded installer that is not started because its signature failed.
std::string UnverifiedInstallerMessage(std::string_view gameName);

// The command line that starts a program by its path alone: the path in double quotes, so a
// folder with spaces cannot be read as a shorter program plus arguments. Empty when the
// path itself holds a double quote (no Windows path does).
std::string QuotedProgramCommandLine(std::string_view path);

// The publisher whose signature the launcher trusts on installers: the vendor file's
// "InstallerPublisher" when it names one, otherwise the maker.
inline constexpr std::string_view kMakerPublisher = "Parvelle Games Ltd";
std::string TrustedInstallerPublisher(std::string_view vendorValue);

}  // namespace parv::downloads
