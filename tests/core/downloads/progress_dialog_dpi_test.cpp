/*
 * Checks that the dialog layout follows the DPI scale. LayoutDialog, DownloadingLayout and
 * ProgressBarWidth multiply their fixed design distances by a DpiScale and round. The sizes of
 * skin pieces and fonts are taken from DialogMetrics as measured.
 */
#include <gtest/gtest.h>

#include "downloads/progress_dialog_logic.h"

namespace {

using namespace parv::downloads;

// The shipped skin's pieces and fonts measured `factor` times their 96-DPI sizes, at `dpi`.
// The surface is one pixel wider than the design's 323, so that centring halves exactly.
DialogMetrics Metrics(int dpi, int factor) {
  DialogMetrics m;
  // The fixed gaps of the layout are multiplied by this scale; the measured sizes set below are
  // used as given.
  m.scale = parv::skin::DpiScale(dpi);
  m.surfaceWidth = 324 * factor;
  m.leftFrameWidth = 11 * factor;
  m.rightFrameWidth = 11 * factor;
  m.bottomFrameHeight = 11 * factor;
  m.letterHeight = 14 * factor;
  m.messageHeight = 28 * factor;
  m.trough = {252 * factor, 16 * factor};
  m.okButton = {90 * factor, 28 * factor};
  m.cancelButton = {90 * factor, 28 * factor};
  return m;
}

// Gathers fifteen placements in a fixed order, so one comparison covers a whole layout; the
// details area is not among them.
std::vector<int> Places(const DialogLayout& d) {
  return {d.message.left,  d.message.top,  d.messageWidth,      d.trough.left,      d.trough.top,
          d.bar.left,      d.bar.top,      d.percentage.left,   d.percentage.top,   d.percentageWidth,
          d.okButton.left, d.okButton.top, d.cancelButton.left, d.cancelButton.top, d.formHeight};
}

std::vector<int> Doubled(std::vector<int> values) {
  for (int& value : values) value *= 2;
  return values;
}

// Doubling holds only when every scaled gap and every centring divides evenly. The even surface
// width keeps this true: (648 - 504) / 2 = 72 = 2 * 36.
TEST(ProgressDialogAtDpi, At192EveryPlaceIsThe96DpiPlaceDoubled) {
  EXPECT_EQ(Places(LayoutDialog(Metrics(192, 2), false)),
            Doubled(Places(LayoutDialog(Metrics(96, 1), false))));
  EXPECT_EQ(Places(LayoutDialog(Metrics(192, 2), true)), Doubled(Places(LayoutDialog(Metrics(96, 1), true))));
  EXPECT_EQ(Places(DownloadingLayout(Metrics(192, 2))), Doubled(Places(DownloadingLayout(Metrics(96, 1)))));
}

TEST(ProgressDialogAtDpi, TheFixedDistancesFollowTheScale) {
  const DialogLayout d = DownloadingLayout(Metrics(144, 1));  // pictures left at 96-DPI sizes
  EXPECT_EQ(d.message.top, 68);                               // 45 x 1.5 = 67.5
  EXPECT_EQ(d.message.left, 11 + 2);                          // 1 x 1.5
  // At 1.5, the design gaps of 4, 1, 18, 20 and 8 become 6, 2, 27, 30 and 12, with halves rounding
  // up.
  EXPECT_EQ(d.trough.top, 68 + 28 + 14 + 6);
  EXPECT_EQ(d.bar.top, d.trough.top + 2);
  EXPECT_EQ(d.okButton.left, 11 + 27);
  EXPECT_EQ(d.cancelButton.left, 324 - 90 - 11 - 30);
  EXPECT_EQ(d.okButton.top, d.trough.top + 16 + 12);
  EXPECT_EQ(d.formHeight, d.okButton.top + 28 + 11 + 12);
}

// The full width is scaled first and the percentage taken of that. So 45% at 192 gives 0.45 * 496
// = 223.2, which is 223, not twice the 112 found at 96.
TEST(ProgressDialogAtDpi, TheFullBarIs248DesignPixelsScaled) {
  const struct {
    const char* caption;
    int dpi, expected;
  } cases[] = {{"100%", 96, 248}, {"100%", 144, 372}, {"100%", 192, 496}, {"45%", 192, 223},
               {"50%", 120, 155}, {"0%", 192, 0},     {"x", 192, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.caption << " at " << c.dpi);
    EXPECT_EQ(ProgressBarWidth(c.caption, parv::skin::DpiScale(c.dpi)), c.expected);
  }
}

}  // namespace
