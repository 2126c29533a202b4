/*
 * Tests for the skin resource helpers: building masks from a transparent colour, masked and plain
 * copies, the quartered BitBlt, loading a missing file, and LoadSkinResources on real pictures.
 * The Slots fixture gives a hidden, auto-sizing image slot and a mask slot on a 400 x 300 surface.
 * The end-to-end check copies the shipped Images folder and this test program into a temporary
 * folder, passes the case through an environment variable, and runs the copy filtered to
 * LoadSkinResourcesChild, which checks the loaded slots, masks and frame metrics.
 */
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../child_process.h"
#include "skin/frame_metrics.h"
#include "skin/skin_resources.h"
#include "skin_fixture.h"

namespace {

using namespace parv::test;
using parv::runtime::ControlDesign;
using parv::runtime::PictureBox;

// AutoSize lets the image slot take each picture's size. The surface is moved to the full form
// because its design size is 1 x 1.
class Slots : public ::testing::Test {
 protected:
  SurfaceForm form{"frmTest", "", 400, 300};
  PictureBox image{form, "image", ControlDesign().Hidden()};
  PictureBox mask{form, "mask", ControlDesign().Hidden()};
  void SetUp() override {
    image.SetAutoSize(true);
    form.surface.Move(0, 0, 400, 300);
  }
};

// A pixel is transparent when (x + y) % 3 == 0, so the mask must be white exactly there; (1, 0)
// keeps red 1 * 30, green 90 and blue 0 * 40.
TEST_F(Slots, MaskIsWhiteWhereThePictureHasTheTransparentColourAndBlackElsewhere) {
  image.SetPicture(MakePicture(
      7, 5, [](int x, int y) { return (x + y) % 3 == 0 ? RGB(0, 0, 0) : RGB(x * 30, 90, y * 40); }));
  parv::skin::MakeMaskedPicture(image, mask, RGB(0, 0, 0));
  ASSERT_EQ(mask.Width(), 7);
  ASSERT_EQ(mask.Height(), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(mask.Point(x, y), (x + y) % 3 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    }
  }
  EXPECT_EQ(image.BackColor(), RGB(0, 0, 0)) << "the image slot takes the transparent colour as background";
  EXPECT_EQ(image.Point(1, 0), RGB(30, 90, 0)) << "and keeps its picture";
}

// With -1 the image's own back colour, here RGB(10, 20, 30), is the transparent colour, so columns
// 0 and 1 are masked white and the back colour is left as it was.
TEST_F(Slots, NegativeTransparentColourUsesAndKeepsTheImagesBackgroundColour) {
  image.SetBackColor(RGB(10, 20, 30));
  image.SetPicture(MakePicture(4, 4, [](int x, int) { return x < 2 ? RGB(10, 20, 30) : RGB(200, 0, 0); }));
  parv::skin::MakeMaskedPicture(image, mask, -1);
  EXPECT_EQ(mask.Point(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(mask.Point(3, 3), RGB(0, 0, 0));
  EXPECT_EQ(image.BackColor(), RGB(10, 20, 30));
}

// The picture is transparent in columns 0 to 2, so at x = 10 the destination columns 10 to 12 keep
// the surface colour and 13 to 15 get red; column 16 is past the 6-wide picture.
TEST_F(Slots, MaskedDrawingLetsBlackTransparentPixelsShowTheDestination) {
  form.surface.SetBackColor(RGB(40, 80, 120));
  image.SetPicture(MakePicture(6, 6, [](int x, int) { return x < 3 ? RGB(0, 0, 0) : RGB(250, 10, 10); }));
  parv::skin::MakeMaskedPicture(image, mask, RGB(0, 0, 0));
  parv::skin::DrawMaskedPicture(form.surface, image, mask, 10, 20);
  EXPECT_EQ(form.surface.Point(10, 20), RGB(40, 80, 120));
  EXPECT_EQ(form.surface.Point(12, 25), RGB(40, 80, 120));
  EXPECT_EQ(form.surface.Point(13, 20), RGB(250, 10, 10));
  EXPECT_EQ(form.surface.Point(15, 25), RGB(250, 10, 10));
  EXPECT_EQ(form.surface.Point(16, 25), RGB(40, 80, 120)) << "nothing beyond the picture's width";
}

// Without a size the 9 x 4 picture covers columns 3 to 11 and rows 7 to 10. With 5 x 2 at (50, 50)
// it covers only columns 50 to 54 and rows 50 to 51.
TEST_F(Slots, BlitPictureWithMinusOneCopiesExactlyTheSourceSize) {
  form.surface.SetBackColor(RGB(1, 1, 1));
  image.SetPicture(FlatPicture(9, 4, RGB(90, 91, 92)));
  parv::skin::BlitPicture(form.surface, image, 3, 7);
  EXPECT_EQ(form.surface.Point(3, 7), RGB(90, 91, 92));
  EXPECT_EQ(form.surface.Point(11, 10), RGB(90, 91, 92));
  EXPECT_EQ(form.surface.Point(12, 10), RGB(1, 1, 1));
  EXPECT_EQ(form.surface.Point(11, 11), RGB(1, 1, 1));
  parv::skin::BlitPicture(form.surface, image, 50, 50, 5, 2);
  EXPECT_EQ(form.surface.Point(54, 51), RGB(90, 91, 92));
  EXPECT_EQ(form.surface.Point(55, 51), RGB(1, 1, 1)) << "a smaller rectangle crops";
}

// A large copy split into quarters gives the same pixels as one unsplit copy.
TEST_F(Slots, QuarteredCopyEqualsOneUnsplitCopy) {
  // The sizes give odd and even widths and heights; with the source offset of (1, 1), 359 x 239
  // reaches the last column and row of the 360 x 240 picture. The destinations are 4 larger with a
  // known back colour, so any pixel written outside the rectangle shows up as a difference.
  auto pattern = [](int x, int y) { return RGB((x * 7 + y) % 256, (y * 5) % 256, (x ^ y) % 256); };
  image.SetPicture(MakePicture(360, 240, pattern));
  for (const auto& [width, height] : {std::pair{321, 200}, std::pair{320, 200}, std::pair{359, 239}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    PictureBox split(form, "split", ControlDesign().Size(width + 4, height + 4).Hidden());
    PictureBox whole(form, "whole", ControlDesign().Size(width + 4, height + 4).Hidden());
    split.SetBackColor(RGB(5, 5, 5));
    whole.SetBackColor(RGB(5, 5, 5));
    EXPECT_TRUE(parv::skin::BitBltInQuarters(split.Hdc(), 2, 3, width, height, image.Hdc(), 1, 1, SRCCOPY));
    BitBlt(whole.Hdc(), 2, 3, width, height, image.Hdc(), 1, 1, SRCCOPY);
    int differences = 0;
    for (int y = 0; y < height + 4; ++y) {
      for (int x = 0; x < width + 4; ++x) differences += split.Point(x, y) != whole.Point(x, y);
    }
    EXPECT_EQ(differences, 0);
    // The last destination pixel (2 + w - 1, 3 + h - 1) comes from source (1 + w - 1, 1 + h - 1),
    // that is (w, h), hence pattern(width, height).
    EXPECT_EQ(split.Point(2 + width - 1, 3 + height - 1), pattern(width, height));
  }
}

// After the failed load the slot holds no picture, keeps its 5-pixel width and shows its back
// colour.
TEST_F(Slots, LoadingAMissingFileEmptiesTheTargetAndKeepsItsSize) {
  image.SetPicture(FlatPicture(5, 6, RGB(3, 4, 5)));
  image.SetBackColor(RGB(70, 70, 70));
  EXPECT_FALSE(parv::skin::LoadPictureFile(image, "\\Images\\frmCrown-missing.gif"));
  EXPECT_FALSE(image.HasPicture());
  EXPECT_EQ(image.Width(), 5);
  EXPECT_EQ(image.Point(2, 2), RGB(70, 70, 70));
  // The masks are still built from the empty slot: all of it is background, so all white.
  parv::skin::MakeMaskedPicture(image, mask, -1);
  EXPECT_EQ(mask.Point(4, 5), RGB(255, 255, 255));
}

// ---- LoadSkinResources on a real Images folder ----
// The search for data files starts from the program's own folder, so the check runs in a copy
// of this test program placed beside a copy of the shipped pictures.

const char* kChildVariable = "PARV_SKIN_RESOURCES_CHILD";

// The shipped pictures are looked for in bin/Images beside the folder of this program. Each case
// gets a fresh folder holding app/Images and a copy of the program as app/skin_child.exe, with one
// picture removed for the no-icon and no-ok-button cases; the copy must exit with 0.
TEST(LoadSkinResources, LoadsTheShippedPicturesAndBuildsTheMasks) {
  const std::filesystem::path images =
      parv::test::ThisProgram().parent_path().parent_path() / "bin" / "Images";
  ASSERT_TRUE(std::filesystem::exists(images / "frmDialogTop.gif")) << images;
  for (const std::string expectation : {"complete", "no-icon", "no-ok-button"}) {
    SCOPED_TRACE(expectation);
    const std::filesystem::path folder =
        parv::test::FreshTempFolder(std::string("parv-skin-").append(expectation));
    std::filesystem::create_directories(folder / "app" / "Images");
    std::filesystem::copy(images, folder / "app" / "Images");
    if (expectation == "no-icon") std::filesystem::remove(folder / "app" / "Images" / "frmCrown.gif");
    if (expectation == "no-ok-button") std::filesystem::remove(folder / "app" / "Images" / "butBrassOK.gif");
    SetEnvironmentVariableA(kChildVariable, expectation.c_str());
    EXPECT_EQ(parv::test::RunCopyOfThisProgram(folder / "app" / "skin_child.exe", "LoadSkinResourcesChild.*"),
              0);
    // The variable is cleared after each run so that a later LoadSkinResourcesChild.Run in this
    // process skips, and the folder is removed through the error_code overload so that a failed
    // removal does not throw.
    SetEnvironmentVariableA(kChildVariable, nullptr);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
}

TEST(LoadSkinResourcesChild, Run) {
  const char* expectation = std::getenv(kChildVariable);
  // The test skips in an ordinary run; only the copied program started by LoadSkinResources has
  // the variable set.
  if (!expectation) GTEST_SKIP() << "runs only as the child of LoadSkinResources";
  parv::skin::frmConfirm& skin = parv::skin::ConfirmForm();  // loads the form: LoadSkinResources
  const bool withIcon = std::string(expectation) != "no-icon";
  const bool withOk = std::string(expectation) != "no-ok-button";
  for (PictureBox* slot :
       {&skin.picDialogClose, &skin.picDialogBack, &skin.picDialogLeft, &skin.picDialogBottom,
        &skin.picDialogTop, &skin.picDialogRight, &skin.picDialogBottomRight}) {
    SCOPED_TRACE(slot->Name());
    EXPECT_TRUE(slot->HasPicture());
  }
  // The icon slot has a picture only when frmCrown.gif was present, while the seven frame slots
  // above must always be filled.
  EXPECT_EQ(skin.picDialogIcon.HasPicture(), withIcon);
  // The dialog's own pictures wait for the dialog; a missing one then leaves its slot at its
  // design size without a picture, as the frame's do.
  EXPECT_FALSE(skin.picProgressHole.HasPicture());
  EXPECT_FALSE(skin.butOK.HasPicture());
  parv::skin::UseDialogPictures(skin);
  EXPECT_TRUE(skin.picProgressHole.HasPicture());
  EXPECT_TRUE(skin.picProgress.HasPicture());
  EXPECT_TRUE(skin.butCancel.HasPicture());
  EXPECT_EQ(skin.butOK.HasPicture(), withOk);
  if (!withOk) {
    // Without its file, the OK button keeps its design size of 90 x 28.
    EXPECT_EQ(skin.butOK.Width(), 90);
    EXPECT_EQ(skin.butOK.Height(), 28);
  }
  // Metrics follow the pictures.
  EXPECT_EQ(parv::skin::LeftFrameWidth(), skin.picDialogLeft.Width());
  EXPECT_EQ(parv::skin::TopBarHeight(), skin.picDialogTop.Height());
  EXPECT_GT(parv::skin::TopBarHeight(), 20);
  // The corner's mask: white where the corner is black.
  PictureBox& corner = skin.picDialogBottomRight;
  ASSERT_EQ(skin.picDialogBottomRightMask.Width(), corner.Width());
  int checked = 0;
  for (int y = 0; y < corner.Height(); ++y) {
    for (int x = 0; x < corner.Width(); ++x) {
      const bool clear = corner.Point(x, y) == RGB(0, 0, 0);
      EXPECT_EQ(skin.picDialogBottomRightMask.Point(x, y), clear ? RGB(255, 255, 255) : RGB(0, 0, 0));
      checked += clear;
    }
  }
  EXPECT_GT(checked, 0) << "the corner has transparent pixels";
  // In both cases the icon mask's top-left pixel is white: with the icon it marks the transparent
  // colour taken from that pixel, and without it the empty slot is all background, so all white.
  if (withIcon) {
    EXPECT_EQ(skin.picDialogIconMask.Point(0, 0), RGB(255, 255, 255));
    const int cx = skin.picDialogIcon.Width() / 2, cy = skin.picDialogIcon.Height() / 2;
    EXPECT_EQ(skin.picDialogIconMask.Point(cx, cy), RGB(0, 0, 0)) << "the crown's middle is opaque";
  } else {
    EXPECT_EQ(skin.picDialogIconMask.Point(0, 0), RGB(255, 255, 255));
  }
  // Called last, after every check has run.
  parv::test::MarkChildRan();
}

}  // namespace
