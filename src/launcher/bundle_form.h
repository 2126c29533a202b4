#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "launcher/grid_focus.h"
#include "launcher/pick_rules.h"
#include "launcher/window_rules.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime/hidden_window.h"
#include "runtime/timer.h"

// frmBundle: the launcher window and the program's start window. Its Load event is the
// whole start-up (startup_win32.cpp); the layout, painting and input are in
// bundle_form_win32.cpp; the keys and the grid's keyboard focus in launcher_keys_win32.cpp; the pick,
// the watch and the closing in pick_win32.cpp; the tray icon in tray_win32.cpp.
namespace parv::launcher {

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
  // Around the game picture that has the keyboard focus, once the keyboard is used.
  runtime::FocusRing shpFocusRing;
  // Owner of the tray icon: a hidden window that receives the icon's callback.
  runtime::HiddenWindow picTray;
  runtime::Timer tmrReactivate;

  // The vendor settings' bundle letters (upper-cased, "" when the vendor file has none),
  // which the program reads once at its start. Set before Load.
  void SetSoloLetter(std::string letters) { soloLetter_ = std::move(letters); }
  // Runs the start-up steps (the Load event's handler).
  void StartUp();
  // Sizes and places the window, the title and the game pictures.
  void LayoutLauncher();
  // A click on game picture `index`, or its key.
  void GameClicked(int index);
  // Watches for the game's window to go away, once a second.
  void WatchGame(const std::string& gameName);
  // The closing sequence (QueryUnload): never returns, the program ends in it. When the
  // session ends it keeps within the time Windows allows.
  [[noreturn]] void CloseLauncher(runtime::UnloadMode mode = runtime::UnloadMode::Code);

 private:
  void Activated();
  void PaintLauncher();
  void DpiChanged(const RECT& suggested);
  void KeyPressed(int keyCode, int shift);
  void Resized();
  static HWND GameWindow(const std::string& gameName);
  StartOutcome StartOrBringToFront(const std::string& name);
  void WatchTick();
  void TrayCallback(int code);
  void RestoreFromTray();
  void ShowTrayMenu();
  void UpdateTrayTip();
  void ForgetGoneGame();
  void CloseBundleGames(std::optional<std::uint32_t> deadline);
  void ShowTrayIcon();
  void RemoveTrayIcon();
  // The keyboard focus of the grid: set up after the layout, moved by keys and picks.
  void SetUpGridFocus(const std::vector<PixelRect>& tiles, const FocusRingMetrics& ring);
  void FocusGame(int index);
  void FocusRememberedGame();
  void ShowFocusCues();
  void PlaceFocusRing();

  std::string soloLetter_;
  bool titleLoaded_ = false;
  bool trayIconAdded_ = false;
  GridFocus gridFocus_;
  FocusRingMetrics ringMetrics_;
  // Focus cues show once the keyboard is used, or always when the system asks for that.
  bool focusCuesShown_ = false;
  // The game the last pick started or brought to the front, while its window is open.
  std::string runningGame_;
};

// The launcher window (created on first use). The download service shows its progress
// dialog over it.
frmBundle& BundleForm();

// For a start that shows the launcher window (not a test run or a direct start): starts
// decoding the skin's frame and the pictures of the nine games the launcher looks for, at the
// system's DPI, on a worker thread (PrefetchPictureFiles). Call before the first window.
void PrefetchLauncherPictures();

}  // namespace parv::launcher
