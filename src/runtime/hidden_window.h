#pragma once
#include <windows.h>

#include <functional>

// A hidden top-level window that exists only to receive messages: the host of one
// asynchronous socket, or the owner of a tray icon. It is never shown and has no
// taskbar button. Messages go to the handler slot; unhandled ones to DefWindowProc.
namespace parv::runtime {

class HiddenWindow {
 public:
  // Returns true when it handled the message; `result` is then the window procedure's result.
  using Handler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)>;

  explicit HiddenWindow(const char* title = "");
  ~HiddenWindow();
  HiddenWindow(const HiddenWindow&) = delete;
  HiddenWindow& operator=(const HiddenWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  void SetHandler(Handler handler) { handler_ = std::move(handler); }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
  Handler handler_;
};

}  // namespace parv::runtime
