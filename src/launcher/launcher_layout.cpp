/*
 * Computes the launcher window's pixel geometry from LayoutInputs. The design figures are scaled
 * by the window's DPI, the title box is replaced by the loaded title picture when there is one,
 * and the game slots are placed in rows under the title. The window's height then follows from the
 * last slot. FocusRingBounds widens a tile by the ring's gap plus thickness on every side.
 */
#include "launcher/launcher_layout.h"

#include <algorithm>

namespace parv::launcher {

namespace {

constexpr int kGap = 8;
constexpr int kPerRow = 3;
constexpr int kBottomMargin = 16;

}  // namespace

LauncherLayout ComputeLauncherLayout(const LayoutInputs& in) {
  const skin::DpiScale& scale = in.scale;
  const int gap = scale(kGap);
  LauncherLayout out;
  out.width = scale(in.designWidth);
  out.height = scale(in.designHeight);
  out.title = {scale(in.designTitle.left), scale(in.designTitle.top), scale(in.designTitle.width),
               scale(in.designTitle.height)};
  out.focusRing = skin::FocusRingAt(scale);
  if (in.hasTitle) {
    // With a title the width wraps the picture: titleWidth 300, scaled gap 8 and frameLeft 4 give
    // 300 + 2 * 12 = 324, and the title lands at left 162 - 150 = 12, below the top frame.
    out.width = in.titleWidth + 2 * (gap + in.frameLeft);
    out.title = {out.width / 2 - in.titleWidth / 2, in.frameTop + in.frameLeft, in.titleWidth,
                 in.titleHeight};
  }

  const int count = static_cast<int>(std::min(in.slotWidths.size(), in.slotHeights.size()));
  // With no slots the scaled design height stays, since there is no last slot to measure from.
  if (count == 0) return out;
  // Every slot steps by the first picture's size; each keeps its own size.
  const int w = in.slotWidths[0];
  const int h = in.slotHeights[0];
  for (int k = 0; k < count; ++k) {
    const int row = k / kPerRow;
    const int column = k % kPerRow;
    // The last row may be short: five games give rows of 3 and 2, so the second row is 2w + gap
    // wide and centred on its own.
    const int inRow = std::min(count - kPerRow * row, kPerRow);
    const int rowWidth = inRow * w + gap * (inRow - 1);
    out.slots.push_back({out.width / 2 - rowWidth / 2 + column * (w + gap),
                         out.title.top + out.title.height + row * (h + gap), in.slotWidths[k],
                         in.slotHeights[k]});
  }
  const PixelRect& last = out.slots.back();
  // The last slot lies in the lowest row, so its bottom plus the scaled margin and the frame's
  // bottom edge give the whole height.
  out.height = last.top + last.height + scale(kBottomMargin) + in.frameBottom;
  return out;
}

PixelRect FocusRingBounds(const PixelRect& tile, const FocusRingMetrics& ring) {
  const int out = ring.gap + ring.thickness;
  return {tile.left - out, tile.top - out, tile.width + 2 * out, tile.height + 2 * out};
}

}  // namespace parv::launcher
