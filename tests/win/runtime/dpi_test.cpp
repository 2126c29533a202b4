// DPI awareness and a form's DPI: the system's DPI as the test prefix has it (96), the process
// declared per-monitor aware, fonts of the form and its controls realised at the form's DPI, and
// WM_DPICHANGED as the system sends it to a window moved onto a monitor of another DPI.
#include <gtest/gtest.h>
#include <windows.h>

#include "../skin/test_pictures.h"
#include "runtime/controls.h"
#include "runtime/dpi.h"
#include "runtime/font.h"
#include "runtime/form.h"
#include "runtime/picture.h"

namespace {

using namespace parv::runtime;

class DpiForm : public Form {
 public:
  DpiForm() : Form("frmDpi", FormDesign{"DPI"}.At(50, 60).Size(200, 100)) {}
  PictureBox surface{*this, "picSurface", ControlDesign().Size(200, 100)};
  Label label{*this, "lblText", ControlDesign().At(10, 10).Size(180, 10), &surface};
};

void SendDpiChanged(HWND window, int dpi, RECT suggested) {
  SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

TEST(Dpi, TheProcessIsDeclaredPerMonitorAware) {
  DeclareDpiAwareness();
  using GetContext = DPI_AWARENESS_CONTEXT(WINAPI*)();
  using GetAwareness = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
  HMODULE user = GetModuleHandleA("user32.dll");
  const auto getContext = reinterpret_cast<GetContext>(
      reinterpret_cast<void (*)()>(GetProcAddress(user, "GetThreadDpiAwarenessContext")));
  const auto getAwareness = reinterpret_cast<GetAwareness>(
      reinterpret_cast<void (*)()>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
  if (!getContext || !getAwareness) GTEST_SKIP() << "the system has no DPI awareness contexts";
  EXPECT_EQ(getAwareness(getContext()), DPI_AWARENESS_PER_MONITOR_AWARE);
}

TEST(Dpi, AFormTakesItsWindowsDpiAndTheTestPrefixHas96) {
  DeclareDpiAwareness();
  EXPECT_EQ(SystemDpi(), 96);
  DpiForm form;
  form.Load();
  ASSERT_TRUE(form.Loaded());
  EXPECT_EQ(WindowDpi(form.Hwnd()), 96);
  EXPECT_EQ(form.Dpi(), 96);
  EXPECT_EQ(WindowDpi(nullptr), SystemDpi());
}

TEST(Dpi, FontsAreRealisedAtTheFormsDpi) {
  const Font arial{"Arial", 8.25f, true};
  const SIZE at96 = MeasureText(arial, "Download", 96);
  const SIZE at192 = MeasureText(arial, "Download", 192);
  EXPECT_EQ(at96.cy, MeasureText(arial, "Download").cy) << "the system's DPI is the default";
  EXPECT_NEAR(at192.cy, 2 * at96.cy, 2);
  EXPECT_NEAR(at192.cx, 2 * at96.cx, at96.cx / 8) << "hinting keeps widths only roughly proportional";
}

TEST(Dpi, DpiChangedRefreshesTheControlsAndTakesTheSuggestedPlace) {
  DpiForm form;
  form.label.SetFont({"Arial", 8.25f, true});
  form.label.SetAutoSize(true);
  form.label.SetCaption("Two words");
  form.Load();
  const int labelAt96 = form.label.Height();
  const int textAt96 = form.TextHeight("X");
  const int surfaceTextAt96 = form.surface.TextHeight("X");

  SendDpiChanged(form.Hwnd(), 192, {300, 200, 700, 400});
  EXPECT_EQ(form.Dpi(), 192);
  EXPECT_NEAR(form.label.Height(), 2 * labelAt96, 2);
  EXPECT_NEAR(form.TextHeight("X"), 2 * textAt96, 2);
  EXPECT_NEAR(form.surface.TextHeight("X"), 2 * surfaceTextAt96, 2);
  // Without a handler the form takes the suggested rectangle.
  EXPECT_EQ(form.Left(), 300);
  EXPECT_EQ(form.Top(), 200);
  EXPECT_EQ(form.Width(), 400);
  EXPECT_EQ(form.Height(), 200);

  // With a handler, the handler decides; it sees the new DPI already.
  int seenDpi = 0;
  RECT seen{};
  form.onDpiChanged = [&](const RECT& suggested) {
    seenDpi = form.Dpi();
    seen = suggested;
  };
  SendDpiChanged(form.Hwnd(), 96, {10, 20, 210, 120});
  EXPECT_EQ(seenDpi, 96);
  EXPECT_EQ(seen.left, 10);
  EXPECT_EQ(seen.bottom, 120);
  EXPECT_EQ(form.Left(), 300) << "the handler did not move it";
  EXPECT_EQ(form.label.Height(), labelAt96);
}

TEST(ResizePicture, SmoothlyResizesAndRefusesWhatCannotBe) {
  // Left half red, right half blue, 4 x 2: halved it is one red and one blue pixel; at 3 x 1
  // the middle pixel is their mix.
  const Picture source =
      parv::test::MakePicture(4, 2, [](int x, int) { return x < 2 ? RGB(200, 0, 0) : RGB(0, 0, 200); });
  DpiForm form;
  PictureBox slot(form, "picSlot", ControlDesign().Hidden());
  slot.SetAutoSize(true);
  slot.SetPicture(ResizePicture(source, 2, 1));
  ASSERT_EQ(slot.Width(), 2);
  ASSERT_EQ(slot.Height(), 1);
  EXPECT_EQ(slot.Point(0, 0), RGB(200, 0, 0));
  EXPECT_EQ(slot.Point(1, 0), RGB(0, 0, 200));
  slot.SetPicture(ResizePicture(source, 3, 1));
  ASSERT_EQ(slot.Width(), 3);
  EXPECT_EQ(slot.Point(1, 0), RGB(100, 0, 100));
  EXPECT_FALSE(ResizePicture(Picture(), 2, 2));
  EXPECT_FALSE(ResizePicture(source, 0, 2));
  EXPECT_FALSE(ResizePicture(source, kMaxPictureSide + 1, 2));
}

}  // namespace
