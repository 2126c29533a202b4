/*
 * Checks the wildcard matcher used on window titles. '*' matches any run, '?' one character, '#'
 * one digit, and brackets a list or range, negated by a leading '!'. The whole title must match,
 * and case counts.
 */
#include "platform/title_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using parv::platform::TitleMatchesPattern;

// Inside brackets, '*', '?', '#' and '[' are plain characters. A '-' first or last is literal, and
// so is a '!' that is not first. An unclosed '[' never matches, "[]" matches nothing, "[!]"
// matches any one character, and a reversed range matches nothing.
TEST(TitleMatchesPattern, TableOfTitlesAndPatterns) {
  struct Case {
    std::string title;
    std::string pattern;
    bool expected;
  };
  const Case cases[] = {
      // "*"
      {"Parvelle Hearts", "Parvelle Hearts*", true},
      {"Parvelle Hearts - Round 2", "Parvelle Hearts*", true},
      {"parvelle hearts", "Parvelle Hearts*", false},
      {"Parvelle Heart", "Parvelle Hearts*", false},
      {"xParvelle Hearts", "Parvelle Hearts*", false},
      {"anything", "*", true},
      {"a", "**", true},
      {"abc", "a*c", true},
      {"abcbc", "a*bc", true},
      {"abcbd", "a*bc", false},
      {"abXcdYcd", "*cd*cd", true},
      {"ab", "a*b*c", false},
      // "?" and "#"
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"abbc", "a?c", false},
      {"Game 7", "Game #", true},
      {"Game x", "Game #", false},
      {"Game 12", "Game #", false},
      {"Game 12", "Game ##", true},
      // lists and ranges
      {"b", "[abc]", true},
      {"d", "[abc]", false},
      {"m", "[a-z]", true},
      {"M", "[a-z]", false},
      {"d", "[!abc]", true},
      {"a", "[!abc]", false},
      {"5", "[!a-z]", true},
      {"q", "[!a-z]", false},
      {"x7", "[a-cx][0-9]", true},
      {"-", "[a-]", true},
      {"-", "[-a]", true},
      {"b", "[a-]", false},
      {"*", "[*]", true},
      {"x", "[*]", false},
      {"?", "[?]", true},
      {"#", "[#]", true},
      {"[", "[[]", true},
      {"!", "[a!]", true},
      {"a]", "a]", true},
      {"\xE9", "[\xE0-\xEF]", true},  // 8-bit codes compare unsigned
      {"e", "[\xE0-\xEF]", false},
      // malformed and degenerate patterns
      {"[abc", "[abc", false},
      {"a", "a[", false},
      {"anything", "*[", false},
      {"a", "[]", false},
      {"", "[]", false},
      {"a", "[!]", true},
      {"m", "[z-a]", false},
      {"m", "[!z-a]", true},
      // empty texts
      {"", "", true},
      {"", "*", true},
      {"", "?", false},
      {"a", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("title \"" + c.title + "\", pattern \"" + c.pattern + "\"");
    EXPECT_EQ(TitleMatchesPattern(c.title, c.pattern), c.expected);
  }
}

// Sixty "*a" pairs are matched against 127 letters a. With a final "b" the match must fail, and
// without it the match must succeed, in both cases without trying every split of the title among
// the stars.
TEST(TitleMatchesPattern, ManyStarsOnALongTitleStayFast) {
  // A greedy walk with one backtrack point: no exponential blow-up on a miss.
  const std::string title(127, 'a');
  std::string pattern;
  for (int i = 0; i < 60; ++i) pattern += "*a";
  EXPECT_FALSE(TitleMatchesPattern(title, pattern + "b"));
  EXPECT_TRUE(TitleMatchesPattern(title, pattern));
}

}  // namespace
