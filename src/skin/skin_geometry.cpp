#include "skin/skin_geometry.h"

#include <cmath>

namespace parv::skin {

int RoundHalfEven(double value) {
  return static_cast<int>(std::nearbyint(value));
}

float ScaleFontSize(float points, int logPixelsY) {
  if (logPixelsY < 1) return points;
  return points * (static_cast<float>(kReferenceResolution) / static_cast<float>(logPixelsY));
}

std::vector<BlockCopy> SplitBlockCopy(int x, int y, int width, int height, int sourceX, int sourceY) {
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

int CloseButtonLeft(int surfaceWidth, int closeWidth, int rightFrameWidth) {
  return surfaceWidth - closeWidth - rightFrameWidth + kCloseButtonOffset;
}

int CaptionTop(int topBarHeight, int textHeight) {
  return RoundHalfEven((topBarHeight - textHeight) / 2.0 - kCaptionRaise);
}

int CaptionLeft(int surfaceWidth, int textWidth) {
  return (surfaceWidth - textWidth) / 2;
}

// The zone starts 16 pixels left of the drawn button and reaches 7 pixels below its height.
bool InCloseZone(double x, double y, int formWidth, int closeWidth, int closeHeight, int rightFrameWidth) {
  return x > formWidth - closeWidth - rightFrameWidth - kCloseButtonOffset &&
         y < closeHeight + kCloseButtonTop;
}

bool InDragZone(double y, int topBarHeight) {
  return y < topBarHeight;
}

}  // namespace parv::skin
