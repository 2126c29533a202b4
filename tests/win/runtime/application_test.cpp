/*
 * Tests the runtime's process-wide parts: the hidden application window and its title, the main
 * form staying directly above it in the z-order, message boxes, sizing from twips, and the message
 * loop ending. The previous-instance check needs two processes. The parent test runs a copy of
 * this program filtered to PreviousInstanceFirst, which shows a form, puts its window handle in an
 * environment variable and starts PreviousInstanceSecond. That second stage finds the application
 * window by title and compares the window above it. Each stage skips itself unless the variable
 * holds what that stage expects.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "../child_process.h"
#include "runtime/application.h"
#include "runtime/form.h"
#include "runtime/message_box.h"
#include "runtime_test_support.h"

namespace {

using namespace parv::runtime;
using parv::test::PumpUntil;

// Test processes run side by side: each window title is its own.
const std::string kTitle =
    std::string("Parvelle Runtime Test ").append(std::to_string(GetCurrentProcessId()));

// Returned by value, with the caption the same as the form's name; every form here is 160×90 at
// (50, 50).
Form MakeForm(const char* name) {
  return Form(name, FormDesign{name}.At(50, 50).Size(160, 90));
}

TEST(ApplicationWindow, IsHiddenAndBearsTheApplicationTitle) {
  InitApplication(kTitle);
  HWND app = FindWindowA("ThunderRT6Main", kTitle.c_str());
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app, ApplicationWindow());
  EXPECT_FALSE(IsWindowVisible(app));
  EXPECT_EQ(AppTitle(), kTitle);
  // Retitles the application window itself, so a search by the old title no longer finds it.
  SetAppTitle("unwanted instance");
  EXPECT_EQ(FindWindowA("ThunderRT6Main", kTitle.c_str()), nullptr);
  EXPECT_EQ(FindWindowA("ThunderRT6Main", "unwanted instance"), app);
}

TEST(ApplicationWindow, MainFormStaysDirectlyAboveIt) {
  InitApplication(kTitle);
  Form main = MakeForm("frmMain");
  Form other = MakeForm("frmOther");
  HWND app = ApplicationWindow();
  main.Show();
  EXPECT_EQ(MainForm(), &main);
  // GW_HWNDPREV is the window just above in z-order; the main form must sit there even while other
  // forms are shown above it.
  EXPECT_EQ(GetWindow(app, GW_HWNDPREV), main.Hwnd()) << "after the first showing";
  other.Show();
  // The wait's result is not checked; the assertion after it is the test.
  PumpUntil([&] { return GetActiveWindow() == other.Hwnd(); }, 2000);
  EXPECT_EQ(GetWindow(app, GW_HWNDPREV), main.Hwnd()) << "with another form on top";
  main.SetWindowState(WindowState::Minimized);
  main.Hide();
  EXPECT_EQ(GetWindow(app, GW_HWNDPREV), main.Hwnd()) << "minimized and hidden";
  main.SetWindowState(WindowState::Normal);
  main.Show();
  PumpUntil([&] { return GetActiveWindow() == main.Hwnd(); }, 2000);
  EXPECT_EQ(GetWindow(app, GW_HWNDPREV), main.Hwnd()) << "shown again";
  other.BringToTop();
  main.BringToTop();
  EXPECT_EQ(GetWindow(app, GW_HWNDPREV), main.Hwnd()) << "brought to the top";
}

// A second process of the same program finds the first one's main form through its hidden
// application window, as the launcher's hand-over does. Both run from a copy of this program
// of their own, so that no other test process's windows are in the way.
const char* kInstanceVariable = "PARV_RUNTIME_INSTANCE";

TEST(PreviousInstance, ASecondProcessFindsTheMainFormOfTheFirst) {
  const auto folder = parv::test::FreshTempFolder("parv-instance");
  // Tells the child to run the first stage; the child inherits this environment.
  SetEnvironmentVariableA(kInstanceVariable, "first");
  EXPECT_EQ(parv::test::RunCopyOfThisProgram(folder / "instance.exe", "PreviousInstanceFirst.*"), 0);
  // A null value removes the variable again, so later tests in this process do not see it.
  SetEnvironmentVariableA(kInstanceVariable, nullptr);
  std::error_code error;
  // The error_code overload keeps a failed cleanup from throwing.
  std::filesystem::remove_all(folder, error);
}

TEST(PreviousInstanceFirst, Run) {
  const char* role = std::getenv(kInstanceVariable);
  if (!role || std::string(role) != "first") GTEST_SKIP() << "runs only as a child of PreviousInstance";
  InitApplication("Parvelle Instance Test");
  Form main = MakeForm("frmMain");
  main.Show();
  // The handle is passed as a decimal number; the second stage compares its own lookup in the same
  // form.
  SetEnvironmentVariableA(kInstanceVariable,
                          std::to_string(reinterpret_cast<std::uintptr_t>(main.Hwnd())).c_str());
  // The second stage runs from the same copy, and it sees the variable that now holds the handle
  // rather than "first".
  EXPECT_EQ(parv::test::RunCopyOfThisProgram(parv::test::ThisProgram(), "PreviousInstanceSecond.*"), 0);
  parv::test::MarkChildRan();
}

TEST(PreviousInstanceSecond, Run) {
  const char* expected = std::getenv(kInstanceVariable);
  // Runs only when the variable holds something other than "first", that is, the handle set by the
  // first stage.
  if (!expected || std::string(expected) == "first")
    GTEST_SKIP() << "runs only as a child of PreviousInstance";
  HWND app = FindWindowA("ThunderRT6Main", "Parvelle Instance Test");
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(std::to_string(reinterpret_cast<std::uintptr_t>(GetWindow(app, GW_HWNDPREV))), expected);
  parv::test::MarkChildRan();
}

TEST(MessageBoxes, AreTitledWithTheApplicationTitleAndOwnedByTheActiveForm) {
  InitApplication(kTitle);
  Form form = MakeForm("frmAsk");
  form.Show();
  // The active form becomes the message box's owner, so it must be active before MsgBox is called.
  ASSERT_TRUE(PumpUntil([&] { return ActiveForm() == &form; }, 3000));
  std::atomic<HWND> owner{nullptr};
  std::atomic<bool> seen{false};
  std::string text;
  // MsgBox blocks this thread in its modal loop, so a second thread looks for the dialog by class
  // and title, records its text and owner, and clicks No. It tries up to 400 × 25 ms, about ten
  // seconds. text is read only after join.
  std::thread watcher([&] {
    for (int i = 0; i < 400 && !seen; ++i) {
      HWND box = FindWindowA("#32770", kTitle.c_str());
      if (box) {
        char buffer[200] = {};
        GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
        text = buffer;
        owner = GetWindow(box, GW_OWNER);
        seen = true;
        // Clicking No ends MsgBox with IDNO, which lets this thread go on.
        SendMessageA(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
      }
      Sleep(25);
    }
  });
  const int answer = MsgBox("Would you like to go on?", MB_YESNO);
  watcher.join();
  ASSERT_TRUE(seen);
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(text, "Would you like to go on?");
  EXPECT_EQ(owner.load(), form.Hwnd());
}

// A window designed in twips (1/1440 inch) is sized in pixels through the screen's twips per
// pixel: on the test screen's 96 pixels per inch it is as many pixels as its design's inches
// times 96.
TEST(Screen, AFormDesignedInTwipsIsItsDesignSizeOnTheScreen) {
  const HDC screen = GetDC(nullptr);
  const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
  const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // At 96 DPI a pixel is 1440 / 96 = 15 twips, which is the divisor the cases rely on.
  ASSERT_EQ(dpiX, 96) << "the test prefix runs at 96 DPI";
  ASSERT_EQ(dpiY, 96) << "the test prefix runs at 96 DPI";
  struct Case {
    const char* what;
    int widthTwips, heightTwips;
    int width, height;  // pixels on the screen
  };
  // For example, 6360 / 15 = 424 and 4425 / 15 = 295; each size here divides by 15 with no
  // remainder.
  const Case cases[] = {
      {"an inch by half an inch", 1440, 720, 96, 48},
      {"the launcher window", 6360, 4425, 424, 295},
      {"the progress dialog's width", 4845, 1200, 323, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form form = MakeForm("frmTwips");
    form.Move(50, 50, c.widthTwips / TwipsPerPixelX(), c.heightTwips / TwipsPerPixelY());
    form.Show();
    RECT onScreen{};
    // GetWindowRect measures the outer window, so the size given to Move is the window's own size.
    ASSERT_TRUE(GetWindowRect(form.Hwnd(), &onScreen));
    EXPECT_EQ(onScreen.right - onScreen.left, c.width);
    EXPECT_EQ(onScreen.bottom - onScreen.top, c.height);
  }
}

TEST(MessageLoop, EndsWhenTheLastFormIsUnloaded) {
  Form form = MakeForm("frmLast");
  form.Show();
  Form* target = &form;
  // Posted rather than sent, so the close is handled inside RunMessageLoop, which returns 0 once
  // no form is loaded.
  PostMessageA(form.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_FALSE(IsFormLoaded(*target));
}

}  // namespace
