#pragma once
#include "runtime/controls.h"

// The keyboard focus ring of the launcher's grid, in the skin's brass: a frame of
// `thickness` one-pixel lines, dark gold outside, light gold inside, gold between, drawn
// along the edges of its rectangle. It takes no mouse input (it is disabled), so clicks
// reach the picture it surrounds.
namespace parv::launcher {

class FocusRing : public runtime::Control {
 public:
  FocusRing(runtime::Form& form, std::string name, runtime::PictureBox* parent);
  void SetThickness(int thickness);
  void Paint(HDC target, POINT origin) const override;

 private:
  int thickness_ = 1;
};

}  // namespace parv::launcher
