/*
 * Checks that ApplyDisabledLook rewrites a pixel vector in place into grey. Each colour byte
 * becomes the pixel's luminance moved halfway toward 0xA0, and the top byte is left as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/disabled_look.h"

namespace {

using parv::runtime::ApplyDisabledLook;

// Takes the 8-bit field at the given shift; shifts 0, 8 and 16 read the three colour bytes below
// the alpha byte.
std::uint32_t Channel(std::uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xFF;
}

struct LookCase {
  std::uint32_t in;
  std::uint32_t out;
};

// Halves go down: white gives (255 + 160) / 2 = 207.5, which becomes 0xCF, and green gives (149 +
// 160) / 2 = 154.5, which becomes 0x9A.
TEST(DisabledLook, TurnsEachPixelIntoAWashedOutGrey) {
  // Luminance weights 0.299 / 0.587 / 0.114; the result is halfway to grey 0xA0.
  const LookCase cases[] = {
      {0xFF000000u, 0xFF505050u},  // black lightens
      {0xFFFFFFFFu, 0xFFCFCFCFu},  // white darkens a little
      {0xFFFF0000u, 0xFF767676u},  // red: luminance 76
      {0xFF00FF00u, 0xFF9A9A9Au},  // green: luminance 149
      {0x00C8A040u, 0x00A0A0A0u},  // brass: luminance 161; alpha kept (here 0)
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.in);
    std::vector<std::uint32_t> pixels{c.in};
    ApplyDisabledLook(pixels);
    EXPECT_EQ(pixels[0], c.out);
  }
}

TEST(DisabledLook, HalvesTheContrastBetweenAnyTwoPixels) {
  std::vector<std::uint32_t> pixels{0xFF101010u, 0xFFF0F0F0u, 0xFF3060C0u};
  ApplyDisabledLook(pixels);
  const auto spread = static_cast<int>(Channel(pixels[1], 0)) - static_cast<int>(Channel(pixels[0], 0));
  // The two greys start 0xE0 apart; halving that gives 0x70, and one more is allowed for rounding.
  EXPECT_LE(spread, (0xF0 - 0x10) / 2 + 1);
  EXPECT_EQ(Channel(pixels[2], 16), Channel(pixels[2], 0)) << "no colour is left";
  EXPECT_EQ(Channel(pixels[2], 8), Channel(pixels[2], 0));
}

}  // namespace
