// The launcher window's keys and the keyboard focus of its grid: Escape closes, the
// navigation keys move the focus ring, Enter and Space start the focused game as a click
// does, and a game's first letter starts it.
#include "launcher/bundle_form.h"
#include "launcher/game_search.h"
#include "launcher/grid_focus.h"
#include "launcher/pick_rules.h"
#include "launcher/window_rules.h"
#include "platform/registry.h"

namespace parv::launcher {

namespace {

// The system's "underline access keys and show focus cues" setting (off by default).
bool SystemAlwaysShowsFocusCues() {
  BOOL always = FALSE;
  return SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &always, 0) && always;
}

}  // namespace

void frmBundle::SetUpGridFocus(const std::vector<PixelRect>& tiles, const FocusRingMetrics& ring) {
  ringMetrics_ = ring;
  gridFocus_ = GridFocus(tiles);
  focusCuesShown_ = SystemAlwaysShowsFocusCues();
  shpFocusRing.SetThickness(ring.thickness);
  PlaceFocusRing();
}

void frmBundle::FocusGame(int index) {
  gridFocus_.Focus(index);
  PlaceFocusRing();
}

// The last game played, when it is one of the games shown; otherwise the first.
void frmBundle::FocusRememberedGame() {
  const std::string remembered = platform::ReadRegistryString(
      HKEY_CURRENT_USER, SettingsKey(kLastGameApplication, kLastGameSection), kLastGameSetting);
  FocusGame(RememberedGameIndex(remembered, m_iBundleGameCount).value_or(0));
}

void frmBundle::ShowFocusCues() {
  focusCuesShown_ = true;
  PlaceFocusRing();
}

// The one place where the ring follows the focus, and screen readers hear of it when it moves.
void frmBundle::PlaceFocusRing() {
  const int index = gridFocus_.Index();
  const bool shown = focusCuesShown_ && index >= 0;
  if (shown) {
    const PixelRect bounds = FocusRingBounds(gridFocus_.Tiles()[index], ringMetrics_);
    shpFocusRing.Move(bounds.left, bounds.top, bounds.width, bounds.height);
  }
  shpFocusRing.SetVisible(shown);
  const runtime::Control* focused = index >= 0 ? imgGames[index].get() : nullptr;
  if (focused != AccessibleFocus()) AnnounceFocus(focused);
}

void frmBundle::KeyPressed(int keyCode, int shift) {
  if (keyCode == VK_ESCAPE) {
    Unload();
    return;
  }
  if (const std::optional<FocusMove> move = FocusMoveForKey(keyCode, shift)) {
    gridFocus_.Move(*move);
    ShowFocusCues();
    return;
  }
  if (IsStartKey(keyCode, shift)) {
    if (gridFocus_.Index() >= 0) GameClicked(gridFocus_.Index());
    return;
  }
  const std::vector<std::string> shown(m_strBundleGames.begin(),
                                       m_strBundleGames.begin() + m_iBundleGameCount);
  for (const int index : GamesForKey(shown, keyCode)) GameClicked(index);
}

}  // namespace parv::launcher
