// A form's window procedure: painting (one routine for WM_PAINT and WM_PRINTCLIENT),
// activation, size, keys, and the mouse routed to the windowless controls.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "runtime/accessible_object.h"
#include "runtime/application.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime/form_messages.h"
#include "runtime/handles.h"
#include "runtime/loaded_forms.h"

namespace parv::runtime {

// Starts null, so the first activation of any form fires Activate.
Form* Form::lastActivated_ = nullptr;

namespace {

int ShiftState() {
  // The high bit of GetKeyState is set while the key is down as of the message being handled, so
  // the state matches the queued key. For example, Ctrl with Shift gives 3.
  return (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
         (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

int HeldButtons(WPARAM wParam) {
  // The buttons held according to the message's flags, in the same 1/2/4 coding as MouseEvent's
  // button.
  return ((wParam & MK_LBUTTON) ? 1 : 0) | ((wParam & MK_RBUTTON) ? 2 : 0) | ((wParam & MK_MBUTTON) ? 4 : 0);
}

// The control and all its parents' rectangles contain the point.
bool ContainsPoint(const Control& control, POINT point) {
  // Walks up through every parent, so a part that a parent clips away is not hit, matching Paint's
  // clipping.
  for (const Control* part = &control; part; part = part->Parent()) {
    const RECT rect = part->FormRect();
    if (!PtInRect(&rect, point)) return false;
  }
  return true;
}

}  // namespace

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd_, &paint);
      if (dc) Paint(dc);
      EndPaint(hwnd_, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      // The target DC comes in wParam; the same compositing draws into it.
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        KeepAboveApplicationWindow();
        // Activate is posted unless this form already fired it during this showing and no other
        // form has fired since. A return from another program or a message box to the same form
        // therefore fires nothing.
        if (!activatedWhileShown_ || lastActivated_ != this) {
          activatedWhileShown_ = true;
          lastActivated_ = this;
          PostMessageA(hwnd_, kActivateMessage, 0, 0);
        }
      }
      break;
    case kActivateMessage:
      // Checked again on arrival, because the form may have been hidden in between.
      if (Visible()) Fire(onActivate);
      return 0;
    case kUpdateToolTipsMessage:
      if (toolTipsDirty_) UpdateToolTips();
      return 0;
    case WM_WINDOWPOSCHANGED:
      // Any Z-order change (flag not set) re-asserts the form's place over the application window.
      if (!(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOZORDER)) KeepAboveApplicationWindow();
      break;  // DefWindowProc turns it into WM_SIZE and WM_MOVE
    case WM_SIZE:
      // Minimizing keeps the last normal size, because a minimized window reports a zero client
      // size.
      if (wParam == SIZE_MINIMIZED) {
        state_ = WindowState::Minimized;
      } else {
        state_ = WindowState::Normal;
        width_ = LOWORD(lParam);
        height_ = HIWORD(lParam);
      }
      Invalidate();
      Fire(onResize);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Fire(onKeyDown, static_cast<int>(wParam), ShiftState());
      if (message == WM_KEYDOWN) return 0;
      break;  // Alt+F4 and the like stay with the system
    case WM_KEYUP:
    case WM_SYSKEYUP:
      Fire(onKeyUp, static_cast<int>(wParam), ShiftState());
      if (message == WM_KEYUP) return 0;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      // Mouse messages are consumed here and never reach DefWindowProc.
      RouteMouse(message, wParam, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      // When another window takes the capture, the captured control is dropped and the next
      // message is hit-tested again; pressed_ stays.
      if (reinterpret_cast<HWND>(lParam) != hwnd_) captured_ = nullptr;
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        POINT point;
        GetCursorPos(&point);
        ScreenToClient(hwnd_, &point);
        // While a control holds the capture, its cursor stays even outside it. Otherwise the
        // topmost shown, enabled control under the point decides, and with none the cursor is the
        // arrow.
        Control* control = captured_ ? captured_ : HitTest(point);
        ::SetCursor(control && control->Cursor() ? control->Cursor() : LoadCursorA(nullptr, IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_CLOSE:
      // Returning 0 keeps DefWindowProc from destroying the window, so a QueryUnload that cancels
      // really keeps the form.
      Unload(UnloadMode::ControlMenu);
      return 0;
    case WM_GETOBJECT:
      return AnswerGetObject(wParam, lParam);
    case kRunPostedActionsMessage:
      RunPostedActions();
      return 0;
    case WM_DPICHANGED: {
      // The rectangle is copied before SetDpi refreshes the controls. HIWORD(wParam) is the new
      // vertical DPI.
      const RECT suggested = *reinterpret_cast<const RECT*>(lParam);
      SetDpi(HIWORD(wParam));
      if (onDpiChanged) {
        Fire(onDpiChanged, suggested);
      } else {
        Move(suggested.left, suggested.top, suggested.right - suggested.left,
             suggested.bottom - suggested.top);
      }
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

// Composites into a buffer (background colour, then every shown control bottom to top,
// clipped to its parents) and copies the buffer to the window in one go.
void Form::Paint(HDC dc) {
  // The tooltip rebuild is posted rather than done during painting, and only while it is marked
  // dirty.
  if (toolTipsDirty_) PostMessageA(hwnd_, kUpdateToolTipsMessage, 0, 0);
  // Sizes of at least 1 avoid a zero-sized bitmap, which would come back as 1×1 monochrome.
  const GdiBitmap bitmap(CreateCompatibleBitmap(dc, std::max(width_, 1), std::max(height_, 1)));
  // When the buffer cannot be made, nothing is drawn and the window keeps its old pixels.
  if (!bitmap) return;
  const DrawingDc drawing(dc, bitmap.Get());
  if (!drawing) return;
  const HDC buffer = drawing.Get();
  FillSolid(buffer, RECT{0, 0, width_, height_}, backColor_);
  for (const Control* control : controls_) {
    if (!control->Shown()) continue;
    // SaveDC and RestoreDC undo each control's clipping, so the next control starts unclipped.
    const int saved = SaveDC(buffer);
    // Intersecting the rectangle of every ancestor clips nested controls to all of them.
    for (const Control* parent = control->Parent(); parent; parent = parent->Parent()) {
      const RECT clip = parent->FormRect();
      IntersectClipRect(buffer, clip.left, clip.top, clip.right, clip.bottom);
    }
    const RECT rect = control->FormRect();
    control->Paint(buffer, POINT{rect.left, rect.top});
    RestoreDC(buffer, saved);
  }
  // One copy to the window, so the layers are never seen half drawn.
  BitBlt(dc, 0, 0, width_, height_, buffer, 0, 0, SRCCOPY);
}

Control* Form::HitTest(POINT point) const {
  // controls_ is bottom first, so it is scanned in reverse. Hidden and disabled controls let the
  // point fall through to those below.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control* control = *it;
    if (control->Shown() && control->Enabled() && ContainsPoint(*control, point)) return control;
  }
  return nullptr;
}

// The control that got a press keeps the mouse (capture) until every button is up; a left
// release over that same control is its Click.
void Form::RouteMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // A captured control gets every mouse message, even outside its rectangle, with coordinates
  // relative to it, which may be negative.
  Control* target = captured_ ? captured_ : HitTest(point);
  if (!target) return;
  const RECT rect = target->FormRect();
  MouseEvent event{0, ShiftState(), static_cast<float>(point.x - rect.left),
                   static_cast<float>(point.y - rect.top)};
  switch (message) {
    case WM_MOUSEMOVE:
      event.button = HeldButtons(wParam);
      Fire(target->onMouseMove, event);
      return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // 1 left, 2 right, 4 middle.
      event.button = message == WM_LBUTTONDOWN ? 1 : message == WM_RBUTTONDOWN ? 2 : 4;
      // Only the first press captures; pressing a second button while one is held keeps the same
      // target.
      if (!captured_) {
        captured_ = target;
        SetCapture(hwnd_);
      }
      // Only a left press arms a Click.
      if (event.button == 1) pressed_ = target;
      Fire(target->onMouseDown, event);
      return;
    default: {
      event.button = message == WM_LBUTTONUP ? 1 : message == WM_RBUTTONUP ? 2 : 4;
      // For example, pressing a button, dragging off it and releasing gives no click, yet
      // onMouseUp still fires on that button.
      const bool clicked = event.button == 1 && pressed_ == target && ContainsPoint(*target, point);
      if (event.button == 1) pressed_ = nullptr;
      // A release's flags no longer include the released button, so zero means every button is up.
      if (HeldButtons(wParam) == 0) {
        captured_ = nullptr;
        if (hwnd_ && GetCapture() == hwnd_) ReleaseCapture();
      }
      Fire(target->onMouseUp, event);
      // The release handler may have hidden or unloaded the form: then there is no click.
      if (clicked && hwnd_ && IsWindowVisible(hwnd_) && target->Enabled() && target->Shown())
        Fire(target->onClick);
      return;
    }
  }
}

// Tooltips: one rectangle tool per shown control with a tip, rebuilt when anything moved.
void Form::UpdateToolTips() {
  // Cleared first, so a rebuild that returns early still counts as done until something marks it
  // dirty again.
  toolTipsDirty_ = false;
  if (!hwnd_) return;
  const bool anyTip = std::any_of(controls_.begin(), controls_.end(),
                                  [](const Control* control) { return !control->ToolTip().empty(); });
  // No tips and no tooltip window yet: there is nothing to build.
  if (!anyTip && !toolTips_) return;
  if (!toolTips_) {
    // Common controls are initialised once per process, when they are first needed.
    static const bool commonControls = [] {
      INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
      return InitCommonControlsEx(&init) != FALSE;
    }();
    if (!commonControls) return;
    // Owned by the form's window, so the system destroys it with that window. TTS_ALWAYSTIP shows
    // tips while the form is inactive, and TTS_NOPREFIX keeps & characters in the text.
    toolTips_ = CreateWindowExA(
        WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!toolTips_) return;
  }
  TOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.hwnd = hwnd_;
  // Every tool from the last rebuild is removed by id before the ids restart at 0.
  for (int id = 0; id < toolIds_; ++id) {
    tool.uId = static_cast<UINT_PTR>(id);
    SendMessageA(toolTips_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
  toolIds_ = 0;
  for (const Control* control : controls_) {
    if (control->ToolTip().empty() || !control->Shown()) continue;
    // TTF_SUBCLASS lets the tooltip watch the form's mouse messages itself, so RouteMouse relays
    // nothing.
    tool.uFlags = TTF_SUBCLASS;
    tool.uId = static_cast<UINT_PTR>(toolIds_++);
    // The rectangles are in the form's client coordinates, so they go stale when controls move,
    // which is why the tools are rebuilt.
    tool.rect = control->FormRect();
    tool.lpszText = const_cast<char*>(control->ToolTip().c_str());
    SendMessageA(toolTips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

}  // namespace parv::runtime
