// Form lifecycle, showing, window state and geometry. Messages, painting and input are in
// form_events_win32.cpp.
#include "runtime/form.h"

#include <algorithm>
#include <utility>

#include "runtime/application.h"
#include "runtime/controls.h"
#include "runtime/event_loop.h"
#include "runtime/loaded_forms.h"

namespace parv::runtime {

// The window class of every form; its procedure hands messages to the form object.
struct FormWindowClass {
  static constexpr const char* kName = "ParvForm";
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE arrives during CreateWindowExA, before it returns. Storing the Form (passed as
    // the create parameter by Load) here lets the messages sent during creation already reach
    // HandleMessage.
    if (message == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      static_cast<Form*>(create->lpCreateParams)->hwnd_ = hwnd;
    }
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // The pointer is cleared on WM_NCDESTROY, the last message a window gets. `form` was read just
    // before, so this last message still reaches the form.
    if (message == WM_NCDESTROY) SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    // Unload and the destructor clear hwnd_ before DestroyWindow. The mismatch then sends every
    // destroy-time message to the default procedure instead of the form's handlers.
    if (!form || form->hwnd_ != hwnd) return DefWindowProcA(hwnd, message, wParam, lParam);
    try {
      return form->HandleMessage(message, wParam, lParam);
    } catch (...) {
      return DefWindowProcA(hwnd, message, wParam, lParam);
    }
  }
  static bool Register() {
    // The class is registered once per process. If registration fails, it stays failed, and Load
    // then creates no window.
    static const bool registered = [] {
      WNDCLASSA windowClass{};
      windowClass.lpfnWndProc = Procedure;
      windowClass.hInstance = GetModuleHandleA(nullptr);
      windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
      windowClass.lpszClassName = kName;
      return RegisterClassA(&windowClass) != 0;
    }();
    return registered;
  }
};

Form::Form(std::string name, FormDesign design)
    : name_(std::move(name)),
      design_(std::move(design)),
      caption_(design_.caption),
      width_(design_.width),
      height_(design_.height),
      backColor_(design_.backColor),
      dpi_(SystemDpi()) {}

Form::~Form() {
  DropAccessibleObject();
  // Forget the window first: messages sent while it is destroyed must not reach handlers
  // whose objects are already gone.
  HWND window = std::exchange(hwnd_, nullptr);
  if (window) DestroyWindow(window);
  if (lastActivated_ == this) lastActivated_ = nullptr;
  RemoveLoadedForm(this);
}

void Form::Load() {
  // Load does nothing when a window exists already, so Show and ShowModal can call it on every
  // use.
  if (hwnd_ || !FormWindowClass::Register()) return;
  // A tool window gets no taskbar button; WS_EX_APPWINDOW forces one.
  const DWORD exStyle = design_.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
  hwnd_ = CreateWindowExA(exStyle, FormWindowClass::kName, caption_.c_str(), WS_POPUP | WS_CLIPCHILDREN,
                          design_.left, design_.top, width_, height_, nullptr, nullptr,
                          GetModuleHandleA(nullptr), this);
  if (!hwnd_) return;
  // The window's own DPI can differ from the system DPI taken in the constructor. SetDpi acts only
  // when the value changes.
  SetDpi(WindowDpi(hwnd_));
  // An icon set before the form was loaded is kept in icon_ and applied to the new window here.
  if (icon_) SetIcon(icon_);
  AddLoadedForm(this);
  Fire(onLoad);
}

bool Form::Unload(UnloadMode mode) {
  if (!hwnd_) return true;
  bool cancel = false;
  // The handler can set `cancel` to keep the form loaded, or unload it itself.
  Fire(onQueryUnload, cancel, mode);
  if (cancel) return false;
  if (!hwnd_) return true;  // the handler unloaded it already
  // The owner of a modal form gets its input back before the window goes, as in Hide.
  if (modalOwner_) EnableWindow(modalOwner_, TRUE);
  modalOwner_ = nullptr;
  // Remembered controls must not outlive the window that routed input to them.
  captured_ = pressed_ = nullptr;
  DropAccessibleObject();
  HWND window = hwnd_;
  hwnd_ = nullptr;
  DestroyWindow(window);  // also destroys the tooltip window it owns
  toolTips_ = nullptr;
  toolIds_ = 0;
  // With shownOnce_ reset, a reloaded form is placed again and fires Resize again on its next
  // show.
  shownOnce_ = activatedWhileShown_ = false;
  if (lastActivated_ == this) lastActivated_ = nullptr;
  RemoveLoadedForm(this);
  return true;
}

void Form::Show() {
  Load();
  if (!hwnd_) return;
  const bool first = !shownOnce_;
  // Placing happens only on the first show after each load, so later shows keep the position the
  // user gave. The owner is the one ShowModal sets through GWLP_HWNDPARENT.
  if (first) PlaceOnFirstShow(GetWindow(hwnd_, GW_OWNER));
  shownOnce_ = true;
  if (state_ == WindowState::Minimized) {
    // A form in the minimized state is shown minimized without taking activation.
    ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_SHOWNOACTIVATE : SW_SHOWMINNOACTIVE);
  } else {
    // SW_RESTORE brings an iconic window back to normal size; the form then takes the foreground
    // and the keyboard focus.
    ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(hwnd_);
    ::SetFocus(hwnd_);
  }
  KeepAboveApplicationWindow();
  Invalidate();
  // Resize fires once after the first placement, so handlers lay out for the size actually shown.
  if (first) Fire(onResize);
}

void Form::Hide() {
  if (!hwnd_) return;
  // Give the owner back its input first, so that activation returns to it and not elsewhere.
  if (modalOwner_) EnableWindow(modalOwner_, TRUE);
  if (GetCapture() == hwnd_) ReleaseCapture();
  ShowWindow(hwnd_, SW_HIDE);
  activatedWhileShown_ = false;
  // Loops waiting on shown forms re-check their condition, such as ShowModal's wait for the form
  // to become invisible.
  WakeEventLoops();
}

bool Form::Visible() const {
  return hwnd_ && IsWindowVisible(hwnd_);
}

void Form::ShowModal(Form& owner) {
  Load();
  if (!hwnd_) return;
  HWND ownerWindow = owner.Hwnd();
  // Setting the owner keeps the form above it. Disabling the owner makes it refuse input until the
  // form hides or unloads. Visible() is also false once hwnd_ is null, so unloading ends the wait
  // too.
  SetWindowLongPtrA(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerWindow));
  if (ownerWindow) EnableWindow(ownerWindow, FALSE);
  modalOwner_ = ownerWindow;
  Show();
  RunEventsUntil([this] { return !Visible(); });
  // The owner may have been destroyed while events ran, hence the IsWindow check.
  if (ownerWindow && IsWindow(ownerWindow)) {
    EnableWindow(ownerWindow, TRUE);
    if (IsWindowVisible(ownerWindow)) SetActiveWindow(ownerWindow);
  }
  modalOwner_ = nullptr;
}

void Form::PlaceOnFirstShow(HWND owner) {
  // The default area is the primary screen in pixels.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  switch (design_.startPosition) {
    case StartPosition::Manual:
      return;
    case StartPosition::CenterOwner:
      // CenterOwner falls back to the screen when there is no owner, or it is hidden or minimized.
      if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &area);
      break;
    case StartPosition::CenterScreen:
      break;
  }
  // For example, a 1920-wide screen and width_ 800 give left = (1920 - 800) / 2 = 560. A form
  // wider than the area gets a negative offset.
  const int left = area.left + (area.right - area.left - width_) / 2;
  const int top = area.top + (area.bottom - area.top - height_) / 2;
  Move(left, top, width_, height_);
}

void Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  if (hwnd_) SetWindowTextA(hwnd_, caption_.c_str());
}

WindowState Form::GetWindowState() const {
  // A visible form reports its real state; a hidden one reports the stored state_.
  if (Visible()) return IsIconic(hwnd_) ? WindowState::Minimized : WindowState::Normal;
  return state_;
}

// A hidden form keeps the state and takes it when it is shown.
void Form::SetWindowState(WindowState state) {
  state_ = state;
  if (Visible()) ShowWindow(hwnd_, state == WindowState::Minimized ? SW_MINIMIZE : SW_RESTORE);
}

int Form::Left() const {
  RECT rect;
  // A minimized window's rectangle is not its normal position, so design_'s values, which Move
  // keeps current, are returned instead.
  if (hwnd_ && !IsIconic(hwnd_) && GetWindowRect(hwnd_, &rect)) return rect.left;
  return design_.left;
}

int Form::Top() const {
  RECT rect;
  if (hwnd_ && !IsIconic(hwnd_) && GetWindowRect(hwnd_, &rect)) return rect.top;
  return design_.top;
}

void Form::Move(int left, int top, int width, int height) {
  design_.left = left;
  design_.top = top;
  // Negative sizes are stored as zero.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (!hwnd_) return;
  // A minimized window takes the rectangle as its normal placement. It moves there when restored,
  // while its minimized position stays.
  if (IsIconic(hwnd_)) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(hwnd_, &placement);
    placement.rcNormalPosition = {left, top, left + width_, top + height_};
    SetWindowPlacement(hwnd_, &placement);
    return;
  }
  SetWindowPos(hwnd_, nullptr, left, top, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetBackColor(COLORREF color) {
  backColor_ = color;
  Invalidate();
}

void Form::SetDpi(int dpi) {
  // A zero or negative DPI and an unchanged one are ignored. Otherwise every control re-measures
  // for the new value.
  if (dpi <= 0 || dpi == dpi_) return;
  dpi_ = dpi;
  for (Control* control : controls_) control->DpiChanged();
  Invalidate();
}

int Form::TextWidth(const std::string& text) const {
  // Measured in pixels at the form's current DPI with the form's font.
  return MeasureText(font_, text, dpi_).cx;
}
int Form::TextHeight(const std::string& text) const {
  return MeasureText(font_, text, dpi_).cy;
}

void Form::SetIcon(HICON icon) {
  icon_ = icon;
  if (!hwnd_) return;
  SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void Form::Refresh() {
  if (!hwnd_) return;
  // The background is not erased, and UpdateWindow paints now instead of waiting for the pump.
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
}

void Form::Invalidate() {
  // Tooltips are marked stale even while hidden, so the next paint rebuilds them.
  toolTipsDirty_ = true;
  // A hidden window has nothing on the screen to mark, and showing it paints all of it. A
  // layout before the first show moves and fills many controls: each mark is a call into the
  // window system.
  if (hwnd_ && IsWindowVisible(hwnd_)) InvalidateRect(hwnd_, nullptr, FALSE);
}

void Form::BringToTop() {
  if (!hwnd_) return;
  // The form is raised in z-order without activation or a change of size or position.
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  KeepAboveApplicationWindow();
}

void Form::SetForeground() {
  if (hwnd_) SetForegroundWindow(hwnd_);
}

void Form::SetFocus() {
  if (hwnd_) ::SetFocus(hwnd_);
}

// A second instance takes the window directly above the hidden application window as this
// instance's main form: keep it there.
void Form::KeepAboveApplicationWindow() {
  if (!hwnd_ || MainForm() != this) return;
  HWND application = ApplicationWindow();
  // GW_HWNDPREV is the window directly above the application window. If that is this form already,
  // nothing moves.
  if (!application || GetWindow(application, GW_HWNDPREV) == hwnd_) return;
  // SetWindowPos puts the application window right after this form, that is, directly below it.
  SetWindowPos(application, hwnd_, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
}

void Form::AddControl(Control* control) {
  controls_.push_back(control);
}

void Form::RemoveControl(Control* control) {
  // Every occurrence is erased, and any remembered capture, press or accessible focus on the
  // control is dropped.
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  if (captured_ == control) captured_ = nullptr;
  if (pressed_ == control) pressed_ = nullptr;
  if (accessibleFocus_ == control) accessibleFocus_ = nullptr;
}

void Form::ControlMovedToFront(Control* control) {
  // Erasing first keeps the control in the list once, now at its end.
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  controls_.push_back(control);
  Invalidate();
}

void Form::ControlToolTipChanged() {
  Invalidate();
}

}  // namespace parv::runtime
