/*
 * Connects the game search to the real machine. GameFiles is filled from the launcher folder, file
 * checks and the HKEY_CURRENT_USER settings store, and the edition comes from the launcher
 * window's m_flgTessel. StartGame opens the found program through the shell and reports a failure
 * in a message box. When there is no program, a standard edition asks the user, then calls
 * whatever download service was set through SetInstallerDownload.
 */
#include "launcher/game_start.h"

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include "config/file_system.h"
#include "launcher/bundle_form.h"
#include "launcher/game_catalogue.h"
#include "launcher/game_search.h"
#include "platform/registry.h"
#include "runtime/message_box.h"

namespace parv::launcher {

namespace {

// ShellExecute's results up to this one are errors.
constexpr INT_PTR kLastShellError = 32;

std::string SystemErrorText(DWORD error) {
  char text[512] = {};
  // If FormatMessageA fails it returns 0, giving an empty text; the returned length excludes the
  // terminating null.
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                      error, 0, text, sizeof text, nullptr);
  return std::string(text, length);
}

InstallerDownload& InstallerDownloadSlot() {
  // This stays empty until SetInstallerDownload is called; the function-local static is created on
  // first use.
  static InstallerDownload download;
  return download;
}

GameFiles RealGameFiles() {
  return {config::LauncherFolder(), [](const std::string& path) { return config::FileExists(path); },
          [](const std::string& application) {
            return platform::ReadRegistryString(HKEY_CURRENT_USER, SettingsKey(application), "InstallPath");
          }};
}

}  // namespace

void SetInstallerDownload(InstallerDownload download) {
  InstallerDownloadSlot() = std::move(download);
}

bool IsGameInstalled(const std::string& gameName) {
  return parv::launcher::IsGameInstalled(gameName, BundleForm().m_flgTessel, RealGameFiles());
}

StartOutcome StartGame(const std::string& gameName) {
  const bool tessel = BundleForm().m_flgTessel;
  const GameStart start = FindGameToStart(gameName, tessel, RealGameFiles());
  if (!start.folder.empty()) {
    const std::string program = start.folder + "\\" + start.exe;
    // The error is cleared first so that GetLastError after the call reflects this ShellExecute
    // only, not an earlier failure.
    SetLastError(ERROR_SUCCESS);
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteA(
        GetDesktopWindow(), "Open", program.c_str(), nullptr, start.folder.c_str(), SW_SHOWNORMAL));
    if (result > kLastShellError) return StartOutcome::kStarted;
    const std::optional<std::uint32_t> error = StartErrorCode(result, GetLastError());
    const std::string systemText = error ? SystemErrorText(*error) : std::string();
    // When StartErrorCode yields no system code, the raw ShellExecute result is the number the
    // reason shows.
    const std::string reason =
        StartFailureReason(systemText, program, error.value_or(static_cast<std::uint32_t>(result)));
    runtime::MsgBox(StartFailureMessage(gameName, reason), MB_OK | MB_ICONEXCLAMATION);
    return StartOutcome::kFailed;
  }
  // A Tessel edition never offers a download. Neither the answer nor the download changes the
  // outcome: every path past a missing program returns kNotInstalled.
  if (tessel) return StartOutcome::kNotInstalled;
  const std::string n = NormaliseGameName(gameName);
  const std::string offer =
      "Would you like me to download Parvelle " + n + " Quellin and run its installer for you?";
  if (runtime::MsgBox(offer, MB_YESNO) != IDYES) return StartOutcome::kNotInstalled;
  // An accepted offer does nothing until a service is set. The service receives the normalised
  // name, so "Five Hundred" arrives as "500".
  if (const InstallerDownload& download = InstallerDownloadSlot()) download(n);
  return StartOutcome::kNotInstalled;
}

}  // namespace parv::launcher
