#include "runtime/disabled_look.h"

namespace parv::runtime {

namespace {
// Half of every pixel's luminance, the other half this grey: dark parts lighten, light parts
// stay light, and no colour is left.
constexpr std::uint32_t kWashGrey = 0xA0;
}  // namespace

void ApplyDisabledLook(std::span<std::uint32_t> pixels) {
  for (std::uint32_t& pixel : pixels) {
    const std::uint32_t red = (pixel >> 16) & 0xFF;
    const std::uint32_t green = (pixel >> 8) & 0xFF;
    const std::uint32_t blue = pixel & 0xFF;
    const std::uint32_t luminance = (red * 299 + green * 587 + blue * 114) / 1000;
    const std::uint32_t grey = (luminance + kWashGrey) / 2;
    pixel = (pixel & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
  }
}

}  // namespace parv::runtime
