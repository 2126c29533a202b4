/*
 * Tests the string helpers: a case-insensitive search for the last occurrence that gives 1-based
 * positions and 0 for no match, the folder part of a path, a tokenizer that keeps its position
 * between calls, and MinInt.
 */
#include "config/string_helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace parv::config;

TEST(InStrRevNoCase, FindsTheLastOccurrenceEndingAtOrBeforeStart) {
  struct Case {
    std::int32_t start;
    const char* text;
    const char* find;
    std::int32_t expected;
  };
  // In "C:\Games\Bundle" the last backslash is character 9. A start of 8 limits the match to end
  // at or before 8, which leaves the one at 3. A start of 0, a negative start, or a start beyond
  // the text searches the whole text.
  const Case cases[] = {
      {0, "C:\\Games\\Bundle", "\\", 9},
      {8, "C:\\Games\\Bundle", "\\", 3},
      {0, "c:\\games\\bundle", "BUNDLE", 10},
      {0, "abc", "abcd", 0},
      {0, "", "x", 0},
      {2, "abab", "ab", 1},
      {100, "abab", "ab", 3},
      {-5, "abab", "b", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.find + " / " + std::to_string(c.start));
    EXPECT_EQ(InStrRevNoCase(c.start, c.text, c.find), c.expected);
  }
}

TEST(FolderOfPath, KeepsTheTrailingBackslashOrGivesEmpty) {
  EXPECT_EQ(FolderOfPath("C:\\Games\\Bundle\\setup.exe"), "C:\\Games\\Bundle\\");
  EXPECT_EQ(FolderOfPath("setup.exe"), "");
  EXPECT_EQ(FolderOfPath(""), "");
}

TEST(NextToken, WalksAListWithEmptyPiecesAndStopsAtPositionZero) {
  // The caller's position is carried from call to call. It is set to 0 once the last token has
  // been returned.
  std::int32_t position = 0;
  EXPECT_EQ(NextToken("A,,B", ",", 0, position), "A");
  EXPECT_EQ(position, 2);
  EXPECT_EQ(NextToken("A,,B", ",", 0, position), "");
  EXPECT_EQ(position, 3);
  EXPECT_EQ(NextToken("A,,B", ",", 0, position), "B");
  EXPECT_EQ(position, 0);
}

TEST(NextToken, AnExplicitStartOverridesThePosition) {
  std::int32_t position = 7;
  EXPECT_EQ(NextToken("one,two", ",", 5, position), "two");
  EXPECT_EQ(position, 0);
}

TEST(MinInt, ReturnsTheSmallerOrTheFirstWhenEqual) {
  EXPECT_EQ(MinInt(3, 5), 3);
  EXPECT_EQ(MinInt(5, 3), 3);
  EXPECT_EQ(MinInt(-1, -1), -1);
}

}  // namespace
