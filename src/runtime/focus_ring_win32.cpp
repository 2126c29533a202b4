#include <algorithm>

#include "runtime/controls.h"

namespace parv::runtime {

namespace {

// The skin artwork's brass, outside to inside.
constexpr COLORREF kGoldDark = RGB(0x8A, 0x5A, 0x12);
constexpr COLORREF kGold = RGB(0xE8, 0xB9, 0x31);
constexpr COLORREF kGoldLight = RGB(0xFB, 0xE6, 0x9A);

void FrameLine(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  if (!brush) return;
  FrameRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

FocusRing::FocusRing(Form& form, std::string name, int thickness, PictureBox* parent)
    : Control(form, std::move(name), ControlDesign().Hidden().Disabled(), parent),
      thickness_(std::max(thickness, 1)) {}

void FocusRing::Surround(const Control& target, int gap) {
  const int margin = gap + thickness_;
  Move(target.Left() - margin, target.Top() - margin, target.Width() + 2 * margin,
       target.Height() + 2 * margin);
  SetVisible(true);
}

// One-pixel frames from the edge inwards: dark gold, gold, light gold; what lies inside the
// ring stays as it is.
void FocusRing::Paint(HDC target, POINT origin) const {
  RECT line{origin.x, origin.y, origin.x + Width(), origin.y + Height()};
  for (int k = 0; k < thickness_ && line.right > line.left && line.bottom > line.top; ++k) {
    FrameLine(target, line, k == 0 ? kGoldDark : k == thickness_ - 1 ? kGoldLight : kGold);
    InflateRect(&line, -1, -1);
  }
}

}  // namespace parv::runtime
