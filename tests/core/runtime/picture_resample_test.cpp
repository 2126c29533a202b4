/*
 * Checks area-weighted resampling. AxisWeights lists, for each target pixel along one axis, the
 * source pixels it overlaps and the share of its width each one covers. ResamplePixels blends
 * whole pictures, stored row by row as 0xRRGGBB values, by those covered shares. Zero sizes, or a
 * pixel count that does not match width times height, give an empty result.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "runtime/picture_resample.h"

namespace {

using parv::runtime::AxisWeights;
using parv::runtime::ResamplePixels;

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0x000000;

// 3 -> 2: each target spans 1.5 source pixels, so target 0 takes all of source 0 and half of
// source 1, giving 1 / 1.5 = 2/3 and 0.5 / 1.5 = 1/3. 2 -> 3: target 1 spans 2/3 to 4/3, a third
// of each source pixel, so each gets 0.5.
TEST(AxisWeights, EachTargetPixelTakesTheSharesOfTheSourcePixelsItCovers) {
  const struct {
    int source, target;
    std::vector<std::vector<std::pair<int, double>>> expected;
  } cases[] = {
      {4, 2, {{{0, 0.5}, {1, 0.5}}, {{2, 0.5}, {3, 0.5}}}},
      {3, 2, {{{0, 2.0 / 3}, {1, 1.0 / 3}}, {{1, 1.0 / 3}, {2, 2.0 / 3}}}},
      {2, 2, {{{0, 1.0}}, {{1, 1.0}}}},
      {1, 3, {{{0, 1.0}}, {{0, 1.0}}, {{0, 1.0}}}},
      {2, 3, {{{0, 1.0}}, {{0, 0.5}, {1, 0.5}}, {{1, 1.0}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source << " -> " << c.target);
    const auto weights = AxisWeights(c.source, c.target);
    ASSERT_EQ(weights.size(), c.expected.size());
    for (size_t t = 0; t < weights.size(); ++t) {
      ASSERT_EQ(weights[t].size(), c.expected[t].size()) << "target " << t;
      for (size_t i = 0; i < weights[t].size(); ++i) {
        EXPECT_EQ(weights[t][i].source, c.expected[t][i].first);
        EXPECT_NEAR(weights[t][i].share, c.expected[t][i].second, 1e-9);
      }
    }
  }
  EXPECT_TRUE(AxisWeights(0, 3).empty());
  EXPECT_TRUE(AxisWeights(3, 0).empty());
}

TEST(AxisWeights, SharesOfEveryTargetPixelAddUpToOne) {
  // The first three pairs are the sizes ScaleBetween produces in the DPI tests. With 1000 -> 3,
  // each target covers more than 333 source pixels.
  for (const auto& [source, target] : {std::pair{360, 315}, {232, 145}, {17, 14}, {11, 17}, {1000, 3}}) {
    SCOPED_TRACE(testing::Message() << source << " -> " << target);
    for (const auto& pixel : AxisWeights(source, target)) {
      const double sum = std::accumulate(pixel.begin(), pixel.end(), 0.0,
                                         [](double total, const auto& w) { return total + w.share; });
      EXPECT_NEAR(sum, 1.0, 1e-9);
    }
  }
}

TEST(ResamplePixels, HalvingAveragesEachBlockAndKeepsAlignedEdgesSharp) {
  // Two red columns, two blue; the bottom row white under black.
  const std::vector<std::uint32_t> source = {kRed,   kRed,   kBlue,  kBlue,  kRed,   kRed,   kBlue,  kBlue,
                                             kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite};
  const auto halved = ResamplePixels(source, 4, 4, 2, 2);
  // Each lower block holds two black and two white pixels: 127.5 per channel comes out as 0x80.
  EXPECT_EQ(halved, (std::vector<std::uint32_t>{kRed, kBlue, 0x808080, 0x808080}));
}

TEST(ResamplePixels, AnEdgeBetweenTargetPixelsBlendsByTheCoveredShare) {
  // 3 -> 2: the middle source pixel is shared a third to each side.
  const auto row = ResamplePixels({kWhite, kWhite, kBlack}, 3, 1, 2, 1);
  // Target 1 takes a third of white source 1 and two thirds of black source 2: 255 / 3 = 85, which
  // is 0x55.
  EXPECT_EQ(row, (std::vector<std::uint32_t>{kWhite, 0x555555}));
}

TEST(ResamplePixels, TheSameSizeIsTheSamePictureAndUpscalingKeepsFlatColours) {
  const std::vector<std::uint32_t> source = {0x123456, 0xABCDEF, 0x0F0F0F, 0xF0F0F0};
  EXPECT_EQ(ResamplePixels(source, 2, 2, 2, 2), source);
  // One pixel spread to 3 x 2: every target covers only that pixel, so nothing is blended.
  const auto doubled = ResamplePixels({0x204060}, 1, 1, 3, 2);
  EXPECT_EQ(doubled, std::vector<std::uint32_t>(6, 0x204060));
}

// A target width of 0, a source width of 0 and two pixels for a 2 x 2 source are each refused with
// an empty vector.
TEST(ResamplePixels, RefusesSizesThatDoNotFitTheSource) {
  EXPECT_TRUE(ResamplePixels({kRed}, 1, 1, 0, 1).empty());
  EXPECT_TRUE(ResamplePixels({kRed}, 0, 1, 1, 1).empty());
  EXPECT_TRUE(ResamplePixels({kRed, kRed}, 2, 2, 1, 1).empty());  // 2 pixels for a 2 x 2 source
}

}  // namespace
