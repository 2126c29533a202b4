#pragma once
#include <vector>

#include "skin/dpi_scale.h"

// The skin's pure arithmetic: the fixed geometry of the painter, the zones of the title bar,
// the split of large block copies and the rounding the skin uses. Pixels throughout.
namespace parv::skin {

inline constexpr int kEndPieceWidth = 25;        // columns copied unscaled at each end of top and bottom
inline constexpr int kCaptionMargin = 70;        // the caption is at most W - 70 wide
inline constexpr float kCaptionDesignSize = 16;  // points at the reference resolution
inline constexpr int kReferenceResolution = 90;  // pixels per inch of the design
inline constexpr int kCaptionRaise = 4;          // caption above the middle of the top bar
inline constexpr int kShadowShift = 2;           // the caption's shadow left of and below its place
inline constexpr int kTextShift = 1;             // the white caption right of and above its place
inline constexpr int kCloseButtonOffset = 8;     // close button moved right into the right frame
inline constexpr int kCloseButtonTop = 7;        // y of the close button
inline constexpr int kCloseButtonCorner = 1;     // corner kept by DrawCloseButton
inline constexpr int kMaxCloseCorner = 20;
inline constexpr int kThinEdgeInset = 8;         // background inset of a narrow captionless window
inline constexpr int kMaxUnsplitPixels = 64000;  // larger copies go in quarters

// The fixed lengths above at a window's DPI (the design figures at 96 DPI).
struct SkinSpacing {
  int endPieceWidth;
  int captionMargin;
  int captionRaise;
  int shadowShift;
  int textShift;
  int closeButtonOffset;
  int closeButtonTop;
  int closeButtonCorner;
  int thinEdgeInset;  // the background's inset in a narrow captionless window
};
SkinSpacing SpacingAt(const DpiScale& scale);

// The keyboard focus ring of the skinned windows (the launcher's grid, the dialog's buttons):
// `gap` pixels outside its target, `thickness` pixels wide; 1 and 3 at 96 DPI, scaled.
struct FocusRingMetrics {
  int gap = 0;
  int thickness = 0;
};
FocusRingMetrics FocusRingAt(const DpiScale& scale);

// The rows [first, end) of the captionless window's dark line `index` (0 to 2), one design
// pixel each.
struct LineRows {
  int first, end;
};
LineRows ThinEdgeLineRows(int index, const DpiScale& scale);

// Rounds to the nearest integer, halves to the even one.
int RoundHalfEven(double value);

// size x 90 / logPixelsY.
float ScaleFontSize(float points, int logPixelsY);

// One block copy: destination rectangle and source origin.
struct BlockCopy {
  int x, y, width, height, sourceX, sourceY;
  bool operator==(const BlockCopy&) const = default;
};
// One copy when width x height is at most 64000 pixels; otherwise the four quarters (halves
// rounded down) in the order top-left, top-right, bottom-left, bottom-right.
std::vector<BlockCopy> SplitBlockCopy(int x, int y, int width, int height, int sourceX, int sourceY);

// Left edge of the close button on a surface W wide.
int CloseButtonLeft(int surfaceWidth, int closeWidth, int rightFrameWidth,
                    const DpiScale& scale = DpiScale());
// Caption placement: top from the top bar's and the text's heights, left from the widths.
int CaptionTop(int topBarHeight, int textHeight, const DpiScale& scale = DpiScale());
int CaptionLeft(int surfaceWidth, int textWidth);

// The close zone (only for a form with a caption) and the drag zone of the title bar.
bool InCloseZone(double x, double y, int formWidth, int closeWidth, int closeHeight, int rightFrameWidth,
                 const DpiScale& scale = DpiScale());
bool InDragZone(double y, int topBarHeight);

}  // namespace parv::skin
