// The focus ring: three lines of brass around its target, and clicks still reach the target.
#include <gtest/gtest.h>
#include <windows.h>

#include "../skin/test_pictures.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime_test_support.h"

namespace {

using namespace parv::runtime;

class RingForm : public Form {
 public:
  RingForm() : Form("frmRing", FormDesign{"Ring"}.At(130, 130).Size(160, 100)) {
    surface.SetBackColor(RGB(0, 96, 0));
    button.SetPicture(parv::test::FlatPicture(60, 24, RGB(200, 160, 64)));
    button.onClick = [this] { ++clicks; };
    ring.SetThickness(3);
  }
  PictureBox surface{*this, "picSurface", ControlDesign().Size(160, 100)};
  Image button{*this, "butGo", ControlDesign().At(40, 30), &surface};
  FocusRing ring{*this, "focusRing", &surface};
  int clicks = 0;
};

COLORREF Painted(Form& form, int x, int y) {
  PictureBox snapshot(form, "snapshot", ControlDesign().Size(form.Width(), form.Height()).Hidden());
  SendMessageA(form.Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(snapshot.Hdc()), PRF_CLIENT);
  return snapshot.Point(x, y);
}

TEST(FocusRing, DrawsThreeBrassLinesOutsideItsTargetOnly) {
  RingForm form;
  form.Show();
  EXPECT_EQ(Painted(form, 36, 40), RGB(0, 96, 0)) << "hidden until the keyboard is used";
  form.ring.Surround(form.button, 1);
  // The button spans x 40..99, y 30..53; the ring's lines stand 4, 3 and 2 pixels outside
  // it, then a 1-pixel gap.
  EXPECT_EQ(Painted(form, 36, 40), RGB(0x8A, 0x5A, 0x12));
  EXPECT_EQ(Painted(form, 37, 40), RGB(0xE8, 0xB9, 0x31));
  EXPECT_EQ(Painted(form, 38, 40), RGB(0xFB, 0xE6, 0x9A));
  EXPECT_EQ(Painted(form, 39, 40), RGB(0, 96, 0));
  EXPECT_EQ(Painted(form, 70, 27), RGB(0xE8, 0xB9, 0x31)) << "above the button";
  EXPECT_EQ(Painted(form, 70, 40), RGB(200, 160, 64)) << "the button itself stays as it is";
  EXPECT_EQ(Painted(form, 35, 40), RGB(0, 96, 0));
}

// At twice the DPI the owner doubles gap and thickness: each brass band is two pixels wide.
TEST(FocusRing, AThickerRingWidensEachBand) {
  RingForm form;
  form.Show();
  form.ring.SetThickness(6);
  form.ring.Surround(form.button, 2);
  // Left of the button (x 40): gap at 38..39, light 36..37, gold 34..35, dark 32..33.
  const COLORREF expected[] = {RGB(0, 96, 0),         RGB(0x8A, 0x5A, 0x12), RGB(0x8A, 0x5A, 0x12),
                               RGB(0xE8, 0xB9, 0x31), RGB(0xE8, 0xB9, 0x31), RGB(0xFB, 0xE6, 0x9A),
                               RGB(0xFB, 0xE6, 0x9A), RGB(0, 96, 0),         RGB(0, 96, 0)};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Painted(form, 31 + k, 40), expected[k]) << "x " << 31 + k;
}

TEST(FocusRing, ClicksStillReachTheButtonItSurrounds) {
  RingForm form;
  form.Show();
  form.ring.Surround(form.button, 1);
  const LPARAM at = MAKELPARAM(70, 40);
  PostMessageA(form.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(form.Hwnd(), WM_LBUTTONUP, 0, at);
  EXPECT_TRUE(parv::test::PumpUntil([&] { return form.clicks == 1; }));
}

}  // namespace
