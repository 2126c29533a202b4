/*
 * Checks the skin geometry at its base scale: splitting large block copies, half-to-even rounding,
 * font sizes relative to 90 pixels per inch, and where the close button, caption, close zone and
 * drag zone lie.
 */
#include <gtest/gtest.h>

#include "skin/skin_geometry.h"

namespace {

using parv::skin::BlockCopy;
using parv::skin::SplitBlockCopy;

// 320 x 200 is exactly 64,000 pixels and stays one copy. A zero-sized copy still comes back as one
// entry.
TEST(SplitBlockCopy, CopiesUpTo64000PixelsInOneBlock) {
  EXPECT_EQ(SplitBlockCopy(5, 6, 320, 200, 7, 8), (std::vector<BlockCopy>{{5, 6, 320, 200, 7, 8}}));
  EXPECT_EQ(SplitBlockCopy(0, 0, 0, 0, 0, 0).size(), 1u);
}

// 321 x 200 is 64,200 pixels. The widths split into 160 and 161 and the heights into 100 and 100.
// The right and lower quarters shift source and destination alike, by 160 and by 100.
TEST(SplitBlockCopy, SplitsLargerCopiesIntoQuartersRoundedDown) {
  EXPECT_EQ(SplitBlockCopy(5, 6, 321, 200, 7, 8), (std::vector<BlockCopy>{{5, 6, 160, 100, 7, 8},
                                                                          {165, 6, 161, 100, 167, 8},
                                                                          {5, 106, 160, 100, 7, 108},
                                                                          {165, 106, 161, 100, 167, 108}}));
  const auto odd = SplitBlockCopy(0, 0, 401, 301, 0, 0);
  ASSERT_EQ(odd.size(), 4u);
  EXPECT_EQ(odd[0].width + odd[1].width, 401);
  EXPECT_EQ(odd[0].height + odd[2].height, 301);
  EXPECT_EQ(odd[3].x, 200);
  EXPECT_EQ(odd[3].y, 150);
}

// 60000 x 60000 is 3.6 billion pixels, beyond a 32-bit signed int. The result is four quarters
// even though each quarter still holds more than 64,000 pixels, so the split happens once.
TEST(SplitBlockCopy, DoesNotOverflowOnHugeSizes) {
  EXPECT_EQ(SplitBlockCopy(0, 0, 60000, 60000, 0, 0).size(), 4u);
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenInteger) {
  const struct {
    double value;
    int expected;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {0.49, 0}, {7.51, 8}, {6.0, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(parv::skin::RoundHalfEven(c.value), c.expected);
  }
}

TEST(ScaleFontSize, ScalesTheDesignSizeFrom90PixelsPerInch) {
  // The design size is scaled by 90 / logPixels: 16 x 90 / 96 = 15, and 16 x 90 / 120 = 12.
  EXPECT_FLOAT_EQ(parv::skin::ScaleFontSize(16, 96), 15.0f);
  EXPECT_FLOAT_EQ(parv::skin::ScaleFontSize(16, 120), 12.0f);
  EXPECT_FLOAT_EQ(parv::skin::ScaleFontSize(16, 90), 16.0f);
}

TEST(SkinGeometry, PlacesTheCloseButtonIntoTheRightFrame) {
  // 400 - 20 - 10 + 8 = 378, so the button reaches 8 pixels into the right frame.
  EXPECT_EQ(parv::skin::CloseButtonLeft(400, 20, 10), 378);
}

TEST(SkinGeometry, PlacesTheCaptionAboveTheMiddleOfTheTopBar) {
  EXPECT_EQ(parv::skin::CaptionTop(34, 21), 2);  // 6.5 - 4 = 2.5, halves to even
  EXPECT_EQ(parv::skin::CaptionTop(34, 20), 3);
  EXPECT_EQ(parv::skin::CaptionTop(35, 20), 4);  // 7.5 - 4 = 3.5
  // The result is half the difference, with halves going to even: (301 - 100) / 2 = 100.5 gives
  // 100, and a larger second value gives a negative result.
  EXPECT_EQ(parv::skin::CaptionLeft(301, 100), 100);
  EXPECT_EQ(parv::skin::CaptionLeft(60, 100), -20);
}

// The zone starts strictly after 378 - 16 = 362, so 362.5 is inside, and it ends before 14 + 7 =
// 21.
TEST(SkinGeometry, CloseZoneStarts16PixelsLeftOfTheButtonAndEnds7BelowIt) {
  // W 400, close 20 x 14, right frame 10: the button is at 378, the zone starts after 362.
  const struct {
    double x, y;
    bool inside;
  } cases[] = {{362, 0, false}, {362.5, 0, true}, {399, 0, true}, {390, 20.9, true}, {390, 21, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(parv::skin::InCloseZone(c.x, c.y, 400, 20, 14, 10), c.inside);
  }
}

TEST(SkinGeometry, DragZoneIsAboveTheTopBarsLowerEdge) {
  // Any point above the bar's lower edge counts, including a negative y; the edge itself does not.
  EXPECT_TRUE(parv::skin::InDragZone(33.9, 34));
  EXPECT_FALSE(parv::skin::InDragZone(34, 34));
  EXPECT_TRUE(parv::skin::InDragZone(-3, 34));
}

}  // namespace
