/*
 * Resizes pixels with a separable box filter. AxisWeights gives, for each target pixel of one
 * axis, the source pixels it overlaps and their normalised shares. ResamplePixels applies the
 * horizontal weights to every source row, keeping the sums as doubles, and then applies the
 * vertical weights to each column of that result. Only the final step rounds and clamps to 8-bit
 * channels, so values are rounded once.
 */
#include "runtime/picture_resample.h"

#include <algorithm>
#include <cmath>

namespace parv::runtime {

std::vector<std::vector<AxisWeight>> AxisWeights(int sourceLength, int targetLength) {
  std::vector<std::vector<AxisWeight>> weights;
  if (sourceLength <= 0 || targetLength <= 0) return weights;
  weights.resize(static_cast<size_t>(targetLength));
  // Target pixel t covers source positions [t * step, (t + 1) * step).
  const double step = static_cast<double>(sourceLength) / targetLength;
  for (int t = 0; t < targetLength; ++t) {
    const double begin = t * step;
    // Keeps floating-point drift in (t + 1) * step from reaching past the last source pixel.
    const double end = std::min((t + 1) * step, static_cast<double>(sourceLength));
    // Starts at the partly covered pixel under begin.
    for (int s = static_cast<int>(std::floor(begin)); s < sourceLength && s < end; ++s) {
      const double covered = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
      // Skips slivers left by rounding when end falls on a whole number. Dividing by the span
      // makes one target's shares add to 1.
      if (covered > 1e-9) weights[static_cast<size_t>(t)].push_back({s, covered / (end - begin)});
    }
  }
  return weights;
}

namespace {

// A pixel's three channels, kept as doubles between the two passes.
struct Channels {
  double red = 0, green = 0, blue = 0;
};

Channels Unpack(std::uint32_t pixel) {
  return {static_cast<double>((pixel >> 16) & 0xFF), static_cast<double>((pixel >> 8) & 0xFF),
          static_cast<double>(pixel & 0xFF)};
}

std::uint32_t Pack(const Channels& c) {
  const auto channel = [](double value) {
    // Weighted sums can drift slightly past 0 or 255, so the rounded value is clamped.
    return static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L));
  };
  // The top byte is left zero.
  return (channel(c.red) << 16) | (channel(c.green) << 8) | channel(c.blue);
}

}  // namespace

std::vector<std::uint32_t> ResamplePixels(const std::vector<std::uint32_t>& source, int sourceWidth,
                                          int sourceHeight, int targetWidth, int targetHeight) {
  if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return {};
  // Stops a short source from being read past its end.
  if (source.size() < static_cast<size_t>(sourceWidth) * static_cast<size_t>(sourceHeight)) return {};
  const auto across = AxisWeights(sourceWidth, targetWidth);
  const auto down = AxisWeights(sourceHeight, targetHeight);
  // Rows first: sourceHeight rows of targetWidth pixels.
  std::vector<Channels> rows(static_cast<size_t>(sourceHeight) * static_cast<size_t>(targetWidth));
  for (int y = 0; y < sourceHeight; ++y) {
    for (int x = 0; x < targetWidth; ++x) {
      Channels sum;
      for (const AxisWeight& w : across[static_cast<size_t>(x)]) {
        const Channels c = Unpack(source[static_cast<size_t>(y) * sourceWidth + w.source]);
        sum.red += c.red * w.share;
        sum.green += c.green * w.share;
        sum.blue += c.blue * w.share;
      }
      rows[static_cast<size_t>(y) * targetWidth + x] = sum;
    }
  }
  std::vector<std::uint32_t> target(static_cast<size_t>(targetWidth) * static_cast<size_t>(targetHeight));
  for (int y = 0; y < targetHeight; ++y) {
    for (int x = 0; x < targetWidth; ++x) {
      Channels sum;
      for (const AxisWeight& w : down[static_cast<size_t>(y)]) {
        // w.source is a source row, an index into the intermediate rows.
        const Channels& c = rows[static_cast<size_t>(w.source) * targetWidth + x];
        sum.red += c.red * w.share;
        sum.green += c.green * w.share;
        sum.blue += c.blue * w.share;
      }
      target[static_cast<size_t>(y) * targetWidth + x] = Pack(sum);
    }
  }
  return target;
}

}  // namespace parv::runtime
