// A disabled image button shows its picture greyed; enabled again it shows the picture.
#include <gtest/gtest.h>
#include <windows.h>

#include "../skin/test_pictures.h"
#include "runtime/controls.h"
#include "runtime/form.h"

namespace {

using namespace parv::runtime;

class ButtonForm : public Form {
 public:
  ButtonForm() : Form("frmButton", FormDesign{"Button"}.At(120, 120).Size(120, 60)) {
    button.SetPicture(parv::test::FlatPicture(90, 28, RGB(200, 160, 64)));
  }
  Image button{*this, "butOK", ControlDesign().At(10, 10)};
};

// The colour the form paints at (x, y), through its own paint routine.
COLORREF Painted(Form& form, int x, int y) {
  PictureBox snapshot(form, "snapshot", ControlDesign().Size(form.Width(), form.Height()).Hidden());
  SendMessageA(form.Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(snapshot.Hdc()), PRF_CLIENT);
  return snapshot.Point(x, y);
}

TEST(DisabledButton, LooksGreyWhileDisabled) {
  ButtonForm form;
  form.Load();
  EXPECT_EQ(Painted(form, 40, 20), RGB(200, 160, 64));
  form.button.SetEnabled(false);
  // Luminance 161 of the brass colour, halfway to grey 160.
  EXPECT_EQ(Painted(form, 40, 20), RGB(160, 160, 160));
  form.button.SetEnabled(true);
  EXPECT_EQ(Painted(form, 40, 20), RGB(200, 160, 64));
}

TEST(DisabledButton, ANewPictureIsGreyedAnew) {
  ButtonForm form;
  form.Load();
  form.button.SetEnabled(false);
  EXPECT_EQ(Painted(form, 40, 20), RGB(160, 160, 160));
  form.button.SetPicture(parv::test::FlatPicture(90, 28, RGB(0, 0, 0)));
  EXPECT_EQ(Painted(form, 40, 20), RGB(80, 80, 80));
}

}  // namespace
