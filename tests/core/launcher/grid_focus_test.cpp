#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "launcher/grid_focus.h"
#include "sample_layout.h"

namespace {

using namespace parv::launcher;

// The real layout of `count` 96 x 64 pictures under a 300-pixel title.
std::vector<PixelRect> Tiles(int count) {
  return ComputeLauncherLayout(SampleLayoutInputs(count)).slots;
}

// Keys: L R U D Home(h) End(e) Tab(t) Shift+Tab(s).
FocusMove MoveOf(char key) {
  switch (key) {
    case 'L':
      return FocusMove::kLeft;
    case 'R':
      return FocusMove::kRight;
    case 'U':
      return FocusMove::kUp;
    case 'D':
      return FocusMove::kDown;
    case 'h':
      return FocusMove::kFirst;
    case 'e':
      return FocusMove::kLast;
    case 't':
      return FocusMove::kNext;
    default:
      return FocusMove::kPrevious;
  }
}

struct PathCase {
  int count;
  int start;
  std::string keys;
  std::vector<int> path;  // the focused tile after each key
};

void PrintTo(const PathCase& c, std::ostream* out) {
  *out << c.count << " tiles from " << c.start << ", keys " << c.keys;
}

class GridFocusPath : public testing::TestWithParam<PathCase> {};

TEST_P(GridFocusPath, EachKeyLandsWhereTheGridShowsIt) {
  const PathCase& c = GetParam();
  GridFocus focus(Tiles(c.count));
  focus.Focus(c.start);
  ASSERT_EQ(c.keys.size(), c.path.size());
  for (size_t k = 0; k < c.keys.size(); ++k) {
    focus.Move(MoveOf(c.keys[k]));
    EXPECT_EQ(focus.Index(), c.path[k]) << "after key " << k << " '" << c.keys[k] << "' of " << c.keys;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GridFocusPath,
                         testing::Values(
                             // One tile: every key keeps it.
                             PathCase{1, 0, "LRUDhets", {0, 0, 0, 0, 0, 0, 0, 0}},
                             // Two in one centred row.
                             PathCase{2, 0, "RRLDUts", {1, 1, 0, 0, 0, 1, 0}},
                             // 0 1 2 / 3 centred under 1: Up from 3 is 1; a run of Down then Up comes back.
                             PathCase{4, 0, "RDURDULhetsD", {1, 3, 1, 2, 3, 2, 1, 0, 3, 0, 3, 3}},
                             PathCase{4, 3, "U", {1}},
                             // 0 1 2 / 3 4 between the columns: ties go left, the column kept by a run wins.
                             PathCase{5, 1, "DUeUD", {3, 1, 4, 1, 4}}, PathCase{5, 2, "DU", {4, 2}},
                             PathCase{5, 3, "U", {0}},
                             // Rows of three, three and one: the single one sits under the middle column.
                             PathCase{7, 0, "DDURDUeRtLs", {3, 6, 3, 4, 6, 4, 6, 6, 0, 0, 6}},
                             PathCase{7, 2, "DDUU", {5, 6, 5, 2}},
                             // Rows of three, three and two.
                             PathCase{8, 1, "DD", {4, 6}}, PathCase{8, 7, "UU", {4, 1}},
                             // Three full rows; Right and Left cross row ends, stop at the grid's ends.
                             PathCase{9, 0, "DDRUURRReUhUL", {3, 6, 7, 4, 1, 2, 3, 4, 8, 5, 0, 0, 0}},
                             PathCase{9, 8, "RtsLLL", {8, 0, 8, 7, 6, 5}}));

TEST(GridFocus, NoTilesNoFocus) {
  GridFocus focus;
  EXPECT_EQ(focus.Index(), -1);
  focus.Move(FocusMove::kNext);
  focus.Focus(0);
  EXPECT_EQ(focus.Index(), -1);
}

TEST(GridFocus, FocusOutOfRangeIsIgnoredAndAClickForgetsTheKeptColumn) {
  GridFocus focus(Tiles(5));
  focus.Focus(7);
  EXPECT_EQ(focus.Index(), 0);
  focus.Focus(-1);
  EXPECT_EQ(focus.Index(), 0);
  focus.Focus(1);
  focus.Move(FocusMove::kDown);  // tie below 1: the left one
  EXPECT_EQ(focus.Index(), 3);
  focus.Focus(3);  // a click: Up now aims at 3's own centre, a tie again
  focus.Move(FocusMove::kUp);
  EXPECT_EQ(focus.Index(), 0);
}

TEST(GridFocus, PicturesOfDifferentSizesGoByTheirCentres) {
  // A wide first picture on its own row and two narrow ones below, the right one nearer.
  GridFocus focus({{0, 0, 300, 50}, {10, 60, 40, 40}, {200, 60, 40, 40}});
  focus.Move(FocusMove::kDown);
  EXPECT_EQ(focus.Index(), 2);
}

TEST(FocusMoveForKey, NavigationKeysAloneOrWithShift) {
  struct Case {
    int key;
    int shift;
    std::optional<FocusMove> move;
  };
  const Case cases[] = {
      {kKeyLeft, 0, FocusMove::kLeft},
      {kKeyRight, 0, FocusMove::kRight},
      {kKeyUp, 0, FocusMove::kUp},
      {kKeyDown, 0, FocusMove::kDown},
      {kKeyHome, 0, FocusMove::kFirst},
      {kKeyEnd, 0, FocusMove::kLast},
      {kKeyTab, 0, FocusMove::kNext},
      {kKeyTab, kShiftBit, FocusMove::kPrevious},
      {kKeyDown, kShiftBit, FocusMove::kDown},
      {kKeyTab, 2, std::nullopt},
      {kKeyLeft, 4, std::nullopt},
      {kKeyEnter, 0, std::nullopt},
      {'H', 0, std::nullopt},
      {27, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + "/" + std::to_string(c.shift));
    EXPECT_EQ(FocusMoveForKey(c.key, c.shift), c.move);
  }
}

TEST(IsStartKey, EnterAndSpaceWithoutCtrlOrAlt) {
  EXPECT_TRUE(IsStartKey(kKeyEnter, 0));
  EXPECT_TRUE(IsStartKey(kKeySpace, 0));
  EXPECT_TRUE(IsStartKey(kKeySpace, kShiftBit));
  EXPECT_FALSE(IsStartKey(kKeyEnter, 4));
  EXPECT_FALSE(IsStartKey(kKeySpace, 2));
  EXPECT_FALSE(IsStartKey('H', 0));
  EXPECT_FALSE(IsStartKey(kKeyTab, 0));
}

}  // namespace
