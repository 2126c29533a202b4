#pragma once
#include <cstdint>
#include <string_view>

#include "skin/dpi_scale.h"

// The arithmetic and decisions of the skinned progress dialog, kept apart from its
// windows so they can be checked without a display. All sizes are pixels of the dialog's
// DPI: the fixed distances of the design (96 DPI) are scaled by its one factor.
namespace parv::downloads {

struct Size {
  int width = 0;
  int height = 0;
};

// What the layout reads: the surface width W, the frame pieces L, R and B, the height X
// of "X" in the form's own font, the message label's height, and the picture sizes.
struct DialogMetrics {
  skin::DpiScale scale;  // the dialog's DPI
  int surfaceWidth = 0;
  int leftFrameWidth = 0;
  int rightFrameWidth = 0;
  int bottomFrameHeight = 0;
  int letterHeight = 0;
  int messageHeight = 0;
  Size trough;
  Size okButton;
  Size cancelButton;
  // Height of the details under the bar while a download runs (0: no details line).
  int detailsHeight = 0;
};

struct Point {
  int left = 0;
  int top = 0;
};

struct DialogLayout {
  Point message;
  int messageWidth = 0;
  Point trough;
  Point bar;
  Point percentage;
  int percentageWidth = 0;
  Point details;
  int detailsWidth = 0;
  Point okButton;
  Point cancelButton;
  int formHeight = 0;
};

// The plain layout: the buttons sit on the trough when it shows, else where it would be.
DialogLayout LayoutDialog(const DialogMetrics& m, bool troughVisible);

// The layout while a download runs: the trough shows, the bar lies 1 pixel inside its top
// and the buttons move 8 pixels below it, or below the details when there are any (they
// stand 4 pixels under the trough, as wide as the message).
DialogLayout DownloadingLayout(const DialogMetrics& m);

// Width of the filled bar for a percentage caption such as "45%": its leading decimal
// number / 100 x 248 (the full bar at 96 DPI, scaled), rounded to whole pixels; 0 without
// a leading number. A caption above 100 % gives a wider bar; the number is capped so that
// no width overflows.
inline constexpr int kFullBarWidth = 248;
int ProgressBarWidth(std::string_view caption, const skin::DpiScale& scale = skin::DpiScale());

// The leading decimal number of a percentage caption ("45%" -> 45, "12.5%" -> 12.5), 0 when
// it starts with anything else; capped at 100000 so a hostile caption cannot overflow.
double LeadingPercent(std::string_view caption);

// The dialog's answer to a released key.
enum class KeyAction { kNone, kOk, kCancel };

inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;

// The button that shows the keyboard's focus cue; kNone until Tab is first pressed.
enum class DialogButton { kNone, kOk, kCancel };

// Tab and Shift+Tab move the cue to the other button (with two buttons both directions reach
// the same one), starting on OK, skipping a disabled one (so during a transfer it stays on
// Cancel); kNone when neither is enabled.
DialogButton NextFocusedButton(DialogButton current, bool okEnabled, bool cancelEnabled);

// A released key acts only after a key went down at the dialog since it became active.
// Esc cancels; "Y"/"O" are OK even while OK is disabled; Enter/space are OK only while it
// is enabled; "C"/"N" cancel unless one of the (here always hidden) lists shows. Once Tab has
// put the cue on a button, Enter/space press that button instead (Cancel while enabled; OK as
// above).
KeyAction KeyUpAction(int keyCode, bool keyWentDown, bool okEnabled, bool listsVisible,
                      DialogButton focused = DialogButton::kNone, bool cancelEnabled = true);

// The result word after a transfer: success when the file counts as complete, otherwise a
// cancel stays a cancel and anything else becomes a failure.
std::string_view DownloadResultWord(bool fileComplete, std::string_view resultSoFar);

}  // namespace parv::downloads
