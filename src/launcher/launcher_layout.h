#pragma once
#include <vector>

#include "skin/dpi_scale.h"
#include "skin/skin_geometry.h"

// The arithmetic of the launcher window's layout, in pixels: the title picture centred
// at the top, the game pictures below it in rows of three with 8-pixel gaps, each row
// centred on its own, and the window sized around them. The design figures (the window's
// design size and title box, the gaps and margins) are 96-DPI pixels scaled by the window's
// DPI; the pictures and frame pieces come in the window's pixels already.
namespace parv::launcher {

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct LayoutInputs {
  skin::DpiScale scale;   // the window's DPI
  int designWidth = 0;    // the window's design width (96 DPI), kept when there is no title picture
  int designHeight = 0;   // kept when there is no game (the launcher then ends anyway)
  bool hasTitle = false;  // the title picture was found and loaded
  PixelRect designTitle;  // the title box's design place and size (96 DPI)
  int titleWidth = 0;     // the loaded title picture's size
  int titleHeight = 0;
  int frameLeft = 0;            // L: width of the skin's left frame edge
  int frameTop = 0;             // T: height of the skin's top frame edge
  int frameBottom = 0;          // B: height of the skin's bottom frame edge
  std::vector<int> slotWidths;  // each shown game's picture size, grid order
  std::vector<int> slotHeights;
};

// The keyboard focus ring around a tile. Gap plus thickness stay within half the gap between
// tiles, so rings never touch a neighbour.
using skin::FocusRingMetrics;

struct LauncherLayout {
  int width = 0;  // the window's (borderless, so also its inner) size
  int height = 0;
  PixelRect title;
  std::vector<PixelRect> slots;
  FocusRingMetrics focusRing;
};

LauncherLayout ComputeLauncherLayout(const LayoutInputs& in);

// The outer bounds of the focus ring around a tile.
PixelRect FocusRingBounds(const PixelRect& tile, const FocusRingMetrics& ring);

}  // namespace parv::launcher
