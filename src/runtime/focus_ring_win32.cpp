#include "runtime/controls.h"

namespace parv::runtime {

FocusRing::FocusRing(Form& form, std::string name, COLORREF color, int thickness, PictureBox* parent)
    : Control(form, std::move(name), ControlDesign().Hidden().Disabled(), parent),
      color_(color),
      thickness_(thickness) {}

void FocusRing::Surround(const Control& target, int gap) {
  const int margin = gap + thickness_;
  Move(target.Left() - margin, target.Top() - margin, target.Width() + 2 * margin,
       target.Height() + 2 * margin);
  SetVisible(true);
}

// Four bars, so whatever lies inside the ring stays as it is.
void FocusRing::Paint(HDC target, POINT origin) const {
  HBRUSH brush = CreateSolidBrush(color_);
  if (!brush) return;
  const int x = origin.x, y = origin.y, w = Width(), h = Height(), t = thickness_;
  const RECT bars[] = {
      {x, y, x + w, y + t}, {x, y + h - t, x + w, y + h}, {x, y, x + t, y + h}, {x + w - t, y, x + w, y + h}};
  for (const RECT& bar : bars) FillRect(target, &bar, brush);
  DeleteObject(brush);
}

}  // namespace parv::runtime
