#include "skin/window_drag.h"

#include <cstdint>

#include "skin/frame_metrics.h"
#include "skin/skin_geometry.h"
#include "skin/skin_resources.h"

namespace parv::skin {

namespace {

// One drag at a time for the whole program.
bool m_flgDraggingWindow = false;
std::int16_t m_iDragOffsetX = 0;
std::int16_t m_iDragOffsetY = 0;

constexpr int kLeftButton = 1;

}  // namespace

void BeginWindowDrag(runtime::Form& form, int button, float x, float y) {
  if (button != kLeftButton) return;
  UseSkinAt(form.Dpi());  // the zones follow the frame pieces drawn for this window
  if (!form.Caption().empty() && InCloseZone(x, y, form.ScaleWidth(), CloseButtonWidth(), CloseButtonHeight(),
                                             RightFrameWidth(), DpiScale(form.Dpi()))) {
    m_flgDraggingWindow = false;
    // Only the launcher window closes from here; the dialog's close zone does nothing.
    if (form.Name() == "frmBundle") form.Unload();
    return;
  }
  if (InDragZone(y, TopBarHeight())) {
    m_flgDraggingWindow = true;
    m_iDragOffsetY = static_cast<std::int16_t>(RoundHalfEven(y));
    m_iDragOffsetX = static_cast<std::int16_t>(RoundHalfEven(x));
  }
}

void DragWindow(runtime::Form& form, float x, float y) {
  if (!m_flgDraggingWindow) return;
  // The surface moves with the window, so the pointer comes back to the offsets after each move.
  const int dx = RoundHalfEven(x - m_iDragOffsetX);
  const int dy = RoundHalfEven(y - m_iDragOffsetY);
  if (dx == 0 && dy == 0) return;
  form.Move(form.Left() + dx, form.Top() + dy, form.Width(), form.Height());
}

void EndWindowDrag(runtime::Form&, int button) {
  if (button == kLeftButton) m_flgDraggingWindow = false;
}

}  // namespace parv::skin
