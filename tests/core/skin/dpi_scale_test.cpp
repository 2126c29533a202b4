/*
 * Checks the DPI-dependent parts of the skin. DpiScale turns design pixels at 96 DPI into device
 * pixels, and ScaleBetween converts a value between two resolutions. ArtworkCandidates orders the
 * 100, 150 and 200 percent picture sets, and ArtworkName locates a picture within a set. Spacing,
 * edge bands, the focus ring and the close-button geometry are each checked at several DPIs
 * against hand-worked figures.
 */
#include <gtest/gtest.h>

#include "skin/dpi_scale.h"
#include "skin/skin_geometry.h"

namespace {

using namespace parv::skin;

// The result is design x dpi / 96. At 120 DPI, 11 is 13.75, giving 14. At 144 DPI, 25 is 37.5,
// giving 38, and -17 is -25.5, giving -26. A DPI of 0 or below scales by one.
TEST(DpiScale, ScalesDesignPixelsRoundingHalvesAwayFromZero) {
  const struct {
    int dpi, design, expected;
  } cases[] = {
      {96, 11, 11},    {96, 323, 323},  {96, -17, -17},  {120, 1, 1},   {120, 8, 10}, {120, 11, 14},
      {144, 11, 17},   {144, 1, 2},     {144, -17, -26}, {144, 25, 38}, {168, 8, 14}, {192, 11, 22},
      {192, 323, 646}, {192, -17, -34}, {240, 7, 18},    {288, 1, 3},   {0, 50, 50},  {-5, 50, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.design);
    EXPECT_EQ(DpiScale(c.dpi)(c.design), c.expected);
  }
  EXPECT_EQ(DpiScale().Dpi(), 96);
  EXPECT_EQ(DpiScale(0).Dpi(), 96);
}

// The result is value x to / from. 360 from 192 to 168 is 315. 17 from 144 to 120 is 14.17, giving
// 14. 1 from 192 to 96 is 0.5, giving 1. A from-resolution of 0 gives 0.
TEST(ScaleBetween, ConvertsBetweenTwoResolutions) {
  const struct {
    int value, from, to, expected;
  } cases[] = {
      {360, 192, 144, 270}, {360, 192, 168, 315}, {17, 144, 120, 14}, {232, 192, 120, 145},
      {180, 96, 240, 450},  {5, 0, 96, 0},        {3, 192, 96, 2},    {1, 192, 96, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " " << c.from << " -> " << c.to);
    EXPECT_EQ(ScaleBetween(c.value, c.from, c.to), c.expected);
  }
}

// Up to 96 DPI, only the 100 percent set is offered. From 97 to 144 DPI the 150 set comes first,
// and from 145 DPI up the 200 set does; each is followed by any larger set, then the smaller ones
// from largest down.
TEST(ArtworkCandidates, TheSetForTheDpiThenTheNearestLargerThenSmallerOnes) {
  const struct {
    int dpi;
    std::vector<int> percents;
  } cases[] = {
      {72, {100}},
      {96, {100}},
      {97, {150, 200, 100}},
      {120, {150, 200, 100}},
      {144, {150, 200, 100}},
      {145, {200, 150, 100}},
      {168, {200, 150, 100}},
      {192, {200, 150, 100}},
      {240, {200, 150, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    std::vector<int> percents;
    for (const ArtworkSet& set : ArtworkCandidates(c.dpi)) percents.push_back(set.percent);
    EXPECT_EQ(percents, c.percents);
  }
}

// 100 percent leaves the name as it is. Other sets insert the percent and a backslash after the
// last slash or backslash, even when the name uses forward slashes.
TEST(ArtworkName, LargerSetsSitInAFolderBesideThePicture) {
  const struct {
    const char* name;
    int percent;
    const char* expected;
  } cases[] = {
      {"\\Images\\bun_H.gif", 100, "\\Images\\bun_H.gif"},
      {"\\Images\\bun_H.gif", 200, "\\Images\\200\\bun_H.gif"},
      {"\\Images\\frmDialogBack.jpg", 150, "\\Images\\150\\frmDialogBack.jpg"},
      {"plain.gif", 150, "150\\plain.gif"},
      {"a/b.gif", 200, "a/200\\b.gif"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(ArtworkName(c.name, c.percent), c.expected);
  }
}

// Scaling the caption size for a screen and converting it back gives 15 design points at every
// resolution listed. A resolution of 0 returns the size unchanged.
TEST(DesignPoints, TheCaptionIsFifteenDesignPointsOnEveryScreen) {
  for (const int logPixels : {90, 96, 120, 144, 192}) {
    SCOPED_TRACE(logPixels);
    EXPECT_FLOAT_EQ(DesignPoints(ScaleFontSize(kCaptionDesignSize, logPixels), logPixels), 15.0f);
  }
  EXPECT_FLOAT_EQ(DesignPoints(12.0f, 0), 12.0f);
}

// At 144 DPI, the end piece is 25 x 1.5 = 37.5, giving 38, and the close button's top is 7 x 1.5 =
// 10.5, giving 11.
TEST(SpacingAt, TheDesignFiguresAt96AndTheirMultiplesAbove) {
  const SkinSpacing at96 = SpacingAt(DpiScale(96));
  EXPECT_EQ(at96.endPieceWidth, 25);
  EXPECT_EQ(at96.captionMargin, 70);
  EXPECT_EQ(at96.captionRaise, 4);
  EXPECT_EQ(at96.shadowShift, 2);
  EXPECT_EQ(at96.textShift, 1);
  EXPECT_EQ(at96.closeButtonOffset, 8);
  EXPECT_EQ(at96.closeButtonTop, 7);
  EXPECT_EQ(at96.closeButtonCorner, 1);
  EXPECT_EQ(at96.thinEdgeInset, 8);
  const SkinSpacing at192 = SpacingAt(DpiScale(192));
  EXPECT_EQ(at192.endPieceWidth, 50);
  EXPECT_EQ(at192.captionMargin, 140);
  EXPECT_EQ(at192.closeButtonTop, 14);
  EXPECT_EQ(at192.closeButtonCorner, 2);
  EXPECT_EQ(at192.shadowShift + at192.textShift, 6) << "the shadow 6 pixels off the text";
  const SkinSpacing at144 = SpacingAt(DpiScale(144));
  EXPECT_EQ(at144.endPieceWidth, 38);
  EXPECT_EQ(at144.closeButtonTop, 11);
  EXPECT_EQ(at144.captionRaise, 6);
}

// Each line runs from the scaled start of its design pixel to the scaled start of the next, so the
// bands touch. At 144 DPI the edges 0, 1.5, 3 and 4.5 become 0, 2, 3 and 5, giving widths 2, 1 and
// 2.
TEST(ThinEdgeLineRows, ThreeAdjacentBandsOfOneDesignPixel) {
  const struct {
    int dpi;
    int rows[3][2];
  } cases[] = {
      {96, {{0, 1}, {1, 2}, {2, 3}}}, {144, {{0, 2}, {2, 3}, {3, 5}}}, {192, {{0, 2}, {2, 4}, {4, 6}}}};
  for (const auto& c : cases) {
    for (int line = 0; line < 3; ++line) {
      SCOPED_TRACE(testing::Message() << c.dpi << " dpi, line " << line);
      const LineRows rows = ThinEdgeLineRows(line, DpiScale(c.dpi));
      EXPECT_EQ(rows.first, c.rows[line][0]);
      EXPECT_EQ(rows.end, c.rows[line][1]);
    }
  }
}

// The figures match scaling a 1-pixel gap and a 3-pixel thickness: at 120 DPI, 1.25 and 3.75 give
// 1 and 4; at 144 DPI, 1.5 and 4.5 give 2 and 5.
TEST(FocusRingAt, GapAndThicknessScaleWithTheWindow) {
  const struct {
    int dpi;
    int gap;
    int thickness;
  } cases[] = {{96, 1, 3}, {120, 1, 4}, {144, 2, 5}, {192, 2, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi");
    const FocusRingMetrics ring = FocusRingAt(DpiScale(c.dpi));
    EXPECT_EQ(ring.gap, c.gap);
    EXPECT_EQ(ring.thickness, c.thickness);
  }
}

TEST(SkinGeometryAtDpi, CloseButtonCaptionAndZonesScaleTheirFixedDistances) {
  // Pieces of the 200 % set: close 44 wide, right frame 22, top bar 68.
  EXPECT_EQ(CloseButtonLeft(800, 44, 22, DpiScale(192)), 800 - 44 - 22 + 16);
  // (68 - 40) / 2 = 14, less a caption raise of 8 at 200 percent.
  EXPECT_EQ(CaptionTop(68, 40, DpiScale(192)), 14 - 8);
  // The button's left edge is 750, and the zone starts 32 pixels to its left, so 719 is inside and
  // 718 is not. Vertically the zone ends at 40 + 14 = 54.
  EXPECT_TRUE(InCloseZone(800 - 44 - 22 - 15, 53, 800, 44, 40, 22, DpiScale(192)));
  EXPECT_FALSE(InCloseZone(800 - 44 - 22 - 16, 53, 800, 44, 40, 22, DpiScale(192)));
  EXPECT_FALSE(InCloseZone(800 - 10, 54, 800, 44, 40, 22, DpiScale(192)));
}

}  // namespace
