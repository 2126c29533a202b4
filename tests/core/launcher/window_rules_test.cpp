/*
 * Checks small window rules of the launcher: picking games by a typed character, choosing what a
 * resize does, building the title pattern used to find a game's window, and working out how long
 * to sleep for the rest of a timed pause.
 */
#include <gtest/gtest.h>

#include <limits>

#include "launcher/window_rules.h"

namespace {

using namespace parv::launcher;

// The match is case-sensitive and looks at the first character only, so 'c' finds nothing. Key 0
// matches no game, even when a name is empty.
TEST(GamesForKey, EveryShownGameStartingWithTheKeysCharacter) {
  const std::vector<std::string> zkm = {"Chess", "Checkers", "Mahjongg"};
  EXPECT_EQ(GamesForKey(zkm, 'C'), (std::vector<int>{0, 1}));
  EXPECT_EQ(GamesForKey(zkm, 'M'), (std::vector<int>{2}));
  EXPECT_TRUE(GamesForKey(zkm, 'c').empty());
  EXPECT_TRUE(GamesForKey(zkm, 27).empty());
  EXPECT_EQ(GamesForKey({"500", "Cribbage", "Gin"}, '5'), (std::vector<int>{0}));
  EXPECT_TRUE(GamesForKey({"", "Hearts"}, 0).empty());
}

// In both rows where the first flag is set, the launcher hides. Appending ZKM needs the letters
// ZKM, the fourth flag set and a caption that does not already end in ZKM.
TEST(DecideResize, MinimizedHidesSoloEndsZkmRegainsItsCode) {
  struct Case {
    WindowState state;
    const char* letters;
    const char* caption;
    ResizeAction action;
  };
  const Case cases[] = {
      {{true, true, true, true}, "ZKM", "Parvelle Bundle Launcher", ResizeAction::kHide},
      {{true, false, false, false}, "H", "x", ResizeAction::kHide},
      {{false, true, true, false}, "H", "x", ResizeAction::kEndSolo},
      {{false, false, true, false}, "H", "x", ResizeAction::kNone},  // hidden solo launcher stays
      {{false, true, false, true}, "ZKM", "Parvelle Bundle Launcher", ResizeAction::kAppendZkm},
      {{false, true, false, true}, "ZKM", "Parvelle Bundle Launcher ZKM", ResizeAction::kNone},
      {{false, true, false, false}, "ZKM", "Parvelle Bundle Launcher", ResizeAction::kNone},
      {{false, true, false, true}, "FCG", "Parvelle Bundle Launcher", ResizeAction::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + " / " + c.caption);
    EXPECT_EQ(DecideResize(c.state, c.letters, c.caption), c.action);
  }
}

// An empty suffix ends any text, and a text shorter than the suffix does not end with it.
TEST(GameWindowPattern, TitlePrefixAndAnyRest) {
  EXPECT_EQ(GameWindowPattern("Five Hundred"), "Parvelle Five Hundred*");
  EXPECT_TRUE(EndsWith("Parvelle Bundle Launcher ZKM", "ZKM"));
  EXPECT_FALSE(EndsWith("KM", "ZKM"));
  EXPECT_TRUE(EndsWith("x", ""));
}

// The end is the start plus seconds times 1000, rounded, and the sleep is what remains of it. It
// is 0 once now reaches the end or falls below the start. For example, 1000 + 10000 - 4000 = 7000,
// and an end beyond the largest tick still gives 900.
TEST(PauseSleepMilliseconds, RestOfThePauseZeroWhenPastOrWrapped) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t start;
    float seconds;
    std::int32_t now;
    std::uint32_t sleep;
  };
  const Case cases[] = {
      {1000, 10.0f, 1000, 10000},
      {1000, 10.0f, 4000, 7000},
      {1000, 10.0f, 11000, 0},  // exactly at the end
      {1000, 10.0f, 11001, 0},  // past it
      {1000, 0.5f, 1200, 300},
      {1000, 0.0014f, 1000, 1},  // rounded to a whole millisecond
      {1000, 0.0016f, 1000, 2},
      {5000, 10.0f, 4999, 0},         // now below the start: the counter wrapped
      {kMax - 100, 1.0f, kMax, 900},  // the end lies past the largest tick: no overflow
      {kMax - 100, 1.0f, kMin, 0},    // and the wrap to the smallest tick ends the pause
      {-1, 1.0f, 0, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.seconds) + " " + std::to_string(c.now));
    EXPECT_EQ(PauseSleepMilliseconds(c.start, c.seconds, c.now), c.sleep);
  }
}

}  // namespace
