// What follows a game pick: the start, the pause, the Mahjongg watch, the tray icon's way
// back, and the closing sequence that ends the program.
#include <windows.h>

#include "launcher/bundle_choice.h"
#include "launcher/bundle_form.h"
#include "launcher/game_catalogue.h"
#include "launcher/game_search.h"
#include "launcher/game_start.h"
#include "launcher/pause.h"
#include "launcher/window_rules.h"
#include "platform/tray_icon.h"
#include "platform/window_search.h"
#include "runtime/application.h"
#include "runtime/pump.h"

namespace parv::launcher {

namespace {

constexpr UINT kTrayIconId = 0;
constexpr std::int16_t kCaseSensitive = -1;
// The program icon of the executable's resources (the crown).
constexpr int kProgramIconResource = 1;

// The grid index of the last game picked, as the settings store keeps text: a string value
// "Game" under ParvBundle\Last.
void RememberGame(int index) {
  HKEY key = nullptr;
  const std::string subkey = SettingsKey("ParvBundle", "Last");
  if (RegCreateKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  const std::string text = std::to_string(index);
  RegSetValueExA(key, "Game", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
  RegCloseKey(key);
}

bool IsMahjongg(const std::string& name) {
  return name == "Mahjongg";
}

}  // namespace

void frmBundle::GameClicked(int index) {
  if (index < 0 || index >= m_iBundleGameCount) return;
  const std::string name = m_strBundleGames[index];
  if (IsMahjongg(name)) {
    // While Mahjongg runs the caption carries no bundle letters; the watch puts them back.
    SetCaption(kLauncherCaption);
    platform::SetTrayTip(picTray.Handle(), Caption(), kTrayIconId);
    Refresh();
    Pause(kPauseStartsNow, 0.5f);
  }
  tmrReactivate.SetEnabled(false);
  RememberGame(index);
  StartGame(name);
  SetWindowState(runtime::WindowState::Minimized);
  ShowTrayIcon();
  Pause(kPauseStartsNow, 10);
  if (IsMahjongg(name)) WatchGame(name);
}

// The way back to a launcher hidden by a pick (for the games that are not watched): its
// icon in the notification area, kept until the launcher closes.
void frmBundle::ShowTrayIcon() {
  if (trayIconAdded_) return;
  HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kProgramIconResource));
  trayIconAdded_ = platform::AddTrayIcon(picTray.Handle(), Caption(), icon, kTrayIconId);
}

void frmBundle::WatchGame(const std::string& gameName) {
  tmrReactivate.SetTag(gameName);
  tmrReactivate.SetEnabled(true);
}

void frmBundle::WatchTick() {
  if (platform::FindWindowByTitle(GameWindowPattern(tmrReactivate.Tag()), kCaseSensitive)) return;
  SetWindowState(runtime::WindowState::Normal);
  if (m_flgTessel && !EndsWith(Caption(), m_strBundleLetters)) {
    SetCaption(AppendToCaption(Caption(), m_strBundleLetters));
    platform::SetTrayTip(picTray.Handle(), Caption(), kTrayIconId);
    Refresh();
  }
  Show();
  tmrReactivate.SetEnabled(false);
}

void frmBundle::TrayCallback(int code) {
  if (code != kTrayLeftButtonUp) return;
  if (GetWindowState() == runtime::WindowState::Minimized) {
    Show();
    runtime::DispatchPendingEvents();
    SetWindowState(runtime::WindowState::Normal);
    runtime::DispatchPendingEvents();
    Show();
  }
  Show();
}

void frmBundle::CloseBundleGames() {
  for (int k = 0; k < m_iBundleGameCount; ++k) {
    const std::string pattern = GameWindowPattern(GameTitleName(m_strBundleGames[k]));
    HWND game = platform::FindWindowByTitle(pattern, kCaseSensitive);
    if (!game) continue;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(game, WM_CLOSE, 0, 0, SMTO_NORMAL, 1000, &ignored);
  }
}

void frmBundle::CloseLauncher() {
  if (m_flgLauncherRequired) CloseBundleGames();
  platform::DeleteTrayIcon(picTray.Handle(), kTrayIconId);
  // Lets what other windows still have pending run before they are closed.
  for (int pass = 0; pass < 101; ++pass) runtime::DispatchPendingEvents();
  const std::vector<runtime::Form*> loaded = runtime::LoadedForms();
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    runtime::Form* form = *it;
    if (form != this && runtime::IsFormLoaded(*form) && form->Caption() != Caption()) form->Unload();
  }
  Hide();
  if (m_flgLauncherRequired) CloseBundleGames();
  runtime::EndProgram(0);
}

}  // namespace parv::launcher
