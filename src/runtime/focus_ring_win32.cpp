/*
 * Implements the focus ring: a hidden, disabled control that Surround moves around a target and
 * shows, and paints as nested one-pixel brass frames coloured by FocusRingBand. SetThickness sets
 * how many frames there are, and Surround reads that thickness for its margin, so it should be
 * called after SetThickness.
 */
#include <algorithm>

#include "runtime/controls.h"
#include "runtime/focus_ring_bands.h"
#include "runtime/handles.h"

namespace parv::runtime {

namespace {

// The skin artwork's brass.
COLORREF BandColor(RingBand band) {
  switch (band) {
    case RingBand::kDark:
      return RGB(0x8A, 0x5A, 0x12);
    case RingBand::kGold:
      return RGB(0xE8, 0xB9, 0x31);
    case RingBand::kLight:
      return RGB(0xFB, 0xE6, 0x9A);
  }
  return RGB(0xE8, 0xB9, 0x31);
}

}  // namespace

FocusRing::FocusRing(Form& form, std::string name, PictureBox* parent)
    : Control(form, std::move(name), ControlDesign().Hidden().Disabled(), parent) {}

void FocusRing::SetThickness(int thickness) {
  // At least one line, so FocusRingBand always gets a positive thickness.
  thickness_ = std::max(thickness, 1);
  Invalidate();
}

void FocusRing::Surround(const Control& target, int gap) {
  // The ring grows outward by the gap plus its own width: with gap 2 and thickness 3 its edge lies
  // 5 pixels outside the target, and 2 empty pixels separate its innermost line from the target.
  const int margin = gap + thickness_;
  Move(target.Left() - margin, target.Top() - margin, target.Width() + 2 * margin,
       target.Height() + 2 * margin);
  SetVisible(true);
}

// One-pixel frames from the edge inwards; what lies inside the ring stays as it is.
void FocusRing::Paint(HDC target, POINT origin) const {
  RECT line{origin.x, origin.y, origin.x + Width(), origin.y + Height()};
  // Stops early once the ring is too small to shrink any further.
  for (int k = 0; k < thickness_ && line.right > line.left && line.bottom > line.top; ++k) {
    FrameSolid(target, line, BandColor(FocusRingBand(k, thickness_)));
    InflateRect(&line, -1, -1);
  }
}

}  // namespace parv::runtime
