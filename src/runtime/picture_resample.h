#pragma once
#include <cstdint>
#include <vector>

// Smooth resizing of a picture's pixels (0x00RRGGBB, rows top-down), for artwork shown at a
// DPI it was not drawn for. Each target pixel is the average of the source area it covers,
// weighted by how much of each source pixel lies in it (a box filter): scaling down keeps
// every source pixel's share and shows no jagged steps; scaling up blends only at the seams.
namespace parv::runtime {

// The source is sourceWidth x sourceHeight pixels; returns targetWidth x targetHeight pixels
// (empty when either size is not positive or the source is smaller than its sizes say).
std::vector<std::uint32_t> ResamplePixels(const std::vector<std::uint32_t>& source, int sourceWidth,
                                          int sourceHeight, int targetWidth, int targetHeight);

// The weights of one axis: for target pixel t, the source pixels it covers and the share of
// each (shares of one target pixel add up to 1).
struct AxisWeight {
  int source;
  double share;
};
std::vector<std::vector<AxisWeight>> AxisWeights(int sourceLength, int targetLength);

}  // namespace parv::runtime
