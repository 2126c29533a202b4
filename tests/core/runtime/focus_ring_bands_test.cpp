#include <gtest/gtest.h>

#include <string>

#include "runtime/focus_ring_bands.h"

namespace {

using parv::runtime::FocusRingBand;
using parv::runtime::RingBand;

// The bands of a ring, edge first: D dark, G gold, L light.
std::string Bands(int thickness) {
  std::string bands;
  for (int line = 0; line < thickness; ++line) {
    switch (FocusRingBand(line, thickness)) {
      case RingBand::kDark:
        bands += 'D';
        break;
      case RingBand::kGold:
        bands += 'G';
        break;
      case RingBand::kLight:
        bands += 'L';
        break;
    }
  }
  return bands;
}

struct BandCase {
  int thickness;
  const char* bands;
};

// 3 lines at 96 DPI; 4 at 120, 5 at 144 and 6 at 192 DPI; 1 and 2 for a thin ring.
constexpr BandCase kCases[] = {
    {1, "D"},     {2, "DL"},     {3, "DGL"},     {4, "DGGL"},
    {5, "DDGLL"}, {6, "DDGGLL"}, {7, "DDGGGLL"}, {9, "DDDGGGLLL"},
};

TEST(FocusRingBand, EachBandWidensWithTheThickness) {
  for (const BandCase& c : kCases) EXPECT_EQ(Bands(c.thickness), c.bands) << "thickness " << c.thickness;
}

}  // namespace
