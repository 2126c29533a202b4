/*
 * Pure pixel arithmetic for the skin painter: rounding, caption font scaling, splitting large
 * copies, and placing the caption and close button. Design lengths go through SpacingAt, which
 * scales each one by a single DpiScale.
 */
#include "skin/skin_geometry.h"

#include <cmath>

namespace parv::skin {

int RoundHalfEven(double value) {
  // nearbyint follows the current floating-point rounding mode; under the default mode 2.5 gives 2
  // and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(value));
}

float ScaleFontSize(float points, int logPixelsY) {
  if (logPixelsY < 1) return points;
  // The 16-point caption at 96 pixels per inch becomes 16 x 90 / 96 = 15 points.
  return points * (static_cast<float>(kReferenceResolution) / static_cast<float>(logPixelsY));
}

std::vector<BlockCopy> SplitBlockCopy(int x, int y, int width, int height, int sourceX, int sourceY) {
  // The area is computed in 64 bits so large sizes cannot overflow int. A 301 x 201 copy splits
  // into quarters 150 and 151 wide and 100 and 101 tall.
  if (static_cast<long long>(width) * height <= kMaxUnsplitPixels)
    return {{x, y, width, height, sourceX, sourceY}};
  const int halfWidth = width / 2;
  const int halfHeight = height / 2;
  return {{x, y, halfWidth, halfHeight, sourceX, sourceY},
          {x + halfWidth, y, width - halfWidth, halfHeight, sourceX + halfWidth, sourceY},
          {x, y + halfHeight, halfWidth, height - halfHeight, sourceX, sourceY + halfHeight},
          {x + halfWidth, y + halfHeight, width - halfWidth, height - halfHeight, sourceX + halfWidth,
           sourceY + halfHeight}};
}

SkinSpacing SpacingAt(const DpiScale& scale) {
  return {scale(kEndPieceWidth),  scale(kCaptionMargin),     scale(kCaptionRaise),
          scale(kShadowShift),    scale(kTextShift),         scale(kCloseButtonOffset),
          scale(kCloseButtonTop), scale(kCloseButtonCorner), scale(kThinEdgeInset)};
}

FocusRingMetrics FocusRingAt(const DpiScale& scale) {
  constexpr int kRingGap = 1;
  constexpr int kRingThickness = 3;
  return {scale(kRingGap), scale(kRingThickness)};
}

LineRows ThinEdgeLineRows(int index, const DpiScale& scale) {
  return {scale(index), scale(index + 1)};
}

int CloseButtonLeft(int surfaceWidth, int closeWidth, int rightFrameWidth, const DpiScale& scale) {
  // With a 323-wide surface, a 22-wide button and an 11-wide right frame at 96 DPI, the left edge
  // is 323 - 22 - 11 + 8 = 298.
  return surfaceWidth - closeWidth - rightFrameWidth + SpacingAt(scale).closeButtonOffset;
}

int CaptionTop(int topBarHeight, int textHeight, const DpiScale& scale) {
  return RoundHalfEven((topBarHeight - textHeight) / 2.0 - SpacingAt(scale).captionRaise);
}

int CaptionLeft(int surfaceWidth, int textWidth) {
  return (surfaceWidth - textWidth) / 2;
}

// The zone starts 16 pixels left of the drawn button and reaches 7 pixels below its height.
bool InCloseZone(double x, double y, int formWidth, int closeWidth, int closeHeight, int rightFrameWidth,
                 const DpiScale& scale) {
  const SkinSpacing spacing = SpacingAt(scale);
  return x > formWidth - closeWidth - rightFrameWidth - spacing.closeButtonOffset &&
         y < closeHeight + spacing.closeButtonTop;
}

bool InDragZone(double y, int topBarHeight) {
  return y < topBarHeight;
}

}  // namespace parv::skin
