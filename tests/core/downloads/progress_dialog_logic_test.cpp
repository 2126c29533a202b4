/*
 * Checks the DPI-free logic of the progress dialog. LayoutDialog and DownloadingLayout place each
 * element from DialogMetrics, and ProgressBarWidth reads a percentage caption. KeyUpAction picks
 * the action for a key release, NextFocusedButton moves the focus cue on Tab, and
 * DownloadResultWord picks the word to report. Each is called directly with sample values and its
 * result compared with worked numbers.
 */
#include <gtest/gtest.h>

#include "downloads/progress_dialog_logic.h"

namespace {

using namespace parv::downloads;

// Frame widths and button sizes all differ. If the left frame were used for the right one, or one
// button's size for the other's, the expected numbers would change.
DialogMetrics SampleMetrics(int messageHeight) {
  DialogMetrics m;
  m.surfaceWidth = 323;
  m.leftFrameWidth = 12;
  m.rightFrameWidth = 14;
  m.bottomFrameHeight = 11;
  m.letterHeight = 16;
  m.messageHeight = messageHeight;
  m.trough = {260, 20};
  m.okButton = {70, 25};
  m.cancelButton = {80, 26};
  return m;
}

TEST(LayoutDialog, PlacesEveryElementFromTheFrameAndTheMessage) {
  // With a 28-pixel message, the trough top is 45 + 28 + 16 + 4 = 93 and the trough left is (323 -
  // 260) / 2 = 31 by integer division. OK's left is 30 and Cancel's left is 209.
  const DialogLayout d = LayoutDialog(SampleMetrics(28), false);
  EXPECT_EQ(d.trough.top, 45 + 28 + 16 + 4);
  EXPECT_EQ(d.trough.left, (323 - 260) / 2);
  EXPECT_EQ(d.okButton.left, 12 + 18);
  EXPECT_EQ(d.cancelButton.left, 323 - 80 - 14 - 20);
  EXPECT_EQ(d.okButton.top, d.trough.top);
  EXPECT_EQ(d.cancelButton.top, d.okButton.top);
  EXPECT_EQ(d.message.left, 13);
  EXPECT_EQ(d.message.top, 45);
  // The message is 4 pixels wider than the space between the frames: 323 - 14 - 12 + 4 = 301.
  EXPECT_EQ(d.messageWidth, 323 - 14 - 12 + 4);
  EXPECT_EQ(d.percentage.left, d.trough.left);
  // The percentage sits one letter height above the trough and is as wide as the trough.
  EXPECT_EQ(d.percentage.top, d.trough.top - 16);
  EXPECT_EQ(d.percentageWidth, 260);
  // The form height uses OK's height of 25, not Cancel's 26.
  EXPECT_EQ(d.formHeight, d.okButton.top + 25 + 11 + 8);
  // With the second argument true, the buttons drop below the trough by its height of 20; with
  // false, they are level with it.
  EXPECT_EQ(LayoutDialog(SampleMetrics(28), true).okButton.top, d.trough.top + 20);
}

TEST(DownloadingLayout, PutsTheBarInsideTheTroughAndTheButtonsBelowIt) {
  const DialogLayout d = DownloadingLayout(SampleMetrics(28));
  // The bar starts at the trough's left edge and 1 pixel below its top, and the buttons stand 8
  // pixels below the trough.
  EXPECT_EQ(d.bar.left, d.trough.left);
  EXPECT_EQ(d.bar.top, d.trough.top + 1);
  EXPECT_EQ(d.okButton.top, d.trough.top + 20 + 8);
  EXPECT_EQ(d.cancelButton.top, d.okButton.top);
  EXPECT_EQ(d.formHeight, d.okButton.top + 25 + 11 + 8);
}

TEST(DownloadingLayout, DetailsStandUnderTheTroughAndPushTheButtonsDown) {
  DialogMetrics m = SampleMetrics(28);
  const DialogLayout plain = DownloadingLayout(m);
  m.detailsHeight = 30;
  const DialogLayout d = DownloadingLayout(m);
  // Details start 4 pixels under the trough and line up with the message, and the buttons move to
  // 8 pixels under them. Nothing at or above the trough moves.
  EXPECT_EQ(d.details.top, d.trough.top + 20 + 4);
  EXPECT_EQ(d.details.left, d.message.left);
  EXPECT_EQ(d.detailsWidth, d.messageWidth);
  EXPECT_EQ(d.okButton.top, d.details.top + 30 + 8);
  EXPECT_EQ(d.cancelButton.top, d.okButton.top);
  EXPECT_EQ(d.formHeight, d.okButton.top + 25 + 11 + 8);
  EXPECT_EQ(d.trough.top, plain.trough.top) << "nothing above the bar moves";
  EXPECT_EQ(d.bar.top, plain.bar.top);
}

TEST(DownloadingLayout, ATallerMessageMovesEverythingBelowItDownAlike) {
  const DialogLayout one = DownloadingLayout(SampleMetrics(14));
  const DialogLayout two = DownloadingLayout(SampleMetrics(42));
  // A message 28 pixels taller moves the trough, the buttons and the form height down by the same
  // 28, while the message's own top stays put.
  EXPECT_EQ(two.trough.top - one.trough.top, 28);
  EXPECT_EQ(two.okButton.top - one.okButton.top, 28);
  EXPECT_EQ(two.formHeight - one.formHeight, 28);
  EXPECT_EQ(two.message.top, one.message.top);
}

TEST(ProgressBarWidth, ScalesTheLeadingNumberTo248PixelsAtFull) {
  struct Case {
    const char* caption;
    int expected;
  };
  // The width is the leading number times 248 / 100, rounded. So 45 gives 111.6, which is 112; 1
  // gives 2.48, which is 2; 99 gives 245.52, which is 246; and 150 gives 372, with no cap at 100%.
  // A leading space or no digits gives 0, and the % sign is optional. The 20-digit number gives
  // 248000, the same as 100000 would.
  const Case cases[] = {
      {"0%", 0},
      {"45%", 112},
      {"100%", 248},
      {"150%", 372},
      {"", 0},
      {"%", 0},
      {"abc", 0},
      {"50", 124},
      {"1%", 2},
      {"12.5%", 31},
      {" 50%", 0},
      {"99%", 246},
      {"99999999999999999999%", 248000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(ProgressBarWidth(c.caption), c.expected);
  }
}

// In the short form, no action follows unless the key also went down at the dialog. Escape
// cancels, and Y and O choose OK even when OK is disabled. Enter and Space choose OK only when it
// is enabled. C and N cancel unless the lists are visible, and key codes are upper case, so 'c'
// does nothing.
TEST(KeyUpAction, FollowsTheKeyTableInOrder) {
  struct Case {
    int key;
    bool wentDown;
    bool okEnabled;
    bool listsVisible;
    KeyAction expected;
  };
  const Case cases[] = {
      {kKeyEscape, true, false, false, KeyAction::kCancel},
      {kKeyEscape, false, false, false, KeyAction::kNone},
      {'Y', true, false, false, KeyAction::kOk},
      {'O', true, false, false, KeyAction::kOk},
      {'Y', false, true, false, KeyAction::kNone},
      {kKeyEnter, true, false, false, KeyAction::kNone},
      {kKeySpace, true, false, false, KeyAction::kNone},
      {kKeyEnter, true, true, false, KeyAction::kOk},
      {kKeySpace, true, true, false, KeyAction::kOk},
      {'C', true, false, false, KeyAction::kCancel},
      {'N', true, false, false, KeyAction::kCancel},
      {'C', true, false, true, KeyAction::kNone},
      {'N', true, false, true, KeyAction::kNone},
      {'X', true, true, false, KeyAction::kNone},
      {'c', true, false, false, KeyAction::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " down " << c.wentDown << " ok " << c.okEnabled
                                    << " lists " << c.listsVisible);
    EXPECT_EQ(KeyUpAction(c.key, c.wentDown, c.okEnabled, c.listsVisible), c.expected);
  }
}

// In the long form, Enter and Space press the button that has the focus cue, but only if that
// button is enabled. Focus on a disabled Cancel does not fall through to OK, and no cue means no
// action.
TEST(KeyUpAction, EnterAndSpacePressTheButtonWithTheFocusCue) {
  struct Case {
    int key;
    DialogButton focused;
    bool okEnabled;
    bool cancelEnabled;
    KeyAction expected;
  };
  const Case cases[] = {
      {kKeyEnter, DialogButton::kCancel, false, true, KeyAction::kCancel},
      {kKeySpace, DialogButton::kCancel, false, true, KeyAction::kCancel},
      {kKeyEnter, DialogButton::kCancel, true, false, KeyAction::kNone},
      {kKeyEnter, DialogButton::kOk, true, true, KeyAction::kOk},
      {kKeyEnter, DialogButton::kOk, false, true, KeyAction::kNone},
      {kKeyEnter, DialogButton::kNone, false, true, KeyAction::kNone},
      // The rest of the table does not look at the cue.
      {'Y', DialogButton::kCancel, false, true, KeyAction::kOk},
      {kKeyEscape, DialogButton::kOk, true, true, KeyAction::kCancel},
      {'N', DialogButton::kOk, true, true, KeyAction::kCancel},
      {kKeyTab, DialogButton::kOk, true, true, KeyAction::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " focused " << static_cast<int>(c.focused));
    EXPECT_EQ(KeyUpAction(c.key, true, c.okEnabled, false, c.focused, c.cancelEnabled), c.expected);
  }
  EXPECT_EQ(KeyUpAction(kKeyEnter, false, true, false, DialogButton::kCancel, true), KeyAction::kNone)
      << "no key went down at the dialog";
}

// Tab goes from OK to Cancel and back. From no cue it goes to OK when OK is enabled, else to
// Cancel. With one button enabled it lands on that one, and with none it clears the cue.
TEST(NextFocusedButton, TabGoesBetweenTheEnabledButtons) {
  struct Case {
    DialogButton current;
    bool okEnabled;
    bool cancelEnabled;
    DialogButton expected;
  };
  const Case cases[] = {
      {DialogButton::kNone, true, true, DialogButton::kOk},
      {DialogButton::kOk, true, true, DialogButton::kCancel},
      {DialogButton::kCancel, true, true, DialogButton::kOk},
      // During a transfer OK is disabled: the cue goes to Cancel and stays there.
      {DialogButton::kNone, false, true, DialogButton::kCancel},
      {DialogButton::kCancel, false, true, DialogButton::kCancel},
      {DialogButton::kOk, false, true, DialogButton::kCancel},
      {DialogButton::kCancel, true, false, DialogButton::kOk},
      {DialogButton::kOk, false, false, DialogButton::kNone},
      {DialogButton::kNone, false, false, DialogButton::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(c.current) << " ok " << c.okEnabled
                                    << " cancel " << c.cancelEnabled);
    EXPECT_EQ(NextFocusedButton(c.current, c.okEnabled, c.cancelEnabled), c.expected);
  }
}

// A complete file reports success whatever the reason. Otherwise "cancelled" is kept, and an empty
// reason or "failure" gives "failure".
TEST(DownloadResultWord, ACompleteFileWinsAndACancelIsKept) {
  EXPECT_EQ(DownloadResultWord(true, ""), "success");
  EXPECT_EQ(DownloadResultWord(true, "cancelled"), "success");
  EXPECT_EQ(DownloadResultWord(false, "cancelled"), "cancelled");
  EXPECT_EQ(DownloadResultWord(false, ""), "failure");
  EXPECT_EQ(DownloadResultWord(false, "failure"), "failure");
}

}  // namespace
