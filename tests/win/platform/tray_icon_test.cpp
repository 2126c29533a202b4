#include <gtest/gtest.h>

#include <string>

#include "platform/tray_icon.h"

namespace {

using namespace parv::platform;

// A hidden owner window that records the tray callback messages it receives.
class TrayIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Record;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ParvTrayOwner";
    RegisterClassA(&windowClass);
    owner_ = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                             windowClass.hInstance, nullptr);
    ASSERT_NE(owner_, nullptr);
    icon_ = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));       // IDI_APPLICATION
    otherIcon_ = LoadIconA(nullptr, MAKEINTRESOURCEA(32516));  // IDI_INFORMATION
    ASSERT_NE(icon_, nullptr);
    ASSERT_NE(otherIcon_, nullptr);
  }
  void TearDown() override {
    DeleteTrayIcon(owner_, kId);
    DestroyWindow(owner_);
  }
  static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_MOUSEMOVE) lastMouseCode_ = l;
    return DefWindowProcA(window, message, w, l);
  }

  static constexpr UINT kId = 0;
  static inline LPARAM lastMouseCode_ = 0;
  HWND owner_ = nullptr;
  HICON icon_ = nullptr;
  HICON otherIcon_ = nullptr;
};

TEST_F(TrayIconTest, TheShellsAnswerComesBack) {
  EXPECT_FALSE(DeleteTrayIcon(owner_, kId)) << "no icon was added";
  EXPECT_FALSE(SetTrayTip(owner_, "no icon yet", kId));
  ASSERT_TRUE(AddTrayIcon(owner_, "Parvelle Bundle Launcher", icon_, kId));
  EXPECT_TRUE(SetTrayTip(owner_, std::string(100, 'T'), kId));
  EXPECT_TRUE(SetTrayTip(owner_, "", kId));
  EXPECT_TRUE(SetTrayIcon(owner_, otherIcon_, kId));
  EXPECT_FALSE(SetTrayIcon(owner_, otherIcon_, kId + 1)) << "another identifier has no icon";
  EXPECT_TRUE(DeleteTrayIcon(owner_, kId));
  EXPECT_FALSE(SetTrayTip(owner_, "deleted", kId));
  EXPECT_FALSE(DeleteTrayIcon(owner_, kId));
}

// Wine's own notification area (no other tray host on the test display) is a window at the
// screen's top-left corner with the first icon at about (12, 32); a real click there must
// reach the owner as WM_MOUSEMOVE carrying WM_LBUTTONUP.
TEST_F(TrayIconTest, AClickOnTheIconReachesTheOwnerAsAMouseMove) {
  ASSERT_TRUE(AddTrayIcon(owner_, "Parvelle Bundle Launcher", icon_, kId));
  INPUT clicks[3] = {};
  for (INPUT& input : clicks) input.type = INPUT_MOUSE;
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  clicks[0].mi.dx = (12 * 65536 + width / 2) / width;
  clicks[0].mi.dy = (32 * 65536 + height / 2) / height;
  clicks[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  lastMouseCode_ = 0;
  // The tray window may still be appearing: click again until the callback comes, bounded.
  const DWORD deadline = GetTickCount() + 10000;
  while (lastMouseCode_ != WM_LBUTTONUP && static_cast<LONG>(deadline - GetTickCount()) > 0) {
    SendInput(3, clicks, sizeof(INPUT));
    const DWORD until = GetTickCount() + 500;
    while (lastMouseCode_ != WM_LBUTTONUP && static_cast<LONG>(until - GetTickCount()) > 0) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, until - GetTickCount(), QS_ALLINPUT);
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
  }
  EXPECT_EQ(lastMouseCode_, WM_LBUTTONUP);
}

}  // namespace
