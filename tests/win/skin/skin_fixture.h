#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "runtime/controls.h"
#include "runtime/form.h"
#include "skin/confirm_form.h"
#include "skin/skin_resources.h"
#include "test_pictures.h"

// The holder's slots filled with small synthetic pieces of distinct flat colours, so that a
// piece drawn in the wrong place shows up as a wrong colour.
namespace parv::test {

inline constexpr COLORREF kLeft = RGB(10, 120, 10);
inline constexpr COLORREF kRightTop = RGB(10, 10, 150);
inline constexpr COLORREF kRightBottom = RGB(60, 60, 200);
inline constexpr COLORREF kTopL = RGB(150, 100, 20);
inline constexpr COLORREF kTopM = RGB(170, 140, 40);
inline constexpr COLORREF kTopR = RGB(190, 60, 60);
inline constexpr COLORREF kBottomL = RGB(90, 40, 10);
inline constexpr COLORREF kBottomM = RGB(110, 70, 30);
inline constexpr COLORREF kBottomR = RGB(130, 20, 90);
inline constexpr COLORREF kBackA = RGB(0, 100, 100);
inline constexpr COLORREF kBackB = RGB(0, 140, 60);
inline constexpr COLORREF kClose = RGB(220, 180, 0);
inline constexpr COLORREF kCorner = RGB(240, 100, 200);
inline constexpr COLORREF kIconClear = RGB(0, 0, 64);
inline constexpr COLORREF kIconBody = RGB(250, 250, 10);

// Piece sizes: left 12 x 60, right 10 x 40, top 100 x 30, bottom 90 x 8, background 16 x 16,
// close 20 x 14, corner 6 x 6 (its top-left 3 x 3 black), icon 8 x 10.
inline constexpr int kLw = 12, kLh = 60, kRw = 10, kTw = 100, kTh = 30, kBw = 90, kBh = 8, kCw = 20, kCh = 14;

inline COLORREF ThreePart(int x, int width, COLORREF left, COLORREF middle, COLORREF right) {
  return x < 25 ? left : x >= width - 25 ? right : middle;
}

class SkinFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    skin::frmConfirm& s = skin::ConfirmForm();
    s.picDialogLeft.SetPicture(FlatPicture(kLw, kLh, kLeft));
    s.picDialogRight.SetPicture(
        MakePicture(kRw, 40, [](int, int y) { return y < 20 ? kRightTop : kRightBottom; }));
    s.picDialogTop.SetPicture(
        MakePicture(kTw, kTh, [](int x, int) { return ThreePart(x, kTw, kTopL, kTopM, kTopR); }));
    s.picDialogBottom.SetPicture(
        MakePicture(kBw, kBh, [](int x, int) { return ThreePart(x, kBw, kBottomL, kBottomM, kBottomR); }));
    s.picDialogBack.SetPicture(MakePicture(16, 16, [](int x, int) { return x < 8 ? kBackA : kBackB; }));
    s.picDialogClose.SetPicture(FlatPicture(kCw, kCh, kClose));
    s.picDialogBottomRight.SetPicture(
        MakePicture(6, 6, [](int x, int y) { return x < 3 && y < 3 ? RGB(0, 0, 0) : kCorner; }));
    s.picDialogIcon.SetPicture(MakePicture(
        8, 10, [](int x, int y) { return x >= 2 && x <= 5 && y >= 3 && y <= 6 ? kIconBody : kIconClear; }));
    skin::MakeMaskedPicture(s.picDialogBottomRight, s.picDialogBottomRightMask, RGB(0, 0, 0));
    skin::MakeMaskedPicture(s.picDialogIcon, s.picDialogIconMask, s.picDialogIcon.Point(0, 0));
  }
};

// A borderless form covered by one surface, as the skinned windows are.
class SurfaceForm : public runtime::Form {
 public:
  SurfaceForm(const std::string& name, const std::string& caption, int width, int height)
      : Form(name, runtime::FormDesign{caption}.Size(width, height)) {}
  runtime::PictureBox surface{*this, "picSurface", runtime::ControlDesign().Size(1, 1)};
};

}  // namespace parv::test
