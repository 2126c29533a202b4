#pragma once

// The bands of the focus ring's frame, from its edge inwards: dark gold, gold, light gold.
// At three lines each band is one line; a thicker ring (a higher DPI) widens the bands evenly,
// the edge bands taking a third each (at least one line), the middle band the rest.
namespace parv::runtime {

enum class RingBand { kDark, kGold, kLight };

// The band of the one-pixel line `line` (0 at the edge) of a ring `thickness` lines wide.
RingBand FocusRingBand(int line, int thickness);

}  // namespace parv::runtime
