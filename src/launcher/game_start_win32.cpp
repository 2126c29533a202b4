#include <windows.h>

#include "launcher/game_start.h"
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

InstallerDownload& InstallerDownloadSlot() {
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

bool StartGame(const std::string& gameName) {
  const bool tessel = BundleForm().m_flgTessel;
  const GameStart start = FindGameToStart(gameName, tessel, RealGameFiles());
  if (!start.folder.empty()) {
    const std::string program = start.folder + "\\" + start.exe;
    // The shell's answer is not looked at: a failed start counts as started.
    ShellExecuteA(GetDesktopWindow(), "Open", program.c_str(), nullptr, start.folder.c_str(), SW_SHOWNORMAL);
    return true;
  }
  if (tessel) return false;
  const std::string n = NormaliseGameName(gameName);
  const std::string offer =
      "Would you like me to download Parvelle " + n + " Quellin and run its installer for you?";
  if (runtime::MsgBox(offer, MB_YESNO) != IDYES) return false;
  if (const InstallerDownload& download = InstallerDownloadSlot()) download(n);
  return false;
}

}  // namespace parv::launcher
