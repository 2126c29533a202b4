#pragma once
#include <optional>
#include <vector>

#include "launcher/launcher_layout.h"

// The keyboard focus of the launcher's grid: which tile has it and where each navigation
// key takes it, worked out from the tiles' places as the layout put them, so rows of
// different lengths (a last row of one or two, centred) behave as they look:
//   Left/Right  the previous/next tile in reading order, across row ends; stops at the ends
//   Up/Down     the tile of the row above/below whose centre is nearest (the left one on a
//               tie); a run of Up/Down keeps aiming at the column it started from, so Down
//               then Up comes back; stops at the top and bottom rows
//   Home/End    the first/last tile
//   Tab/Shift+Tab the next/previous tile, wrapping around
namespace parv::launcher {

enum class FocusMove { kLeft, kRight, kUp, kDown, kFirst, kLast, kNext, kPrevious };

class GridFocus {
 public:
  // `tiles` in grid order; tiles of one row share their top.
  explicit GridFocus(std::vector<PixelRect> tiles = {});

  // The focused tile's index; -1 when there are no tiles.
  int Index() const { return index_; }
  const std::vector<PixelRect>& Tiles() const { return tiles_; }
  // Puts the focus on a tile (a click, the remembered game); out of range is ignored.
  void Focus(int index);
  void Move(FocusMove move);

 private:
  // The tiles of the row above (-1) or below (+1) the focused one, in grid order.
  std::vector<int> NeighbourRow(int direction) const;
  static int CentreX(const PixelRect& tile) { return tile.left + tile.width / 2; }

  std::vector<PixelRect> tiles_;
  int index_ = -1;
  std::optional<int> aimX_;  // the column a run of Up/Down aims at
};

// Virtual-key codes the grid reacts to (the values the platform's key events carry).
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
// Shift state bits of a key event: 1 Shift, 2 Ctrl, 4 Alt.
inline constexpr int kShiftBit = 1;

// The move of a navigation key (Shift turns Tab into the previous tile); none for other
// keys and for navigation keys held with Ctrl or Alt.
std::optional<FocusMove> FocusMoveForKey(int keyCode, int shift);

// Enter and Space start the focused game (without Ctrl or Alt).
bool IsStartKey(int keyCode, int shift);

}  // namespace parv::launcher
