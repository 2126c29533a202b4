/*
 * Paints a form's skinned frame onto its picture-box surface, using the pictures held by the
 * confirm form. SkinForm sizes the surface to the client area, then paints the background and top:
 * a title bar, or a thin edge when the form has no caption. It then paints the sides, the bottom
 * with its masked corner and the caption, and for a captioned form also the close button and icon.
 * Finally it registers the frame parts for screen readers and refreshes.
 */
#include "skin/skin_painter.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "runtime/dpi.h"
#include "runtime/form.h"
#include "runtime/handles.h"
#include "skin/confirm_form.h"
#include "skin/frame_accessibility.h"
#include "skin/frame_metrics.h"
#include "skin/skin_geometry.h"
#include "skin/skin_resources.h"

namespace parv::skin {

namespace {

// The screen's vertical logical pixels per inch, read on first use.
std::int16_t m_iLogPixelsY = 0;

void Stretch(runtime::PictureBox& target, int x, int y, int width, int height, runtime::PictureBox& source,
             int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
  // When shrinking, COLORONCOLOR deletes the dropped rows and columns rather than blending their
  // colours.
  SetStretchBltMode(target.Hdc(), COLORONCOLOR);
  StretchBlt(target.Hdc(), x, y, width, height, source.Hdc(), sourceX, sourceY, sourceWidth, sourceHeight,
             SRCCOPY);
}

void Copy(runtime::PictureBox& target, int x, int y, int width, int height, runtime::PictureBox& source,
          int sourceX, int sourceY) {
  BitBlt(target.Hdc(), x, y, width, height, source.Hdc(), sourceX, sourceY, SRCCOPY);
}

// A piece with fixed ends (25 design pixels) and a stretched middle across the whole width W.
void StretchAcross(runtime::PictureBox& target, runtime::PictureBox& piece, int y, int W, int endWidth) {
  // For a 400-wide piece on a 600-wide surface with 25-pixel ends, both ends are copied as they
  // are and the 350-column source middle is stretched to 550.
  const int pieceWidth = piece.Width();
  const int pieceHeight = piece.Height();
  Copy(target, 0, y, endWidth, pieceHeight, piece, 0, 0);
  Copy(target, W - endWidth, y, endWidth, pieceHeight, piece, pieceWidth - endWidth, 0);
  Stretch(target, endWidth, y, W - 2 * endWidth, pieceHeight, piece, endWidth, 0, pieceWidth - 2 * endWidth,
          pieceHeight);
}

// Left and right pieces from `top` down, `height` tall; only the left piece's height decides
// whether they are stretched.
void PaintSides(runtime::PictureBox& surface, frmConfirm& skin, int top, int height, int W, int H) {
  const int Lw = LeftFrameWidth();
  const int Rw = RightFrameWidth();
  // H is the surface height and is compared only with the left piece; when the surface is no
  // taller, both pieces go through BlitPicture instead of a stretch.
  if (H > LeftPieceHeight()) {
    Stretch(surface, 0, top, Lw, height, skin.picDialogLeft, 0, 0, Lw, LeftPieceHeight());
    Stretch(surface, W - Rw, top, Rw, height, skin.picDialogRight, 0, 0, Rw, RightPieceHeight());
  } else {
    BlitPicture(surface, skin.picDialogLeft, 0, top, Lw, height);
    BlitPicture(surface, skin.picDialogRight, W - Rw, top, Rw, height);
  }
}

void PaintTitleBar(runtime::PictureBox& surface, frmConfirm& skin, int W, int H, const SkinSpacing& spacing) {
  const int Lw = LeftFrameWidth();
  const int Th = TopBarHeight();
  if (W > TopPieceWidth()) {
    Stretch(surface, Lw, Th, W - RightFrameWidth(), H - BottomFrameHeight(), skin.picDialogBack, 0, 0,
            BackgroundWidth(), BackgroundHeight());
    StretchAcross(surface, skin.picDialogTop, 0, W, spacing.endPieceWidth);
  } else {
    BlitPicture(surface, skin.picDialogBack, Lw, Th, W, H);
    BlitPicture(surface, skin.picDialogTop, 0, 0, W, Th);
  }
  PaintSides(surface, skin, 0, H, W, H);
}

// A captionless window: the top piece pushed half out of view and three dark lines on top.
void PaintThinEdge(runtime::PictureBox& surface, frmConfirm& skin, int W, int H, const DpiScale& scale) {
  const int Lw = LeftFrameWidth();
  const int Th = TopBarHeight();
  // The top piece starts h2 above the surface so only its lower half shows, and the sides start
  // there too, H + h2 tall, to meet it.
  const int h2 = Th / 2;
  const int b2 = BottomFrameHeight() / 2;
  if (W > TopPieceWidth()) {
    Stretch(surface, Lw, h2, W - RightFrameWidth(), H - b2, skin.picDialogBack, 0, 0, BackgroundWidth(),
            BackgroundHeight());
    Stretch(surface, 0, -h2, W, Th, skin.picDialogTop, 0, 0, TopPieceWidth(), Th);
  } else {
    BlitPicture(surface, skin.picDialogBack, Lw + SpacingAt(scale).thinEdgeInset, h2, W, H);
    BlitPicture(surface, skin.picDialogTop, 0, -h2, W, Th);
  }
  PaintSides(surface, skin, -h2, H + h2, W, H);
  const struct {
    int index, x;
    COLORREF color;
  } lines[] = {{0, 0, RGB(0, 0, 0)}, {1, 1, RGB(28, 28, 28)}, {2, 1, RGB(64, 64, 64)}};
  for (const auto& line : lines) {
    const LineRows rows = ThinEdgeLineRows(line.index, scale);
    runtime::FillSolid(surface.Hdc(), RECT{scale(line.x), rows.first, W, rows.end}, line.color);
  }
}

void PaintBottom(runtime::PictureBox& surface, frmConfirm& skin, int W, int H, const SkinSpacing& spacing) {
  const int Bh = BottomFrameHeight();
  if (W > BottomPieceWidth()) {
    StretchAcross(surface, skin.picDialogBottom, H - Bh, W, spacing.endPieceWidth);
  } else {
    BlitPicture(surface, skin.picDialogBottom, 0, H - Bh, W, Bh);
  }
  // The corner picture sits flush with the surface's bottom-right corner and is drawn through its
  // mask over the frame just painted.
  DrawMaskedPicture(surface, skin.picDialogBottomRight, skin.picDialogBottomRightMask,
                    W - skin.picDialogBottomRight.Width(), H - skin.picDialogBottomRight.Height());
}

// Caption in the title bar: black shadow 3 pixels left of and below white text, in a size that
// fits W - 70 (down to the smallest size fonts accept). The size is the design's (about 20
// pixels at 96 DPI) realised at the window's DPI.
void PaintCaption(runtime::PictureBox& surface, const std::string& caption, int W, const DpiScale& scale) {
  const SkinSpacing spacing = SpacingAt(scale);
  const runtime::Font kept = surface.Font();
  // SkinForm sets m_iLogPixelsY before this runs; with a positive value the two conversions cancel
  // it, leaving the design size times 90 / 96.
  runtime::Font font{"Comic Sans MS", DesignPoints(ScaleFontSize(kCaptionDesignSize), m_iLogPixelsY), false};
  surface.SetFont(font);
  surface.SetForeColor(RGB(0, 0, 0));
  int textHeight = surface.TextHeight("Test");
  int textWidth = surface.TextWidth(caption);
  // Shrinks the font one point at a time, re-measuring height and width, until the caption fits or
  // one more step would fall below the smallest font size.
  while (textWidth > W - spacing.captionMargin && font.size - 1 >= runtime::kMinFontSize) {
    font.size -= 1;
    surface.SetFont(font);
    textHeight = surface.TextHeight("Test");
    textWidth = surface.TextWidth(caption);
  }
  const int ty = CaptionTop(TopBarHeight(), textHeight, scale);
  const int tx = CaptionLeft(W, textWidth);
  DrawTextAt(caption, tx - spacing.shadowShift, ty + spacing.shadowShift, surface);
  surface.SetForeColor(RGB(0xFF, 0xFF, 0xFF));
  DrawTextAt(caption, tx + spacing.textShift, ty - spacing.textShift, surface);
  // The surface gets back its earlier font, with the size rounded to a whole point.
  surface.SetFont({kept.name, static_cast<float>(RoundHalfEven(kept.size)), kept.bold});
}

}  // namespace

float ScaleFontSize(float points) {
  return skin::ScaleFontSize(points, m_iLogPixelsY);
}

void DrawTextAt(const std::string& text, int x, int y, runtime::PictureBox& surface) {
  if (text.empty()) return;
  TextOutA(surface.Hdc(), x, y, text.data(), static_cast<int>(text.size()));
}

int DrawCloseButton(runtime::PictureBox& surface, runtime::PictureBox& button, int x, int y, int cornerSize) {
  // The corners are right triangles along the edges: with n = 2, rows 0 and 1 keep 2 and 1 pixels
  // at each of the four corners, 12 in all. These are read before the blit and written back after
  // it.
  const int n = std::min(cornerSize, kMaxCloseCorner);
  const int Cw = button.Width();
  const int Ch = button.Height();
  struct Kept {
    int x, y;
    COLORREF color;
  };
  std::vector<Kept> kept;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= n - 1 - i; ++j) {
      for (const POINT p : {POINT{x + j, y + i}, POINT{x + Cw - 1 - j, y + i}, POINT{x + j, y + Ch - 1 - i},
                            POINT{x + Cw - 1 - j, y + Ch - 1 - i}}) {
        kept.push_back({p.x, p.y, surface.Point(p.x, p.y)});
      }
    }
  }
  BlitPicture(surface, button, x, y);
  for (const Kept& pixel : kept) {
    // Pixels that read back as CLR_INVALID are not restored.
    if (pixel.color != CLR_INVALID) surface.PSet(pixel.x, pixel.y, pixel.color);
  }
  return n;
}

void SkinForm(runtime::PictureBox& surface) {
  runtime::Form& form = surface.OwnerForm();
  UseSkinAt(form.Dpi());
  frmConfirm& skin = ConfirmForm();
  if (m_iLogPixelsY < 1) m_iLogPixelsY = static_cast<std::int16_t>(runtime::ScreenDpi());
  const DpiScale scale(form.Dpi());
  const SkinSpacing spacing = SpacingAt(scale);
  // The surface is sized to the client area first, so W and H below are its painted size.
  surface.Move(0, 0, form.ScaleWidth(), form.ScaleHeight());
  const int W = surface.Width();
  const int H = surface.Height();
  const std::string& caption = form.Caption();
  if (caption.empty()) {
    PaintThinEdge(surface, skin, W, H, scale);
  } else {
    PaintTitleBar(surface, skin, W, H, spacing);
  }
  PaintBottom(surface, skin, W, H, spacing);
  // This is called for a captionless form too; in that case DrawTextAt draws nothing.
  PaintCaption(surface, caption, W, scale);
  if (!caption.empty()) {
    const int Rw = RightFrameWidth();
    DrawCloseButton(surface, skin.picDialogClose, CloseButtonLeft(W, CloseButtonWidth(), Rw, scale),
                    spacing.closeButtonTop, spacing.closeButtonCorner);
    // The icon is centred against the close button's height: with both 20 tall at 96 DPI it sits
    // at y = 7, just inside the left frame.
    DrawMaskedPicture(surface, skin.picDialogIcon, skin.picDialogIconMask, LeftFrameWidth(),
                      (CloseButtonHeight() - IconHeight()) / 2 + spacing.closeButtonTop);
  }
  ExposeFrameParts(surface);
  surface.Refresh();
}

}  // namespace parv::skin
