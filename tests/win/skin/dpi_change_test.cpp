// A skinned window moved to a monitor of another DPI (WM_DPICHANGED, as the system sends it to
// a per-monitor aware program): the progress dialog and the launcher window take the artwork
// drawn for the new DPI, lay themselves out again with every design figure scaled, and take
// the place the system suggests. Wine gives every monitor one DPI, so the message is sent here
// as the system would send it. The search for data files starts from the program's folder, so
// the checks run in a copy of this test program beside a copy of the shipped pictures.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../child_process.h"
#include "downloads/progress_dialog.h"
#include "launcher/bundle_form.h"
#include "launcher/launcher_layout.h"
#include "runtime/pump.h"
#include "skin/confirm_form.h"
#include "skin/frame_metrics.h"
#include "skin/skin_resources.h"

namespace {

const char* kChildVariable = "PARV_DPI_CHANGE_CHILD";
constexpr COLORREF kGold = RGB(0xE8, 0xB9, 0x31);      // the top piece's gold line
constexpr COLORREF kGoldDark = RGB(0x8A, 0x5A, 0x12);  // the line above it

TEST(DpiChange, SkinnedWindowsFollowTheirMonitorsDpi) {
  const std::filesystem::path images =
      parv::test::ThisProgram().parent_path().parent_path() / "bin" / "Images";
  ASSERT_TRUE(std::filesystem::exists(images / "200" / "frmDialogTop.gif")) << images;
  const std::filesystem::path folder = parv::test::FreshTempFolder("parv-dpi-change");
  std::filesystem::create_directories(folder / "app" / "Images");
  std::filesystem::copy(images, folder / "app" / "Images", std::filesystem::copy_options::recursive);
  // Euchre's 200 % picture is missing (the 150 % one stands in), and one picture exists only in
  // the 200 % set (the picture as named decides: there is none).
  std::filesystem::remove(folder / "app" / "Images" / "200" / "bun_E.gif");
  std::filesystem::copy_file(folder / "app" / "Images" / "200" / "bun_H.gif",
                             folder / "app" / "Images" / "200" / "only-large.gif");
  SetEnvironmentVariableA(kChildVariable, "1");
  EXPECT_EQ(parv::test::RunCopyOfThisProgram(folder / "app" / "dpi_child.exe", "DpiChangeChild.*", 120000),
            0);
  SetEnvironmentVariableA(kChildVariable, nullptr);
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}

// The system's message to a window moved onto a monitor of `dpi`, with the place it suggests.
void SendDpiChanged(HWND window, int dpi, RECT suggested) {
  SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

void PumpForAWhile() {
  for (int i = 0; i < 10; ++i) parv::runtime::PumpEvents(20);
}

struct DialogSnapshot {
  int dpi, width, height, okLeft, okTop, okWidth, messageHeight, topBar;
};

DialogSnapshot Snapshot(parv::skin::frmConfirm& f) {
  return {f.Dpi(),
          f.Width(),
          f.Height(),
          f.butOK.Left(),
          f.butOK.Top(),
          f.butOK.Width(),
          f.lblConfirm.Height(),
          parv::skin::TopBarHeight()};
}

// The keyboard's focus ring on OK: `thickness` wide, `thickness` + `gap` outside the button.
void ExpectRingOnOk(const parv::skin::frmConfirm& f, int gap, int thickness) {
  const int out = gap + thickness;
  EXPECT_TRUE(f.focusRing.Visible());
  EXPECT_EQ(f.focusRing.Thickness(), thickness);
  EXPECT_EQ(f.focusRing.Left(), f.butOK.Left() - out);
  EXPECT_EQ(f.focusRing.Top(), f.butOK.Top() - out);
  EXPECT_EQ(f.focusRing.Width(), f.butOK.Width() + 2 * out);
  EXPECT_EQ(f.focusRing.Height(), f.butOK.Height() + 2 * out);
}

TEST(DpiChangeChild, ProgressDialog) {
  if (!std::getenv(kChildVariable)) GTEST_SKIP() << "runs only as the child of DpiChange";
  parv::skin::frmConfirm& f = parv::downloads::TheProgressDialog().Form();
  ASSERT_EQ(f.Dpi(), 96) << "the test prefix runs at 96 DPI";
  f.SetCaption("Downloading latest version...");
  f.lblConfirm.SetCaption("Would you like me to download the game\nand run its installer for you?");
  f.Show();
  PumpForAWhile();
  const DialogSnapshot at96 = Snapshot(f);
  EXPECT_EQ(at96.width, 323);
  EXPECT_EQ(at96.okWidth, 90);
  EXPECT_EQ(at96.topBar, 34);
  EXPECT_EQ(f.picConfirm.Point(161, 30), kGold);
  SendMessageA(f.Hwnd(), WM_KEYDOWN, VK_TAB, 0);
  PumpForAWhile();
  ExpectRingOnOk(f, 1, 3);

  SendDpiChanged(f.Hwnd(), 192, {40, 50, 40 + 646, 50 + 2 * at96.height});
  PumpForAWhile();
  const DialogSnapshot at192 = Snapshot(f);
  EXPECT_EQ(at192.dpi, 192);
  EXPECT_EQ(f.Left(), 40);
  EXPECT_EQ(f.Top(), 50);
  EXPECT_EQ(at192.width, 646);
  EXPECT_EQ(f.picConfirm.Width(), 646);
  EXPECT_EQ(at192.okWidth, 180) << "the 200 % button";
  EXPECT_EQ(at192.topBar, 68) << "the 200 % top piece";
  EXPECT_EQ(at192.okLeft, 2 * at96.okLeft);
  // Text is rendered at the new DPI: about twice as tall, and everything below follows it.
  EXPECT_NEAR(at192.messageHeight, 2 * at96.messageHeight, 3);
  EXPECT_NEAR(at192.okTop, 2 * at96.okTop, 6);
  EXPECT_NEAR(at192.height, 2 * at96.height, 8);
  // The title bar is painted from the 200 % piece as drawn: its gold line two rows thick.
  EXPECT_EQ(f.picConfirm.Point(323, 58), kGoldDark);
  EXPECT_EQ(f.picConfirm.Point(323, 60), kGold);
  EXPECT_EQ(f.picConfirm.Point(323, 61), kGold);
  ExpectRingOnOk(f, 2, 6);

  SendDpiChanged(f.Hwnd(), 96, {40, 50, 40 + 323, 50 + at96.height});
  PumpForAWhile();
  const DialogSnapshot back = Snapshot(f);
  EXPECT_EQ(back.dpi, 96);
  EXPECT_EQ(back.width, at96.width);
  EXPECT_EQ(back.height, at96.height);
  EXPECT_EQ(back.okLeft, at96.okLeft);
  EXPECT_EQ(back.okTop, at96.okTop);
  EXPECT_EQ(back.okWidth, at96.okWidth);
  EXPECT_EQ(back.messageHeight, at96.messageHeight);
  EXPECT_EQ(back.topBar, at96.topBar);
  ExpectRingOnOk(f, 1, 3);
  f.Hide();
  parv::test::MarkChildRan();
}

parv::launcher::PixelRect Place(const parv::runtime::Control& control) {
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}

parv::launcher::PixelRect Doubled(const parv::launcher::PixelRect& r) {
  return {2 * r.left, 2 * r.top, 2 * r.width, 2 * r.height};
}

TEST(DpiChangeChild, LauncherWindow) {
  if (!std::getenv(kChildVariable)) GTEST_SKIP() << "runs only as the child of DpiChange";
  // The launcher window without its start-up: four games laid out as start-up would.
  parv::launcher::frmBundle form;
  form.onLoad = nullptr;
  form.onQueryUnload = nullptr;
  form.Load();
  const char* games[] = {"Hearts", "Spades", "Euchre", "Cribbage"};
  for (int k = 0; k < 4; ++k) form.m_strBundleGames[k] = games[k];
  form.m_iBundleGameCount = 4;
  form.LayoutLauncher();
  const int width96 = form.Width();
  const int height96 = form.Height();
  EXPECT_EQ(width96, 580 + 2 * (8 + 11)) << "the 100 % title and left frame";
  const parv::launcher::PixelRect title96 = Place(form.picTitle);
  parv::launcher::PixelRect slots96[4];
  for (int k = 0; k < 4; ++k) slots96[k] = Place(*form.imgGames[k]);
  EXPECT_EQ(slots96[0].width, 180);

  SendDpiChanged(form.Hwnd(), 192, {30, 40, 30 + 2 * width96, 40 + 2 * height96});
  EXPECT_EQ(form.Dpi(), 192);
  EXPECT_EQ(form.Left(), 30);
  EXPECT_EQ(form.Top(), 40);
  // With the 200 % artwork every size and place is exactly twice the 96-DPI one.
  EXPECT_EQ(form.Width(), 2 * width96);
  EXPECT_EQ(form.Height(), 2 * height96);
  EXPECT_EQ(Place(form.picTitle), Doubled(title96));
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Place(*form.imgGames[k]), Doubled(slots96[k]));
  }
  EXPECT_EQ(form.picBundle.Width(), 2 * width96);
  EXPECT_EQ(form.picBundle.Point(width96, 60), kGold) << "painted anew from the 200 % top piece";
  EXPECT_FALSE(parv::skin::LoadPictureFile(*form.imgGames[8], "\\Images\\only-large.gif"));

  // 175 %: no set is drawn for it; the 200 % pictures are scaled down (360 x 232 -> 315 x 203).
  SendDpiChanged(form.Hwnd(), 168, {30, 40, 30 + 7 * width96 / 4, 40 + 7 * height96 / 4});
  EXPECT_EQ(form.Dpi(), 168);
  EXPECT_EQ(Place(*form.imgGames[0]).width, 315);
  EXPECT_EQ(Place(*form.imgGames[0]).height, 203);
  EXPECT_EQ(Place(*form.imgGames[2]).width, 315) << "from the 150 % picture, scaled up";
  EXPECT_EQ(form.imgGames[1]->Left() - form.imgGames[0]->Left(), 315 + 14);

  SendDpiChanged(form.Hwnd(), 144, {30, 40, 30 + 3 * width96 / 2, 40 + 3 * height96 / 2});
  EXPECT_EQ(form.Dpi(), 144);
  EXPECT_EQ(form.imgGames[0]->Width(), 270) << "the 150 % picture";
  EXPECT_EQ(form.Width(), 870 + 2 * (12 + 17));
  EXPECT_NEAR(form.Height(), 3 * height96 / 2, 3);
  form.Unload();
  parv::test::MarkChildRan();
}

}  // namespace
