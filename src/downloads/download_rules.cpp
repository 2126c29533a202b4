/*
 * Pure text rules of the download service: turning a URL into a local path under the launcher
 * folder, naming an installer and its address, and composing the user's messages.
 * DownloadFailureMessage combines DownloadNotCompletedMessage with TransferReasonText, and
 * InstallerStartMessage builds on UnverifiedInstallerMessage. ByteSizeText formats the sizes in
 * the full-disk reason. No routine keeps state, so calls may come in any order.
 */
#include "downloads/download_rules.h"

#include <iterator>

#include "config/string_helpers.h"
#include "transfer/maker_host.h"

namespace parv::downloads {
namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement is never scanned again. For "%20"
  // to " ", the next search starts one past the new space.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

bool IsPlainFileName(std::string_view name) {
  // ".." anywhere in the name is refused, not only as a whole segment.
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
  // InStrRevNoCase is 1-based, so a substring at that position starts just after the last "/".
  // With no "/" the position is 0 and the whole URL is the name.
  const std::string name = ReplaceAll(std::string(url.substr(static_cast<size_t>(slash))), "%20", " ");
  if (!IsPlainFileName(name)) return {};
  // The "%20" rule applies to the folder as well, so a folder name holding "%20" gets a space
  // there.
  return ReplaceAll(std::string(launcherFolder) + "\\", "%20", " ") + name;
}

std::string InstallerFileName(std::string_view gameName) {
  // Example: "Five Hundred Rummy" gives "Install-500 Rummy.exe".
  return ReplaceAll("Install-" + std::string(gameName), "Five Hundred", "500") + ".exe";
}

std::string InstallerURL(std::string_view makerHost, std::string_view installerFileName) {
  return transfer::MakerBaseUrl(makerHost) + "/anonftp/" + std::string(installerFileName);
}

std::string DownloadNotCompletedMessage(std::string_view name, std::string_view resultWord) {
  // Any other word, such as success, leaves the suffix empty, giving "Download of X." followed by
  // the resume hint.
  std::string_view suffix;
  if (resultWord == kResultFailure) suffix = " failed";
  if (resultWord == kResultCancelled) suffix = " cancelled";
  return "Download of " + std::string(name) + std::string(suffix) +
         ".  You can resume your download by selected the game from the Bundle Launcher's menu.";
}

std::string TransferReasonText(const transfer::TransferResult& result) {
  using transfer::TransferEnd;
  // The numeric code appears only in the HTTP status and FTP reply texts.
  const std::string code = std::to_string(result.code);
  switch (result.end) {
    case TransferEnd::kNone:
    case TransferEnd::kComplete:
    case TransferEnd::kCancelled:
      return {};
    case TransferEnd::kDiskFull:
      return "There is not enough free space on the disk: the download needs " +
             ByteSizeText(result.bytesNeeded) + ", and only " + ByteSizeText(result.bytesAvailable) +
             " are free.";
    case TransferEnd::kWebPage:
      return "A web page came back instead of the file: your network may need you to sign in first. Open any "
             "web page in your browser, sign in, and try again.";
    case TransferEnd::kHostNotFound:
    case TransferEnd::kConnectionRefused:
      return "The server could not be reached. Check your connection to the Internet and try again.";
    case TransferEnd::kNoReply:
      return "The server did not answer. Try again later.";
    case TransferEnd::kTimedOut:
      return "The server stopped responding. Try again later.";
    case TransferEnd::kFileMissing:
      return "The file is missing on the server.";
    case TransferEnd::kCutShort:
      return "The connection was cut before the file was complete.";
    case TransferEnd::kWriteFailed:
      return "The file could not be saved on this computer.";
    case TransferEnd::kHttpStatus:
      return "The server refused the download (HTTP status " + code + ").";
    case TransferEnd::kFtpReply:
      return "The server refused the download (FTP reply " + code + ").";
    case TransferEnd::kRangeMismatch:
      return "The server could not continue the earlier download.";
    case TransferEnd::kMalformedReply:
      return "The server's reply could not be understood.";
    case TransferEnd::kRedirectLimit:
      return "The server sent the download to an address that cannot be followed.";
    case TransferEnd::kInvalidUrl:
      return "The address of the download is not valid.";
    case TransferEnd::kBusy:
      return "Another download is still running.";
    case TransferEnd::kCertificateRefused:
      // Only this reason adds the transfer's own description of the result, in parentheses.
      return "The server's identity could not be verified, so nothing was downloaded (" +
             transfer::DescribeTransferResult(result) + ").";
    case TransferEnd::kTlsFailed:
      return "A secure connection to the server could not be made. Try again later.";
    case TransferEnd::kProxyRefused:
      return "Your network's proxy server refused the connection. Ask whoever runs your network.";
    case TransferEnd::kProxyAuthRequired:
      return "Your network's proxy server asks for a login, which the launcher cannot give. Ask whoever "
             "runs your network.";
  }
  // Reached only for a value outside the listed ends.
  return {};
}

std::string DownloadFailureMessage(std::string_view name, std::string_view resultWord,
                                   const transfer::TransferResult& result) {
  std::string message = DownloadNotCompletedMessage(name, resultWord);
  // A cancel is the user's own doing: whatever the transfer noticed on its way out is not news.
  if (resultWord == kResultCancelled) return message;
  const std::string reason = TransferReasonText(result);
  if (!reason.empty()) message += "\r\n\r\n" + reason;
  return message;
}

std::string ByteSizeText(std::int64_t bytes) {
  // Negative sizes print as "0 bytes".
  if (bytes < 1024) return std::to_string(bytes < 0 ? 0 : bytes) + " bytes";
  constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  std::int64_t unitSize = 1024;
  size_t unit = 0;
  // A step is taken once the count reaches 1000 of the current unit, not 1024, so the whole part
  // keeps at most three digits. Example: 1,024,000 bytes is exactly 1000 KB, so it moves up to MB
  // and prints as 0.97 MB.
  while (bytes / unitSize >= 1000 && unit + 1 < std::size(kUnits)) {
    unitSize *= 1024;
    ++unit;
  }
  // Hundredths, tenths or units, whichever keeps three digits; cut off like a file manager.
  // The product can pass 64 bits, so it is taken in 128.
  const std::int64_t whole = bytes / unitSize;
  // Example: 1,200,000 bytes is 1 MB with a remainder of 151,424. Two decimals give 151,424 * 100
  // / 1,048,576 = 14, so the result is "1.14 MB".
  const int decimals = whole < 10 ? 2 : whole < 100 ? 1 : 0;
  const int scale = decimals == 2 ? 100 : decimals == 1 ? 10 : 1;
  const auto fraction =
      static_cast<std::int64_t>(static_cast<unsigned __int128>(bytes % unitSize) * scale / unitSize);
  std::string text = std::to_string(whole);
  if (decimals > 0) {
    std::string digits = std::to_string(fraction);
    // Leading zeros fill the places: a fraction of 5 with two decimals prints as "05".
    digits.insert(0, static_cast<size_t>(decimals) - digits.size(), '0');
    text += "." + digits;
  }
  return text + " " + kUnits[unit];
}

std::string InstallerStartMessage(std::string_view gameName, InstallerStart outcome,
                                  unsigned long systemError) {
  const std::string game(gameName);
  switch (outcome) {
    // A file too short to be an installer and a successful start both give an empty message.
    case InstallerStart::kTooShort:
    case InstallerStart::kStarted:
      return {};
    case InstallerStart::kNoTrustedKey:
      // The missing-key case starts with the general unverified message and adds where the key is
      // configured.
      return UnverifiedInstallerMessage(gameName) +
             "\r\n\r\nNo installer signing key is trusted on this computer. An administrator can add the "
             "publisher's key to the policy value InstallerKeys under "
             "HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Parvelle\\Bundle.";
    case InstallerStart::kNotVerified:
      return UnverifiedInstallerMessage(gameName);
    case InstallerStart::kStartFailed:
      // Declining the elevation prompt is the user's answer, not a fault.
      return systemError == kErrorCancelled ? std::string()
                                            : "The installer for " + game + " could not be started.";
  }
  return {};
}

bool SetsInstallerAside(InstallerStart outcome) {
  // Only these two verification outcomes return true; a short file, a start and a failed start do
  // not.
  return outcome == InstallerStart::kNoTrustedKey || outcome == InstallerStart::kNotVerified;
}

std::string UnverifiedInstallerMessage(std::string_view gameName) {
  return "The installer for " + std::string(gameName) + " could not be verified and was not started.";
}

}  // namespace parv::downloads
