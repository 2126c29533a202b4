// What follows a game pick: the start (or the game's open window brought to the front),
// the pause, the Mahjongg watch, and the closing sequence that ends the program.
#include <windows.h>

#include "launcher/bundle_choice.h"
#include "launcher/bundle_form.h"
#include "launcher/game_catalogue.h"
#include "launcher/game_search.h"
#include "launcher/game_start.h"
#include "launcher/pause.h"
#include "launcher/pick_rules.h"
#include "launcher/window_rules.h"
#include "platform/tray_icon.h"
#include "platform/window_search.h"
#include "runtime/application.h"
#include "runtime/handles.h"
#include "runtime/pump.h"

namespace parv::launcher {

namespace {

constexpr std::int16_t kCaseSensitive = -1;

// The grid index of the last game picked, as the settings store keeps text: a string value.
void RememberGame(int index) {
  runtime::RegistryKey key;
  const std::string subkey = SettingsKey(kLastGameApplication, kLastGameSection);
  if (RegCreateKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Put(),
                      nullptr) != ERROR_SUCCESS)
    return;
  const std::string text = std::to_string(index);
  RegSetValueExA(key.Get(), kLastGameSetting, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
}

bool IsMahjongg(const std::string& name) {
  return name == "Mahjongg";
}

// Restored when minimized (or hidden), then made the foreground window: the launcher is
// the foreground window while it handles a pick, so the system lets it hand that on.
void BringToFront(HWND window) {
  if (IsIconic(window) || !IsWindowVisible(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
}

}  // namespace

// The game's window: the first top-level window whose title begins with "Parvelle " and the
// game's title word, hidden ones too.
HWND frmBundle::GameWindow(const std::string& gameName) {
  return platform::FindWindowByTitle(GameWindowPattern(GameTitleName(gameName)), kCaseSensitive);
}

StartOutcome frmBundle::StartOrBringToFront(const std::string& name) {
  if (HWND open = GameWindow(name)) {
    BringToFront(open);
    return StartOutcome::kAlreadyRunning;
  }
  return StartGame(name);
}

void frmBundle::GameClicked(int index) {
  if (index < 0 || index >= m_iBundleGameCount) return;
  FocusGame(index);
  const std::string name = m_strBundleGames[index];
  const std::string captionBefore = Caption();
  if (IsMahjongg(name)) {
    // While Mahjongg runs the caption carries no bundle letters; the watch puts them back.
    SetCaption(kLauncherCaption);
    UpdateTrayTip();
    Refresh();
    Pause(kPauseStartsNow, 0.5f);
  }
  tmrReactivate.SetEnabled(false);
  const StartOutcome outcome = StartOrBringToFront(name);
  const PickFollowUp next = FollowUpOfPick(outcome, IsMahjongg(name));
  if (!next.stepAside) {
    // The user has been told why the game did not start; the launcher stays as it was.
    SetCaption(captionBefore);
    UpdateTrayTip();
    return;
  }
  if (next.remember) RememberGame(index);
  if (next.running) runningGame_ = name;
  SetWindowState(runtime::WindowState::Minimized);
  ShowTrayIcon();
  UpdateTrayTip();
  Pause(kPauseStartsNow, 10);
  if (next.watch) WatchGame(name);
}

void frmBundle::WatchGame(const std::string& gameName) {
  tmrReactivate.SetTag(gameName);
  tmrReactivate.SetEnabled(true);
}

void frmBundle::WatchTick() {
  if (platform::FindWindowByTitle(GameWindowPattern(tmrReactivate.Tag()), kCaseSensitive)) return;
  runningGame_.clear();
  SetWindowState(runtime::WindowState::Normal);
  if (m_flgTessel && !EndsWith(Caption(), m_strBundleLetters)) {
    SetCaption(AppendToCaption(Caption(), m_strBundleLetters));
    Refresh();
  }
  UpdateTrayTip();
  Show();
  tmrReactivate.SetEnabled(false);
}

// Each shown game's first window is asked to close and given a second to answer; with a
// deadline (a tick count) no request is sent past it and no wait runs beyond it.
void frmBundle::CloseBundleGames(std::optional<std::uint32_t> deadline) {
  for (int k = 0; k < m_iBundleGameCount; ++k) {
    std::optional<std::int64_t> left;
    if (deadline) left = static_cast<std::int32_t>(*deadline - GetTickCount());
    const std::uint32_t wait = GameCloseWait(left);
    if (wait == 0) return;
    HWND game = GameWindow(m_strBundleGames[k]);
    if (!game) continue;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(game, WM_CLOSE, 0, 0, SMTO_NORMAL, wait, &ignored);
  }
}

void frmBundle::CloseLauncher(runtime::UnloadMode mode) {
  std::optional<std::uint32_t> deadline;
  if (mode == runtime::UnloadMode::WindowsSession) deadline = GetTickCount() + kSessionEndCloseBudgetMs;
  if (m_flgLauncherRequired) CloseBundleGames(deadline);
  RemoveTrayIcon();
  // Lets what other windows still have pending run before they are closed.
  for (int pass = 0; pass < 101; ++pass) runtime::DispatchPendingEvents();
  const std::vector<runtime::Form*> loaded = runtime::LoadedForms();
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    runtime::Form* form = *it;
    if (form != this && runtime::IsFormLoaded(*form) && form->Caption() != Caption()) form->Unload();
  }
  Hide();
  if (m_flgLauncherRequired) CloseBundleGames(deadline);
  runtime::EndProgram(0);
}

}  // namespace parv::launcher
