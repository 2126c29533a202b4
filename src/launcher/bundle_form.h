#pragma once
#include <array>
#include <memory>
#include <string>

#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime/hidden_window.h"
#include "runtime/timer.h"

// frmBundle: the launcher window and the program's start window. Its Load event is the
// whole start-up (startup_win32.cpp); the layout, painting and input are in
// bundle_form_win32.cpp; the pick, the watch, the tray and the closing in pick_win32.cpp.
namespace parv::launcher {

inline constexpr const char* kLauncherCaption = "Parvelle Bundle Launcher";
inline constexpr int kGameSlots = 9;

class frmBundle : public runtime::Form {
 public:
  frmBundle();

  // Launcher state, read by other modules through the launcher window.
  bool m_flgTessel = false;            // the launcher's folder holds Tessel or Ruvane games
  bool m_flgSoloGame = false;          // a one-game edition: the window never stays visible
  bool m_flgLauncherRequired = false;  // closing also closes the running games of the bundle
  std::string m_strBundleLetters;
  std::array<std::string, kGameSlots> m_strAllGames;
  std::array<std::string, kGameSlots> m_strBundleGames;
  int m_iBundleGameCount = 0;

  // Controls, bottom to top. picBundle covers the window and holds the others.
  runtime::PictureBox picBundle;
  runtime::PictureBox picTitle;      // hidden slot holding the title picture
  runtime::PictureBox picTitleMask;  // hidden slot holding its mask
  std::array<std::unique_ptr<runtime::Image>, kGameSlots> imgGames;
  // Owner of the tray icon: a hidden window that receives the icon's callback.
  runtime::HiddenWindow picTray;
  runtime::Timer tmrReactivate;

  // Runs the start-up steps (the Load event's handler).
  void StartUp();
  // Sizes and places the window, the title and the game pictures.
  void LayoutLauncher();
  // A click on game picture `index`, or its key.
  void GameClicked(int index);
  // Watches for the game's window to go away, once a second.
  void WatchGame(const std::string& gameName);
  // The closing sequence (QueryUnload): never returns, the program ends in it.
  [[noreturn]] void CloseLauncher();

 private:
  void Activated();
  void PaintLauncher();
  void DpiChanged(const RECT& suggested);
  void KeyPressed(int keyCode);
  void Resized();
  void WatchTick();
  void TrayCallback(int code);
  void CloseBundleGames();
  void ShowTrayIcon();

  bool titleLoaded_ = false;
  bool trayIconAdded_ = false;
};

// The launcher window (created on first use). The download service shows its progress
// dialog over it.
frmBundle& BundleForm();

}  // namespace parv::launcher
