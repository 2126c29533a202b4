/*
 * Checks ComputeLauncherLayout on the shared sample inputs: the window width, the title box, each
 * picture slot and the window height, all in whole pixels. Slots come in rows of three, each row
 * centred on the window's middle, below the title, and FocusRingBounds is checked against the same
 * layout.
 */
#include <gtest/gtest.h>

#include "launcher/launcher_layout.h"
#include "sample_layout.h"

namespace {

using namespace parv::launcher;

LayoutInputs Inputs(int count, bool hasTitle = true) {
  return SampleLayoutInputs(count, hasTitle);
}

// The window is the 300-pixel title plus 8 + 10 on each side, so 336 wide. The title is centred at
// 168 - 150 = 18 and sits 4 + 10 down.
TEST(ComputeLauncherLayout, TitleCentredWindowSizedAroundIt) {
  const LauncherLayout layout = ComputeLauncherLayout(Inputs(1));
  EXPECT_EQ(layout.width, 300 + 2 * (8 + 10));  // 336
  EXPECT_EQ(layout.title, (PixelRect{336 / 2 - 150, 4 + 10, 300, 60}));
}

// Rows step 104 across (96 plus a gap of 8) and 72 down (64 plus 8), starting at 74. A short last
// row is centred on 168 like the full rows. The height is the last row's top plus 64, then 16,
// then the bottom frame of 12.
TEST(ComputeLauncherLayout, RowsOfThreeEachRowCentred) {
  // width 336: a full row is 3*96+16 = 304 wide, starting at 168-152 = 16; title bottom 74.
  const int full[] = {16, 120, 224};
  struct Case {
    int count;
    std::vector<PixelRect> slots;
    int height;
  };
  const Case cases[] = {
      {1, {{168 - 48, 74, 96, 64}}, 74 + 64 + 16 + 12},
      {4,
       {{full[0], 74, 96, 64}, {full[1], 74, 96, 64}, {full[2], 74, 96, 64}, {120, 146, 96, 64}},
       146 + 64 + 16 + 12},
      {7,
       {{full[0], 74, 96, 64},
        {full[1], 74, 96, 64},
        {full[2], 74, 96, 64},
        {full[0], 146, 96, 64},
        {full[1], 146, 96, 64},
        {full[2], 146, 96, 64},
        {120, 218, 96, 64}},
       218 + 64 + 16 + 12},
      {8,
       {{full[0], 74, 96, 64},
        {full[1], 74, 96, 64},
        {full[2], 74, 96, 64},
        {full[0], 146, 96, 64},
        {full[1], 146, 96, 64},
        {full[2], 146, 96, 64},
        {168 - 100, 218, 96, 64},  // two in the last row: 200 wide
        {168 - 100 + 104, 218, 96, 64}},
       218 + 64 + 16 + 12},
      {9,
       {{full[0], 74, 96, 64},
        {full[1], 74, 96, 64},
        {full[2], 74, 96, 64},
        {full[0], 146, 96, 64},
        {full[1], 146, 96, 64},
        {full[2], 146, 96, 64},
        {full[0], 218, 96, 64},
        {full[1], 218, 96, 64},
        {full[2], 218, 96, 64}},
       218 + 64 + 16 + 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const LauncherLayout layout = ComputeLauncherLayout(Inputs(c.count));
    EXPECT_EQ(layout.width, 336);
    EXPECT_EQ(layout.slots, c.slots);
    EXPECT_EQ(layout.height, c.height);
  }
}

// Without a title the window keeps the 424 design width and the title rectangle stays the design
// one. The first row therefore starts at its bottom, 16 + 17 = 33.
TEST(ComputeLauncherLayout, WithoutTitleTheDesignWidthAndTitleBoxStay) {
  const LauncherLayout layout = ComputeLauncherLayout(Inputs(2, false));
  EXPECT_EQ(layout.width, 424);
  EXPECT_EQ(layout.title, (PixelRect{120, 16, 17, 17}));
  // Row of two: 200 wide, centred on 212; below the design title box (16 + 17).
  EXPECT_EQ(layout.slots, (std::vector<PixelRect>{{112, 33, 96, 64}, {216, 33, 96, 64}}));
  EXPECT_EQ(layout.height, 33 + 64 + 16 + 12);
}

// Slot 1 is only 50 wide but keeps the left of a 96-wide column. The lone slot 3 is centred as if
// 96 wide (168 - 48 = 120), on a row 72 below. Both steps come from the first picture, and only
// the height uses the last picture's own 72.
TEST(ComputeLauncherLayout, TheFirstPictureSetsTheStepAndTheLastItsOwnHeight) {
  LayoutInputs in = Inputs(4);
  in.slotWidths = {96, 50, 96, 120};  // a missing picture keeps the design size
  in.slotHeights = {64, 30, 64, 72};
  const LauncherLayout layout = ComputeLauncherLayout(in);
  EXPECT_EQ(layout.slots[1], (PixelRect{120, 74, 50, 30}));
  EXPECT_EQ(layout.slots[3], (PixelRect{120, 146, 120, 72}));
  EXPECT_EQ(layout.height, 146 + 72 + 16 + 12);
}

// With a 301-wide title the window is 337. Both 337 / 2 and 301 / 2 are cut to 168 and 150 before
// subtracting, giving 18. The 97-wide slot likewise lands at 168 - 48.
TEST(ComputeLauncherLayout, OddWidthsAreCutToWholePixelsBeforeSubtracting) {
  LayoutInputs in = Inputs(1);
  in.titleWidth = 301;  // window 337: title at 168 - 150 = 18
  in.slotWidths = {97};
  const LauncherLayout layout = ComputeLauncherLayout(in);
  EXPECT_EQ(layout.width, 337);
  EXPECT_EQ(layout.title.left, 18);
  EXPECT_EQ(layout.slots[0].left, 168 - 48);
}

TEST(ComputeLauncherLayout, NoGamesKeepsTheDesignHeight) {
  EXPECT_EQ(ComputeLauncherLayout(Inputs(0)).height, 295);
}

}  // namespace

// Slot 4 is the middle of the nine-tile grid, so it has neighbours to its right (5) and below (7).
// The ring reaches gap plus thickness out on every side, and twice that must fit between two
// tiles.
TEST(FocusRingBounds, AroundTheTileWithinHalfTheGapToItsNeighbours) {
  const LauncherLayout layout = ComputeLauncherLayout(Inputs(9));
  const FocusRingMetrics ring = layout.focusRing;
  ASSERT_GT(ring.thickness, 0);
  const PixelRect tile = layout.slots[4];
  const PixelRect bounds = FocusRingBounds(tile, ring);
  const int out = ring.gap + ring.thickness;
  EXPECT_EQ(bounds,
            (PixelRect{tile.left - out, tile.top - out, tile.width + 2 * out, tile.height + 2 * out}));
  // Two neighbours' rings (only one shows at a time) would not overlap either.
  EXPECT_LE(2 * out, layout.slots[5].left - (tile.left + tile.width));
  EXPECT_LE(2 * out, layout.slots[7].top - (tile.top + tile.height));
  // The ring stays inside the window, also around a corner tile.
  const PixelRect last = FocusRingBounds(layout.slots[8], ring);
  EXPECT_GE(FocusRingBounds(layout.slots[0], ring).left, 0);
  EXPECT_LE(last.left + last.width, layout.width);
  EXPECT_LE(last.top + last.height, layout.height);
}
