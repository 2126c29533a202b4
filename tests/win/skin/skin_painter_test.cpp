/*
 * Pixel tests for SkinForm, DrawCloseButton and DrawTextAt. Each test builds a SurfaceForm of a
 * chosen caption and size, lets the painter cover its surface with the fixture's flat-coloured
 * pieces, and reads pixels back with Point, so a wrong colour shows which piece landed where.
 * FindColor gives the bounding box of one exact colour and ExpectPixels checks labelled points.
 * InkOfText draws reference text straight through GDI for comparing the caption's size. The cases
 * set captioned against captionless, cropped against stretched pieces, and check the caption's
 * shadow, shrinking and font.
 */
#include <climits>
#include <string>

#include "skin/skin_painter.h"
#include "skin_fixture.h"

namespace {

using namespace parv::test;
using parv::skin::SkinForm;

// Bounding box of the pixels of one exact colour inside a rectangle.
struct Box {
  // Starts inverted so Empty() holds until a matching pixel is found; the first match sets all
  // four bounds at once.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  bool Empty() const { return left > right; }
  // Bounds are inclusive, so a single matching pixel gives a width and height of 1; both are
  // meaningless while Empty().
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// Scans the half-open area, right and bottom excluded, and compares whole COLORREFs, so smoothed
// text edges of a near colour are not counted.
Box FindColor(parv::runtime::PictureBox& surface, COLORREF color, RECT area) {
  Box box;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (surface.Point(x, y) != color) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

struct Expected {
  int x, y;
  COLORREF color;
  const char* what;
};

// SCOPED_TRACE puts each point's label and coordinates in any failure, and EXPECT rather than
// ASSERT lets every point in the list be checked.
void ExpectPixels(parv::runtime::PictureBox& surface, std::initializer_list<Expected> pixels) {
  for (const Expected& p : pixels) {
    SCOPED_TRACE(testing::Message() << p.what << " at " << p.x << "," << p.y);
    EXPECT_EQ(surface.Point(p.x, p.y), p.color);
  }
}

using SkinFormTest = SkinFixture;

// Each point sits well inside one piece. Worked cases: the icon is 10 high and the close button
// 14, so the icon row is (14 - 10) / 2 + 7 = 9 and its body rows 3 to 6 put row 13 and column Lw +
// 3 inside it; the 6 x 6 corner starts at (194, 144), where its black top-left part shows the
// bottom piece.
TEST_F(SkinFormTest, PaintsEveryPieceOfAWideTallCaptionedWindowWhereItBelongs) {
  constexpr int W = 200, H = 150;
  SurfaceForm form("frmTest", "Hi", W, H);
  SkinForm(form.surface);
  ASSERT_EQ(form.surface.Width(), W);
  ASSERT_EQ(form.surface.Height(), H);
  const int closeLeft = W - kCw - kRw + 8;  // 178
  ExpectPixels(form.surface, {{3, 100, kLeft, "left piece stretched down"},
                              {W - 3, 3, kRightTop, "right piece, upper half (stretched 40 -> 150)"},
                              {W - 3, 120, kRightBottom, "right piece, lower half"},
                              {15, 2, kTopL, "top piece, left end"},
                              {60, 2, kTopM, "top piece, stretched middle"},
                              {W - 20, 2, kTopR, "top piece, right end"},
                              {kLw + 2, kTh + 2, kBackA, "background, left half"},
                              {100, 100, kBackA, "background stretched: left half up to 109"},
                              {120, 100, kBackB, "background stretched: right half"},
                              {3, H - 3, kBottomL, "bottom, left end over the left side"},
                              {60, H - 3, kBottomM, "bottom, stretched middle"},
                              {W - 20, H - 3, kBottomR, "bottom, right end"},
                              {W - 1, H - 1, kCorner, "corner, opaque part"},
                              {W - 6, H - 6, kBottomR, "corner, black part lets the bottom show"},
                              {closeLeft + 1, 8, kClose, "close button"},
                              {closeLeft - 1, 8, kTopR, "left of the close button"},
                              {closeLeft, 7, kTopR, "close button corner kept"},
                              {closeLeft + kCw - 1, 7, kRightTop, "close button corner kept (right frame)"},
                              {closeLeft, 7 + kCh - 1, kTopR, "close button corner kept"},
                              {closeLeft + kCw - 1, 7 + kCh - 1, kRightTop, "close button corner kept"},
                              {closeLeft + 1, 7, kClose, "beside the corner"},
                              {kLw + 3, 9 + 4, kIconBody, "icon body at (Lw, (Ch - Ih) / 2 + 7)"},
                              {kLw, 9, kTopL | kIconClear, "icon's transparent colour combined by OR"}});
}

// The cases show the crop-or-stretch choice: a width of exactly Tw (100) still crops, Tw + 1
// stretches, and Tw - 10 crops. Column Lw + 12 = 24 copied unscaled is texture column 12, past the
// 8-pixel left half, hence kBackB.
TEST_F(SkinFormTest, TopPieceTestIsStrictlyWider) {
  // Cropping path: the background is copied unscaled from (Lw, Th), so column Lw + 12 shows
  // the texture's right half; stretched, it shows its left half.
  const struct {
    int width;
    COLORREF expected;
  } cases[] = {{kTw, kBackB}, {kTw + 1, kBackA}, {kTw - 10, kBackB}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    SurfaceForm form("frmTest", "Hi", c.width, 120);
    SkinForm(form.surface);
    EXPECT_EQ(form.surface.Point(kLw + 12, kTh + 2), c.expected);
  }
}

// The caption is set after construction; a captionless surface would show the grey edge line at
// row 2, so kTopM there also shows that the painter uses the caption current at painting time.
// Column 60 falls between 25 and Tw - 25 = 75 and between 25 and Bw - 25 = 65, so it is the middle
// of both pieces.
TEST_F(SkinFormTest, NarrowWindowCropsTheTopAndBottomPiecesInsteadOfStretching) {
  SurfaceForm form("frmTest", "", 80, 120);
  form.SetCaption("Hi");
  SkinForm(form.surface);
  // Column 60 of the pieces is their middle; stretched it would be the right end.
  EXPECT_EQ(form.surface.Point(60, 2), kTopM);
  EXPECT_EQ(form.surface.Point(60, 120 - 3), kBottomM);
}

// At 61 rows the right piece's 40 rows are spread over the window, so row 25 maps to about source
// row 16, which is below 20 and so still the upper colour.
TEST_F(SkinFormTest, SidePieceTestIsStrictlyTallerThanTheLeftPiece) {
  // At H = Lh the right piece (40 high) is copied unscaled: row 25 is its lower half. Taller,
  // it is stretched and row 25 is still its upper half.
  const struct {
    int height;
    COLORREF expected;
  } cases[] = {{kLh, kRightBottom}, {kLh + 1, kRightTop}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    SurfaceForm form("frmTest", "Hi", 200, c.height);
    SkinForm(form.surface);
    EXPECT_EQ(form.surface.Point(200 - 3, 25), c.expected);
  }
}

// The bar from x = 30 to W - 40 leaves out the icon and the close button at 278, and no piece
// colour is pure black or white, so every black or white pixel there is shadow or text.
TEST_F(SkinFormTest, CaptionShadowLiesThreePixelsLeftAndBelowTheWhiteText) {
  constexpr int W = 300;
  SurfaceForm form("frmTest", "Shadow Wj", W, 120);
  SkinForm(form.surface);
  const RECT bar{30, 0, W - 40, kTh};
  const Box white = FindColor(form.surface, RGB(255, 255, 255), bar);
  const Box black = FindColor(form.surface, RGB(0, 0, 0), bar);
  ASSERT_FALSE(white.Empty());
  ASSERT_FALSE(black.Empty());
  // The white text covers part of its shadow, but never the shadow's left and lower edges.
  EXPECT_EQ(black.left, white.left - 3);
  EXPECT_EQ(black.bottom, white.bottom + 3);
  // The surface is left with the white fore colour of the text.
  EXPECT_EQ(form.surface.ForeColor(), RGB(255, 255, 255));
}

// The limit is the width less 70: at 300 that is 230, so the same caption that is over 230 wide on
// a 900-pixel surface has to come out at 230 or less.
TEST_F(SkinFormTest, TooWideCaptionIsShrunkToFitTheWidthLess70) {
  const std::string caption = "Downloading the latest version now...";
  SurfaceForm wide("frmTest", caption, 900, 120);
  SkinForm(wide.surface);
  const Box full = FindColor(wide.surface, RGB(255, 255, 255), RECT{30, 0, 860, kTh});
  ASSERT_GT(full.Width(), 230) << "the caption must be too wide at its design size";

  SurfaceForm narrow("frmTest", caption, 300, 120);
  SkinForm(narrow.surface);
  const Box shrunk = FindColor(narrow.surface, RGB(255, 255, 255), RECT{0, 0, 300, kTh});
  ASSERT_FALSE(shrunk.Empty());
  EXPECT_LE(shrunk.Width(), 230);
}

// At 40 pixels the allowed width, 40 - 70, is negative, so no font size fits; the test passes only
// if the shrinking loop stops and SkinForm returns.
TEST_F(SkinFormTest, CaptionLoopStopsAtTheSmallestFontSize) {
  SurfaceForm form("frmTest", "Far too long for forty pixels", 40, 80);
  form.surface.SetFont({"Arial", 9.6f, true});
  SkinForm(form.surface);
  EXPECT_EQ(form.surface.Width(), 40);
  // The surface gets its own font back, size rounded to whole points.
  EXPECT_EQ(form.surface.Font(), (parv::runtime::Font{"Arial", 10.0f, true}));
}

// Without a caption the top edge is three flat lines instead of the top bar: row 0 black across,
// rows 1 and 2 grey from x = 1, and no close button, icon or text.
TEST_F(SkinFormTest, CaptionlessWindowGetsTheThinEdgeAndNoFurniture) {
  constexpr int W = 200;
  SurfaceForm form("frmTest", "", W, 100);
  SkinForm(form.surface);
  for (int x = 0; x < W; ++x) {
    SCOPED_TRACE(x);
    ASSERT_EQ(form.surface.Point(x, 0), RGB(0, 0, 0));
    if (x == 0) continue;
    ASSERT_EQ(form.surface.Point(x, 1), RGB(28, 28, 28));
    ASSERT_EQ(form.surface.Point(x, 2), RGB(64, 64, 64));
  }
  ExpectPixels(form.surface, {{0, 1, kLeft, "lines 1 and 2 start at x = 1"},
                              {0, 2, kLeft, "lines 1 and 2 start at x = 1"},
                              {60, 10, kTopM, "lower half of the top piece"},
                              {30, 50, kBackA, "background from (Lw, Th / 2)"},
                              {W - 3, 50, kRightBottom, "right piece shifted up by Th / 2"}});
  // The point is where the close button would sit on a captioned window: 200 - 20 - 10 + 8 + 1 =
  // 179, row 8.
  EXPECT_NE(form.surface.Point(W - kCw - kRw + 8 + 1, 8), kClose);
  EXPECT_NE(form.surface.Point(kLw + 3, 13), kIconBody);
  EXPECT_TRUE(FindColor(form.surface, RGB(255, 255, 255), RECT{0, 0, W, kTh}).Empty()) << "no caption text";
}

// The slot keeps the fixture's picture width of 100 after the failed load, so the painter still
// copies a 100-wide area of it and the slot's back colour appears where the top piece's middle
// would be.
TEST_F(SkinFormTest, MissingPictureFileLeavesItsSlotsBackgroundColour) {
  parv::skin::frmConfirm& skin = parv::skin::ConfirmForm();
  skin.picDialogTop.SetBackColor(RGB(1, 2, 3));
  EXPECT_FALSE(parv::skin::LoadPictureFile(skin.picDialogTop, "\\Images\\no-such-piece.gif"));
  EXPECT_FALSE(skin.picDialogTop.HasPicture());
  EXPECT_EQ(skin.picDialogTop.Width(), kTw) << "the slot keeps its size";
  SurfaceForm form("frmTest", "Hi", 200, 120);
  SkinForm(form.surface);
  EXPECT_EQ(form.surface.Point(60, 2), RGB(1, 2, 3));
}

// The close button starts at 400 - 20 - 10 + 8 = 378 and its last column is 378 + 19 = 397; row 10
// is clear of the corner triangles kept in rows 7 and 20.
TEST_F(SkinFormTest, CloseButtonSitsAtItsPlaceOnA400PixelSurface) {
  SurfaceForm form("frmTest", "Hi", 400, 120);
  SkinForm(form.surface);
  EXPECT_EQ(form.surface.Point(377, 10), kTopR);
  EXPECT_EQ(form.surface.Point(378, 10), kClose);
  EXPECT_EQ(form.surface.Point(397, 10), kClose);
}

// The surface is moved to 60 x 40 because its design size is 1 x 1. With a corner of 3, the kept
// triangle is 3 pixels on row 0, 2 on row 1 and 1 on row 2, mirrored at the right end (columns 22
// to 24, the button ending at 5 + 19) and on the bottom row 5 + 13 = 18.
TEST(DrawCloseButton, KeepsATriangleOfSurfacePixelsInEachCorner) {
  SurfaceForm form("frmTest", "", 60, 40);
  form.surface.Move(0, 0, 60, 40);
  form.surface.SetBackColor(RGB(9, 9, 9));
  parv::runtime::PictureBox button(form, "button", parv::runtime::ControlDesign().Hidden());
  button.SetAutoSize(true);
  button.SetPicture(FlatPicture(20, 14, kClose));
  EXPECT_EQ(parv::skin::DrawCloseButton(form.surface, button, 5, 5, 3), 3);
  const COLORREF s = RGB(9, 9, 9);
  ExpectPixels(form.surface, {{5, 5, s, "row 0"},
                              {7, 5, s, "row 0"},
                              {8, 5, kClose, "row 0 end"},
                              {6, 6, s, "row 1"},
                              {7, 6, kClose, "row 1"},
                              {5, 7, s, "row 2"},
                              {6, 7, kClose, "row 2"},
                              {24, 5, s, "right"},
                              {22, 5, s, "right"},
                              {21, 5, kClose, "right"},
                              {5, 18, s, "bottom"},
                              {24, 18, s, "bottom right"},
                              {23, 17, s, "bottom right"},
                              {22, 17, kClose, "bottom right"}});
  // A corner of 25 on a 20-wide button comes back as 20.
  EXPECT_EQ(parv::skin::DrawCloseButton(form.surface, button, 5, 5, 25), 20);
}

// The second call, with text, shows that the same setup does leave white pixels, so the first
// call's empty result is not down to the setup.
TEST(DrawTextAt, DrawsNothingForAnEmptyText) {
  SurfaceForm form("frmTest", "", 60, 40);
  form.surface.Move(0, 0, 60, 40);
  form.surface.SetBackColor(RGB(9, 9, 9));
  form.surface.SetForeColor(RGB(255, 255, 255));
  parv::skin::DrawTextAt("", 2, 2, form.surface);
  EXPECT_TRUE(FindColor(form.surface, RGB(255, 255, 255), RECT{0, 0, 60, 40}).Empty());
  parv::skin::DrawTextAt("Hi", 2, 2, form.surface);
  EXPECT_FALSE(FindColor(form.surface, RGB(255, 255, 255), RECT{0, 0, 60, 40}).Empty());
}

// The pixels that `text` drawn in white leaves exactly white, in Comic Sans MS asked for by its
// height in pixels (smoothed or not, the same font at the same size leaves the same ones).
Box InkOfText(const std::string& text, int pixelHeight) {
  SurfaceForm reference("frmReference", "", 200, 120);
  reference.surface.Move(0, 0, 200, 120);
  reference.surface.SetBackColor(RGB(0, 0, 0));
  reference.surface.Cls();
  // A negative height asks GDI for a character height in pixels, matching the painter's pixel size
  // rather than the cell height.
  const HDC dc = reference.surface.Hdc();
  const HFONT font =
      CreateFontA(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Comic Sans MS");
  // The previous object is selected back before DeleteObject, since a font still selected into a
  // device context must not be deleted.
  const HGDIOBJ kept = SelectObject(dc, font);
  SetTextColor(dc, RGB(255, 255, 255));
  TextOutA(dc, 20, 20, text.data(), static_cast<int>(text.size()));
  SelectObject(dc, kept);
  DeleteObject(font);
  // The black background leaves only the text's exactly white pixels in the box.
  return FindColor(reference.surface, RGB(255, 255, 255), RECT{0, 0, 200, 120});
}

// The caption is designed as 16 points at 90 pixels per inch: a font 20 pixels high at 96 DPI,
// growing with the window's DPI. The painted letters are those of that font (one a pixel
// smaller or larger leaves another box).
TEST_F(SkinFormTest, CaptionIsDrawnInTheDesignsTwentyPixelFontAt96Dpi) {
  // At 96 DPI the expected font is 20 pixels; at 144 DPI it would be 20 * 144 / 96 = 30. Both the
  // width and the height of the two boxes must match.
  SurfaceForm form("frmTest", "Hg", 200, 120);
  SkinForm(form.surface);
  const Box painted = FindColor(form.surface, RGB(255, 255, 255), RECT{0, 0, 200, 120});
  ASSERT_FALSE(painted.Empty());
  const Box designed = InkOfText("Hg", 20 * form.Dpi() / 96);
  ASSERT_FALSE(designed.Empty());
  EXPECT_EQ(painted.Height(), designed.Height());
  EXPECT_EQ(painted.Width(), designed.Width());
}

}  // namespace
