#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "transfer/transfer_result.h"

// The portable rules of the download service: where a download goes, what an installer
// is called and where it lives, and what the user is told when a download or an installer
// does not get through.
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

// Why a transfer did not complete, in the user's words; empty for a cancel, a success or a
// reason that has nothing to add.
std::string TransferReasonText(const transfer::TransferResult& result);

// The message for a download that did not succeed: the one above, then the reason (if any)
// after an empty line.
std::string DownloadFailureMessage(std::string_view name, std::string_view resultWord,
                                   const transfer::TransferResult& result);

// A size as a file manager shows it: "512 bytes", "1.14 MB", "23.4 GB" (three significant
// digits, cut off, never rounded up; 1024 per step).
std::string ByteSizeText(std::int64_t bytes);

// How the last step of an installer download ended.
enum class InstallerStart {
  kTooShort,      // shorter than kMinInstallerSize (or unreadable): not started, nothing said
  kNoTrustedKey,  // the machine trusts no installer key: not started
  kNotVerified,   // the signature, its key or its publisher failed: not started
  kStarted,
  kStartFailed,  // verified, but the system could not start it (systemError says why)
};

// The system's error for a start the user declined at the elevation prompt.
inline constexpr unsigned long kErrorCancelled = 1223;

// What the user is told after the last step; empty when nothing is said.
std::string InstallerStartMessage(std::string_view gameName, InstallerStart outcome,
                                  unsigned long systemError);

// A file that failed its check is set aside under this suffix, so the next offer fetches
// the installer afresh instead of continuing a file the server counts as complete.
inline constexpr std::string_view kUnverifiedSuffix = ".unverified";
bool SetsInstallerAside(InstallerStart outcome);

// The message for a downloaded installer that is not started because its signature failed.
std::string UnverifiedInstallerMessage(std::string_view gameName);

}  // namespace parv::downloads
