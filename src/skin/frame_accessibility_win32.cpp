#include "skin/frame_accessibility.h"

#include <algorithm>

#include "runtime/form.h"
#include "skin/frame_metrics.h"
#include "skin/skin_geometry.h"

namespace parv::skin {

namespace {

// The close box as painted, in the form's client coordinates (cut at the surface's edge).
RECT CloseBoxRect(const runtime::PictureBox& surface) {
  const RECT area = surface.FormRect();
  const int left = CloseButtonLeft(surface.Width(), CloseButtonWidth(), RightFrameWidth());
  return RECT{area.left + left, area.top + kCloseButtonTop,
              area.left + std::min(left + CloseButtonWidth(), surface.Width()),
              area.top + kCloseButtonTop + CloseButtonHeight()};
}

// A left press and release at the middle of the close box, as the mouse would give them.
void ClickCloseBox(runtime::PictureBox& surface) {
  const RECT box = CloseBoxRect(surface);
  const RECT area = surface.FormRect();
  const runtime::MouseEvent press{1, 0, static_cast<float>((box.left + box.right) / 2 - area.left),
                                  static_cast<float>((box.top + box.bottom) / 2 - area.top)};
  if (surface.onMouseDown) surface.onMouseDown(press);
  if (surface.onMouseUp) surface.onMouseUp(press);
}

}  // namespace

void ExposeFrameParts(runtime::PictureBox& surface) {
  runtime::Form& form = surface.OwnerForm();
  const bool framed = !form.Caption().empty();
  runtime::AccessiblePart title;
  runtime::AccessiblePart close;
  if (framed) {
    title.role = runtime::AccessibleRole::kTitleBar;
    title.name = [&form] { return form.Caption(); };
    title.rect = [&surface] {
      const RECT area = surface.FormRect();
      return RECT{area.left, area.top, area.left + surface.Width(), area.top + TopBarHeight()};
    };
    close.role = runtime::AccessibleRole::kPushButton;
    close.name = [] { return std::string("Close"); };
    close.rect = [&surface] { return CloseBoxRect(surface); };
    close.defaultAction = [&surface] { ClickCloseBox(surface); };
  }
  // A captionless form has neither; a part with no role is not shown to screen readers.
  form.SetAccessiblePart("skin.title", std::move(title));
  form.SetAccessiblePart("skin.close", std::move(close));
}

}  // namespace parv::skin
