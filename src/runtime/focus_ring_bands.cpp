#include "runtime/focus_ring_bands.h"

#include <algorithm>

namespace parv::runtime {

RingBand FocusRingBand(int line, int thickness) {
  // A third rounded to the nearest line.
  const int edge = std::max((thickness + 1) / 3, 1);
  if (line < edge) return RingBand::kDark;
  if (line >= thickness - edge) return RingBand::kLight;
  return RingBand::kGold;
}

}  // namespace parv::runtime
