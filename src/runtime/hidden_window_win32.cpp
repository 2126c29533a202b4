#include "runtime/hidden_window.h"

namespace parv::runtime {

namespace {
constexpr char kClassName[] = "ParvHiddenWindow";

void RegisterClassOnce() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;  // replaced per window right after creation
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClassName;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
}
}  // namespace

HiddenWindow::HiddenWindow(const char* title) {
  RegisterClassOnce();
  // A tool window is never listed in the taskbar; WS_POPUP without WS_VISIBLE stays hidden.
  hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, title, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
  if (hwnd_ == nullptr) return;
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HiddenWindow::WindowProc));
}

HiddenWindow::~HiddenWindow() {
  if (hwnd_ == nullptr) return;
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

LRESULT CALLBACK HiddenWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<HiddenWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self != nullptr && self->handler_) {
    LRESULT result = 0;
    try {
      if (self->handler_(message, wParam, lParam, result)) return result;
    } catch (...) {
      // Nothing may escape into the system's dispatcher; the message counts as handled.
      return 0;
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace parv::runtime
