/*
 * Tracks which launcher tile has the keyboard focus and maps navigation keys to moves. Left,
 * Right, Home, End and Tab work on the index in grid order. Up and Down use the tiles' tops to
 * find the neighbouring row, then pick the tile nearest in x. That x is kept in aimX_ until
 * another kind of move or a Focus call clears it.
 */
#include "launcher/grid_focus.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace parv::launcher {

GridFocus::GridFocus(std::vector<PixelRect> tiles) : tiles_(std::move(tiles)) {
  // An empty grid keeps -1, and Move returns on zero tiles before it indexes tiles_.
  if (!tiles_.empty()) index_ = 0;
}

void GridFocus::Focus(int index) {
  if (index < 0 || index >= static_cast<int>(tiles_.size())) return;
  index_ = index;
  // After a click or the remembered game, the next Up/Down run aims from the new tile's centre.
  aimX_.reset();
}

std::vector<int> GridFocus::NeighbourRow(int direction) const {
  // The distinct tops, in ascending order, stand for the rows; the focused tile's top is always
  // among them, so find succeeds.
  std::set<int> tops;
  for (const PixelRect& tile : tiles_) tops.insert(tile.top);
  const int top = tiles_[index_].top;
  int wanted = 0;
  if (direction < 0) {
    const auto above = tops.find(top);
    // Going up from the top row, or down from the bottom row, gives an empty row, and Move then
    // leaves the focus where it is.
    if (above == tops.begin()) return {};
    wanted = *std::prev(above);
  } else {
    const auto below = tops.upper_bound(top);
    if (below == tops.end()) return {};
    wanted = *below;
  }
  std::vector<int> row;
  for (int k = 0; k < static_cast<int>(tiles_.size()); ++k)
    if (tiles_[k].top == wanted) row.push_back(k);
  return row;
}

void GridFocus::Move(FocusMove move) {
  const int count = static_cast<int>(tiles_.size());
  if (count == 0) return;
  if (move == FocusMove::kUp || move == FocusMove::kDown) {
    const std::vector<int> row = NeighbourRow(move == FocusMove::kUp ? -1 : +1);
    if (row.empty()) return;
    // Take rows of three centred at 50, 150 and 250, and a last row of one centred at 150. From
    // the middle row's tile at 50, Down reaches the single tile and keeps aim 50. Up then returns
    // to the tile at 50, not the middle one.
    const int aim = aimX_.value_or(CentreX(tiles_[index_]));
    // The row is in grid order, left to right: the first of equally near tiles is the left one.
    index_ = *std::min_element(row.begin(), row.end(), [&](int a, int b) {
      return std::abs(CentreX(tiles_[a]) - aim) < std::abs(CentreX(tiles_[b]) - aim);
    });
    aimX_ = aim;
    return;
  }
  aimX_.reset();
  switch (move) {
    case FocusMove::kLeft:
      index_ = std::max(index_ - 1, 0);
      break;
    case FocusMove::kRight:
      index_ = std::min(index_ + 1, count - 1);
      break;
    case FocusMove::kFirst:
      index_ = 0;
      break;
    case FocusMove::kLast:
      index_ = count - 1;
      break;
    case FocusMove::kNext:
      index_ = (index_ + 1) % count;
      break;
    case FocusMove::kPrevious:
      // Tab wraps: with 7 tiles, Next from 6 gives 0, and Previous from 0 gives (0+7-1)%7 = 6.
      // Adding count keeps the left operand non-negative.
      index_ = (index_ + count - 1) % count;
      break;
    case FocusMove::kUp:
    case FocusMove::kDown:
      break;
  }
}

namespace {
constexpr int kCtrlOrAlt = 2 | 4;
}  // namespace

std::optional<FocusMove> FocusMoveForKey(int keyCode, int shift) {
  // With Ctrl or Alt held, a navigation key gives no move; Shift alone is allowed.
  if (shift & kCtrlOrAlt) return std::nullopt;
  switch (keyCode) {
    case kKeyLeft:
      return FocusMove::kLeft;
    case kKeyRight:
      return FocusMove::kRight;
    case kKeyUp:
      return FocusMove::kUp;
    case kKeyDown:
      return FocusMove::kDown;
    case kKeyHome:
      return FocusMove::kFirst;
    case kKeyEnd:
      return FocusMove::kLast;
    case kKeyTab:
      return (shift & kShiftBit) ? FocusMove::kPrevious : FocusMove::kNext;
    default:
      return std::nullopt;
  }
}

bool IsStartKey(int keyCode, int shift) {
  // Shift is allowed with Enter and Space; Ctrl or Alt stops them from starting a game.
  return (keyCode == kKeyEnter || keyCode == kKeySpace) && !(shift & kCtrlOrAlt);
}

}  // namespace parv::launcher
