#include "platform/tray_icon.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
