#include <gtest/gtest.h>

#include "launcher/launcher_layout.h"

namespace {

using namespace parv::launcher;

// The launcher's design with a title and game pictures, all drawn `factor` times the 96-DPI
// size (as the artwork sets for 150 % and 200 % are), at `dpi`.
LayoutInputs Inputs(int count, int dpi, double factor, bool hasTitle = true) {
  const auto times = [factor](int value) { return static_cast<int>(value * factor); };
  LayoutInputs in;
  in.scale = parv::skin::DpiScale(dpi);
  in.designWidth = 424;
  in.designHeight = 295;
  in.hasTitle = hasTitle;
  in.designTitle = {120, 16, 17, 17};
  in.titleWidth = times(580);
  in.titleHeight = times(72);
  in.frameLeft = times(12);
  in.frameTop = times(34);
  in.frameBottom = times(12);
  in.slotWidths.assign(static_cast<size_t>(count), times(180));
  in.slotHeights.assign(static_cast<size_t>(count), times(116));
  return in;
}

PixelRect Times(const PixelRect& r, double factor) {
  return {static_cast<int>(r.left * factor), static_cast<int>(r.top * factor),
          static_cast<int>(r.width * factor), static_cast<int>(r.height * factor)};
}

// With pictures drawn for the DPI, every size and place is the 96-DPI one times the factor.
TEST(ComputeLauncherLayoutAtDpi, EverySizeAndPlaceIsThe96DpiFigureScaled) {
  for (const auto& [dpi, factor] : {std::pair{144, 1.5}, {192, 2.0}}) {
    for (const int count : {1, 4, 7, 9}) {
      SCOPED_TRACE(testing::Message() << dpi << " dpi, " << count << " games");
      const LauncherLayout base = ComputeLauncherLayout(Inputs(count, 96, 1.0));
      const LauncherLayout scaled = ComputeLauncherLayout(Inputs(count, dpi, factor));
      EXPECT_EQ(scaled.width, static_cast<int>(base.width * factor));
      EXPECT_EQ(scaled.height, static_cast<int>(base.height * factor));
      EXPECT_EQ(scaled.title, Times(base.title, factor));
      ASSERT_EQ(scaled.slots.size(), base.slots.size());
      for (size_t k = 0; k < base.slots.size(); ++k) EXPECT_EQ(scaled.slots[k], Times(base.slots[k], factor));
    }
  }
}

TEST(ComputeLauncherLayoutAtDpi, WithoutTitleTheDesignSizeAndTitleBoxAreScaled) {
  const LauncherLayout at144 = ComputeLauncherLayout(Inputs(0, 144, 1.5, false));
  EXPECT_EQ(at144.width, 636);
  EXPECT_EQ(at144.height, 443);  // 442.5
  EXPECT_EQ(at144.title, (PixelRect{180, 24, 26, 26}));
  const LauncherLayout at192 = ComputeLauncherLayout(Inputs(2, 192, 2.0, false));
  EXPECT_EQ(at192.width, 848);
  // Row of two 360-wide pictures with a 16-pixel gap, centred on 424, below the title box.
  EXPECT_EQ(at192.slots[0], (PixelRect{424 - 368, 66, 360, 232}));
  EXPECT_EQ(at192.slots[1], (PixelRect{424 - 368 + 376, 66, 360, 232}));
  EXPECT_EQ(at192.height, 66 + 232 + 32 + 24);
}

TEST(ComputeLauncherLayoutAtDpi, PicturesScaledForOtherFactorsStillStepByTheScaledGap) {
  // 175 %: pictures from the 200 % set scaled down to 315 x 203; gaps 8 -> 14.
  LayoutInputs in = Inputs(4, 168, 1.75);
  in.slotWidths.assign(4, 315);
  in.slotHeights.assign(4, 203);
  const LauncherLayout layout = ComputeLauncherLayout(in);
  EXPECT_EQ(layout.slots[1].left - layout.slots[0].left, 315 + 14);
  EXPECT_EQ(layout.slots[3].top - layout.slots[0].top, 203 + 14);
  EXPECT_EQ(layout.height, layout.slots[3].top + 203 + 28 + in.frameBottom);
}

}  // namespace
