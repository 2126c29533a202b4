/*
 * Paints the grid's focus ring as nested one-pixel frames, drawn inward from the control's edges,
 * each with its own solid brush.
 */
#include "launcher/focus_ring.h"

#include <algorithm>

namespace parv::launcher {

namespace {

// The skin artwork's brass.
constexpr COLORREF kGoldDark = RGB(0x8A, 0x5A, 0x12);
constexpr COLORREF kGold = RGB(0xE8, 0xB9, 0x31);
constexpr COLORREF kGoldLight = RGB(0xFB, 0xE6, 0x9A);

void FrameRect(HDC dc, RECT rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  // A brush that cannot be created leaves that one line undrawn.
  if (!brush) return;
  ::FrameRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

FocusRing::FocusRing(runtime::Form& form, std::string name, runtime::PictureBox* parent)
    : Control(form, std::move(name), runtime::ControlDesign().Hidden().Disabled(), parent) {}

void FocusRing::SetThickness(int thickness) {
  // Thickness is at least one; the control is invalidated so the new ring gets painted.
  thickness_ = std::max(thickness, 1);
  Invalidate();
}

void FocusRing::Paint(HDC target, POINT origin) const {
  RECT line{origin.x, origin.y, origin.x + Width(), origin.y + Height()};
  for (int k = 0; k < thickness_ && line.right - line.left > 0 && line.bottom - line.top > 0; ++k) {
    // The outermost line is dark and the innermost light, with gold between: thickness 3 gives
    // dark, gold, light, while thickness 1 gives dark only because the first test wins.
    const COLORREF color = k == 0 ? kGoldDark : k == thickness_ - 1 ? kGoldLight : kGold;
    FrameRect(target, line, color);
    InflateRect(&line, -1, -1);
  }
}

}  // namespace parv::launcher
