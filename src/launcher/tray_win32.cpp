// The launcher's icon in the notification area: the way back to a launcher hidden by a
// pick, its menu, and a tip that names the game running.
#include <windows.h>

#include "launcher/bundle_form.h"
#include "launcher/game_catalogue.h"
#include "launcher/tray_rules.h"
#include "launcher/window_rules.h"
#include "platform/tray_icon.h"
#include "runtime/pump.h"

namespace parv::launcher {

namespace {

constexpr UINT kTrayIconId = 0;
// The program icon of the executable's resources (the crown).
constexpr int kProgramIconResource = 1;

}  // namespace

// Added at the first pick and kept until the launcher closes.
void frmBundle::ShowTrayIcon() {
  if (trayIconAdded_) return;
  HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kProgramIconResource));
  trayIconAdded_ =
      platform::AddTrayIcon(picTray.Handle(), TrayTipText(Caption(), runningGame_), icon, kTrayIconId);
}

// The tip is the caption, naming the game while its window is open.
void frmBundle::UpdateTrayTip() {
  platform::SetTrayTip(picTray.Handle(), TrayTipText(Caption(), runningGame_), kTrayIconId);
}

// The launcher does not watch every game: whether the game named by the tip still runs is
// looked at when the pointer comes over the icon, before the tip shows. A pick pauses ten
// seconds before it handles anything, so a game that is still opening is not missed.
void frmBundle::ForgetGoneGame() {
  if (runningGame_.empty() || GameWindow(runningGame_)) return;
  runningGame_.clear();
  UpdateTrayTip();
}

void frmBundle::RemoveTrayIcon() {
  platform::DeleteTrayIcon(picTray.Handle(), kTrayIconId);
}

void frmBundle::TrayCallback(int code) {
  switch (code) {
    case kTrayMouseMove:
      ForgetGoneGame();
      break;
    case kTrayLeftButtonUp:
      RestoreFromTray();
      break;
    case kTrayRightButtonUp:
      ShowTrayMenu();
      break;
    default:
      break;
  }
}

void frmBundle::RestoreFromTray() {
  if (GetWindowState() == runtime::WindowState::Minimized) {
    Show();
    runtime::DispatchPendingEvents();
    SetWindowState(runtime::WindowState::Normal);
    runtime::DispatchPendingEvents();
    Show();
  }
  Show();
}

void frmBundle::ShowTrayMenu() {
  const std::vector<std::string> games(m_strBundleGames.begin(),
                                       m_strBundleGames.begin() + m_iBundleGameCount);
  const TrayChoice choice =
      DecodeTrayCommand(platform::ShowTrayMenu(picTray.Handle(), TrayMenuItems(games)), m_iBundleGameCount);
  switch (choice.kind) {
    case TrayChoiceKind::kShow:
      RestoreFromTray();
      break;
    case TrayChoiceKind::kGame:
      GameClicked(choice.gameIndex);
      break;
    case TrayChoiceKind::kExit:
      Unload();
      break;
    case TrayChoiceKind::kNothing:
      break;
  }
}

}  // namespace parv::launcher
