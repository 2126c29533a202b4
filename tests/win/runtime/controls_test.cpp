/*
 * Tests the windowless controls drawn on a form: how a label sizes itself and fires change events,
 * how controls are layered over a surface, PictureBox pixels and resizing, mouse routing and
 * capture, and cursors with tooltips. TestForm gives one surface PictureBox with an image, a
 * hidden image and a label as its children. Snapshot has the form paint into a hidden PictureBox
 * through WM_PRINTCLIENT, so pixels are read back without the screen. MouseRouting sends mouse
 * messages straight to the form's window in client coordinates and logs what the surface's and the
 * image's handlers receive.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "runtime/controls.h"
// after windows.h
#include <commctrl.h>

#include <string>
#include <vector>

#include "../skin/test_pictures.h"
#include "runtime/cursor.h"
#include "runtime/form.h"
#include "runtime_test_support.h"

namespace {

using namespace parv::runtime;
using parv::test::FlatPicture;
using parv::test::PumpUntil;

class TestForm : public Form {
 public:
  TestForm() : Form("frmControls", FormDesign{"Controls"}.At(100, 100).Size(200, 150)) {}
  PictureBox surface{*this, "picSurface", ControlDesign().Size(200, 150)};
  Image picture{*this, "imgPicture", ControlDesign().At(20, 30), &surface};
  // Same corner as the picture but larger, 50×50 against the picture's 40×20. The point (25, 35)
  // shows which of the two is on top, and (65, 70) is covered only by this one.
  Image hidden{*this, "imgHidden", ControlDesign().At(20, 30).Size(50, 50).Hidden(), &surface};
  // Covers (100, 100) to (180, 120), the area the compositing test scans for white text pixels.
  Label label{*this, "lblText", ControlDesign().At(100, 100).Size(80, 20), &surface};
};

// What the window shows, through the same paint routine (WM_PRINTCLIENT).
class Snapshot {
 public:
  // The snapshot PictureBox is as large as the form and hidden, so it is never drawn itself; it
  // only receives the form's client painting.
  explicit Snapshot(Form& form)
      : surface_(form, "snapshot", ControlDesign().Size(form.Width(), form.Height()).Hidden()) {
    SendMessageA(form.Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface_.Hdc()), PRF_CLIENT);
  }
  COLORREF At(int x, int y) { return surface_.Point(x, y); }

 private:
  PictureBox surface_;
};

TEST(Label, HeightFollowsTheWrappedTextForItsWidth) {
  TestForm form;
  form.label.SetFont({"Arial", 8.25f, true});
  form.label.SetWordWrap(true);
  form.label.SetAutoSize(true);
  form.label.SetCaption("One");
  const int oneLine = form.label.Height();
  EXPECT_GT(oneLine, 8);
  EXPECT_EQ(form.label.Width(), 80) << "word wrap keeps the width";
  form.label.SetCaption("Several words that cannot all stand on one line of eighty pixels");
  // At least three lines at the fixed 80-pixel width, measured by the one-line height of the same
  // font.
  EXPECT_GE(form.label.Height(), 3 * oneLine);
  // Wide enough for the whole sentence, so the height falls back to one line.
  form.label.SetWidth(2000);
  EXPECT_EQ(form.label.Height(), oneLine);
  // A CR LF pair forces a break even though both words fit side by side.
  form.label.SetCaption("Two\r\nlines");
  EXPECT_EQ(form.label.Height(), 2 * oneLine);
}

TEST(Label, WithoutWordWrapBothSizesFollowTheText) {
  TestForm form;
  form.label.SetAutoSize(true);
  form.label.SetCaption("Wide text on one line");
  // Without word wrap the width is the measured text width in the label's font.
  EXPECT_EQ(form.label.Width(), MeasureText(form.label.Font(), "Wide text on one line").cx);
}

TEST(Label, ChangeFiresWhenTheCaptionChanges) {
  TestForm form;
  std::vector<std::string> seen;
  form.label.onChange = [&] { seen.push_back(form.label.Caption()); };
  form.label.SetCaption("45%");
  // Setting the same caption again fires nothing; the log gets one entry per actual change.
  form.label.SetCaption("45%");
  form.label.SetCaption("46%");
  EXPECT_EQ(seen, (std::vector<std::string>{"45%", "46%"}));
}

TEST(Compositing, ControlsAreDrawnInZOrderOverTheSurfaceAndHiddenOnesNot) {
  TestForm form;
  form.surface.SetBackColor(RGB(0, 90, 0));
  form.picture.SetPicture(FlatPicture(40, 20, RGB(200, 10, 10)));
  form.hidden.SetPicture(FlatPicture(50, 50, RGB(10, 10, 200)));
  form.label.SetForeColor(RGB(255, 255, 255));
  form.label.SetCaption("IIIIIIII");
  form.Show();
  EXPECT_EQ(form.picture.Width(), 40) << "an image takes its picture's size";
  Snapshot before(form);
  EXPECT_EQ(before.At(5, 5), RGB(0, 90, 0));
  EXPECT_EQ(before.At(25, 35), RGB(200, 10, 10));
  // Inside the hidden image's area but outside the picture's 20..60 × 30..50, so only the surface
  // colour can show there.
  EXPECT_EQ(before.At(65, 70), RGB(0, 90, 0)) << "hidden image not drawn";
  int white = 0;
  for (int y = 100; y < 120; ++y)
    for (int x = 100; x < 180; ++x) white += before.At(x, y) == RGB(255, 255, 255);
  // Counts white pixels in the label's 80×20 area; more than ten shows the text was drawn without
  // fixing which pixels.
  EXPECT_GT(white, 10) << "transparent label text over the surface";
  // A point in the label's area that the text does not cover still shows the surface, so the label
  // paints no background.
  EXPECT_EQ(before.At(101, 119), RGB(0, 90, 0)) << "transparent label background";

  form.hidden.SetVisible(true);
  Snapshot after(form);
  EXPECT_EQ(after.At(25, 35), RGB(10, 10, 200)) << "declared later: on top";
  // Moves the picture above the hidden image; the hidden image still shows where the picture does
  // not reach.
  form.picture.BringToFront();
  Snapshot front(form);
  EXPECT_EQ(front.At(25, 35), RGB(200, 10, 10));
  EXPECT_EQ(front.At(65, 70), RGB(10, 10, 200));

  form.surface.SetVisible(false);
  Snapshot none(form);
  // With the surface hidden, its children vanish with it and the form's own back colour shows.
  EXPECT_EQ(none.At(25, 35), form.BackColor()) << "children of a hidden surface are hidden";
}

TEST(PictureBox, PixelsDeviceContextAndResizingKeepTheImage) {
  TestForm form;
  PictureBox& box = form.surface;
  box.SetBackColor(RGB(1, 2, 3));
  box.PSet(10, 10, RGB(250, 0, 0));
  EXPECT_EQ(box.Point(10, 10), RGB(250, 0, 0));
  EXPECT_EQ(box.Point(11, 10), RGB(1, 2, 3));
  // x = 200 is one past the 200-pixel width, so Point reports CLR_INVALID rather than a colour.
  EXPECT_EQ(box.Point(200, 0), CLR_INVALID);
  // The device context carries the box's back and fore colours.
  EXPECT_EQ(GetBkColor(box.Hdc()), RGB(1, 2, 3));
  box.SetForeColor(RGB(9, 8, 7));
  EXPECT_EQ(GetTextColor(box.Hdc()), RGB(9, 8, 7));
  // Growing keeps the drawn pixels; the new area is filled with the back colour.
  box.Move(0, 0, 300, 40);
  EXPECT_EQ(box.Point(10, 10), RGB(250, 0, 0));
  EXPECT_EQ(box.Point(250, 20), RGB(1, 2, 3));
  box.Cls();
  EXPECT_EQ(box.Point(10, 10), RGB(1, 2, 3));
  box.SetAutoSize(true);
  // With AutoSize on, the box takes the picture's 7×9 size, and its last pixel is the picture's
  // colour.
  box.SetPicture(FlatPicture(7, 9, RGB(40, 50, 60)));
  EXPECT_EQ(box.Width(), 7);
  EXPECT_EQ(box.Height(), 9);
  EXPECT_EQ(box.Point(6, 8), RGB(40, 50, 60));
  // A bar that shrinks to nothing and grows again shows its picture again.
  box.SetWidth(0);
  box.SetWidth(7);
  EXPECT_EQ(box.Point(6, 8), RGB(40, 50, 60));
}

class MouseRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    form.picture.SetPicture(FlatPicture(40, 20, RGB(200, 10, 10)));
    form.surface.onMouseDown = [this](const MouseEvent& e) { log.push_back(Describe("down", e)); };
    form.surface.onMouseMove = [this](const MouseEvent& e) { log.push_back(Describe("move", e)); };
    form.surface.onMouseUp = [this](const MouseEvent& e) { log.push_back(Describe("up", e)); };
    form.picture.onClick = [this] { log.push_back("click"); };
    form.Show();
  }
  // Formats events as "down 1 25,35": the kind, the button number, then whole-pixel coordinates.
  static std::string Describe(const char* what, const MouseEvent& e) {
    return std::string(what) + " " + std::to_string(e.button) + " " + std::to_string(static_cast<int>(e.x)) +
           "," + std::to_string(static_cast<int>(e.y));
  }
  void Send(UINT message, WPARAM keys, int x, int y) {
    // The WORD casts pack negative coordinates as 16-bit values, the way real mouse messages carry
    // them; the capture test expects -20 back in the log.
    SendMessageA(form.Hwnd(), message, keys, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  }
  TestForm form;
  std::vector<std::string> log;
};

TEST_F(MouseRouting, AClickOnAnImageFiresItsClickAndNotTheSurface) {
  // (25, 35) falls on the picture (20..60 × 30..50). A release at (26, 36) is still on it, so this
  // is one click and the surface gets no events.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 25, 35);
  Send(WM_LBUTTONUP, 0, 26, 36);
  EXPECT_EQ(log, (std::vector<std::string>{"click"}));
  // Once disabled, the same press and release go to the surface's down and up handlers, and no
  // click fires.
  form.picture.SetEnabled(false);  // a disabled image lets the surface have the mouse
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 25, 35);
  Send(WM_LBUTTONUP, 0, 25, 35);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "down 1 25,35", "up 1 25,35"}));
}

TEST_F(MouseRouting, NoClickWhenTheReleaseHandlerHidTheForm) {
  // The image's release handler hides the form, and the click that would follow is dropped.
  form.picture.onMouseUp = [this](const MouseEvent&) { form.Hide(); };
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 25, 35);
  Send(WM_LBUTTONUP, 0, 25, 35);
  EXPECT_TRUE(log.empty());
}

TEST_F(MouseRouting, ReleaseAwayFromTheImageIsNoClick) {
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 25, 35);
  Send(WM_LBUTTONUP, 0, 150, 120);
  // A right-button press and release on the image is not a click either, and nothing reaches the
  // surface.
  Send(WM_RBUTTONDOWN, MK_RBUTTON, 25, 35);
  Send(WM_RBUTTONUP, 0, 25, 35);
  EXPECT_TRUE(log.empty());
}

TEST_F(MouseRouting, TheSurfaceThatGotThePressKeepsTheMouseUntilTheRelease) {
  // A press on the surface away from the image captures the mouse to the form's window.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, 5);
  EXPECT_EQ(GetCapture(), form.Hwnd());
  // While captured, moves over the image and outside the window go to the surface with their raw
  // coordinates.
  Send(WM_MOUSEMOVE, MK_LBUTTON, 30, 35);  // over the image: still the surface's
  Send(WM_MOUSEMOVE, MK_LBUTTON, -20, 300);
  Send(WM_LBUTTONUP, 0, -20, 300);
  EXPECT_EQ(log,
            (std::vector<std::string>{"down 1 100,5", "move 1 30,35", "move 1 -20,300", "up 1 -20,300"}));
  // The release ends the capture.
  EXPECT_NE(GetCapture(), form.Hwnd());
}

TEST(Cursor, HandCursorIs32By32WithItsHotSpotAtTheFingerTip) {
  HCURSOR hand = HandCursor();
  ASSERT_NE(hand, nullptr);
  // Each call returns the same handle.
  EXPECT_EQ(HandCursor(), hand);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(hand, &info));
  // fIcon false means this is a cursor, not an icon.
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 12u);
  EXPECT_EQ(info.yHotspot, 9u);
  BITMAP mask{};
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  EXPECT_EQ(mask.bmWidth, 32);
  // A two-colour cursor has no colour bitmap, and its mask is twice as tall; a colour cursor keeps
  // 32.
  EXPECT_EQ(mask.bmHeight, info.hbmColor ? 32 : 64) << "two-colour: AND and XOR planes in one mask";
  // GetIconInfo creates these bitmaps, and the caller must delete them.
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}

TEST(Cursor, ControlsShowTheirCursorAndTooltips) {
  TestForm form;
  form.picture.SetPicture(FlatPicture(40, 20, RGB(200, 10, 10)));
  form.picture.SetCursor(HandCursor());
  form.picture.SetToolTip("Click here to play Hearts");
  form.Show();
  form.Refresh();
  // Screen coordinates: the form's (100, 100) plus a point on the image; (150, 120) further down
  // is off it.
  SetCursorPos(100 + 25, 100 + 35);
  // WM_SETCURSOR with HTCLIENT makes the form choose the cursor for whatever control lies under
  // the cursor position.
  SendMessageA(form.Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Hwnd()),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), HandCursor());
  SetCursorPos(100 + 150, 100 + 120);
  SendMessageA(form.Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Hwnd()),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_NE(GetCursor(), HandCursor());
  // The tooltip window of the form knows the image's tip and rectangle. The form builds it
  // from the event loop once it has been painted.
  HWND tips = nullptr;
  PumpUntil([&tips] {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM found) {
          char name[64] = {};
          GetClassNameA(hwnd, name, sizeof name);
          // The search keeps the last tooltip window of this thread.
          if (std::string(name) == "tooltips_class32") *reinterpret_cast<HWND*>(found) = hwnd;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&tips));
    return tips != nullptr;
  });
  ASSERT_NE(tips, nullptr);
  // One tool, because only the picture has a tooltip.
  EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
  char text[80] = {};
  TOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.lpszText = text;
  ASSERT_TRUE(SendMessageA(tips, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_STREQ(text, "Click here to play Hearts");
  // The tool's rectangle is the image's own: left 20, top 30, right 20 + 40 = 60.
  EXPECT_EQ(tool.rect.left, 20);
  EXPECT_EQ(tool.rect.top, 30);
  EXPECT_EQ(tool.rect.right, 60);
}

}  // namespace
