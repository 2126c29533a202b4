/*
 * Tests ConfigValueParser, which is given one key, takes a configuration text through repeated
 * Feed calls and hands back that key's value from Finish. The table pins down the line forms,
 * quoting, first definition wins, key matching, line endings and START BLOCK / END BLOCK blocks.
 * Each case is run again at several piece sizes through FeedInPieces, so the result cannot depend
 * on where a read splits the text. Separate tests check that Feed reports when the value is
 * settled, and how garbage and very long input are handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/block_config_parser.h"
#include "feed_in_pieces.h"

namespace {

using parv::config::ConfigValueParser;

// A piece of 0 feeds the whole text in one call. Finish is called even when Feed stopped the
// feeding early.
std::string ParseIn(const std::string& text, const std::string& key, size_t piece = 0) {
  ConfigValueParser parser(key);
  FeedInPieces(parser, text, piece);
  return parser.Finish();
}

struct Case {
  const char* name;
  std::string text;
  const char* key;
  std::string expected;
};

// Every case is also fed one byte at a time and in pieces of 2 and 3 bytes, so a CR LF
// split across two reads is covered.
TEST(ConfigValueParser, TableOfLinesAndValues) {
  // Block lines come back joined with '|'. For example, a START BLOCK line, then an empty line,
  // then "x" gives "|x"; if CR LF counted as two line ends, there would be an extra empty piece.
  const std::vector<Case> cases = {
      {"form 1", "Greeting=Hello\r\n", "Greeting", "Hello"},
      {"form 3", "TesselBundleLetters = HSE\r\n", "TesselBundleLetters", "HSE"},
      {"form 1 wins, no rewriting", "Key=a = b\r\n", "Key", "a = b"},
      {"form 3 rewrites the whole line", "Key = a = b\r\n", "Key", "a=b"},
      {"form 4 rewrites the whole line", "Key =a =b\r\n", "Key", "a=b"},
      {"trailing blanks kept", "Key=value  \r\n", "Key", "value  "},
      {"leading blank kept", "Key= x\r\n", "Key", " x"},
      {"lower-case marker is a value", "Key=start block\r\n", "Key", "start block"},
      {"quoted key and value", "\"Key\" = \"some text\"\r\n", "Key", "some text"},
      {"quoted key, unquoted value", "\"Key\"=some text\r\n", "Key", ""},
      {"quoted key, unclosed value", "\"Key\" = \"some text\r\n", "Key", ""},
      {"quoted key, text right after", "\"Key\"\"v\"\r\n", "Key", "v"},
      {"empty value", "Key=\r\n", "Key", ""},
      {"form 4 with nothing after", "Key =\r\n", "Key", ""},
      {"the key alone", "Key\r\n", "Key", ""},
      {"first definition wins", "Key=one\r\nKey=two\r\n", "Key", "one"},
      {"first definition wins even when empty", "Key=\r\nKey=two\r\n", "Key", ""},
      {"key case ignored", "key=lower\r\n", "KEY", "lower"},
      {"leading blank never matches", " Key=no\r\nKey=yes\r\n", "Key", "yes"},
      {"longer key is another key", "KeyX=no\r\nKey=yes", "Key", "yes"},
      {"other lines passed over", "note\r\n\r\nOther=1\r\nKey=v\r\n", "Key", "v"},
      {"undefined key", "Other=1\r\n", "Key", ""},
      {"lone CR ends a line", "A=1\rKey=v\rB=2", "Key", "v"},
      {"lone LF is a character", "A=1\nKey=v\r\n", "Key", ""},
      {"lone LF inside the value", "Key=a\nb\r\n", "Key", "a\nb"},
      {"last line without its end", "A=1\r\nKey=last", "Key", "last"},
      {"CR LF ends one line, not two", "Key=START BLOCK\r\n\r\nx\r\nKey=END BLOCK\r\n", "Key", "|x"},
      {"NUL is an ordinary character", std::string("Key=a\0b\r\n", 9), "Key", std::string("a\0b", 3)},
      {"block", "Notes=START BLOCK\r\nfirst line\r\nsecond line\r\nNotes=END BLOCK\r\n", "Notes",
       "first line|second line"},
      {"block through form 3", "Notes = START BLOCK\r\na\r\nNotes=END BLOCK\r\n", "Notes", "a"},
      {"empty block", "Notes=START BLOCK\r\nNotes=END BLOCK\r\n", "Notes", ""},
      {"block keeps blank and untrimmed lines", "Notes=START BLOCK\r\n  a \r\n\r\nb\r\nNotes=END BLOCK\r\n",
       "Notes", "  a ||b"},
      {"block lines are not definitions", "N=START BLOCK\r\nN=inner\r\nN=END BLOCK\r\n", "N", "N=inner"},
      {"end line in another case does not close",
       "Notes=START BLOCK\r\na\r\nNOTES=END BLOCK\r\nb\r\nNotes=END BLOCK\r\n", "Notes",
       "a|NOTES=END BLOCK|b"},
      {"end line uses the caller's spelling", "notes=START BLOCK\r\na\r\nNotes=END BLOCK\r\n", "Notes", "a"},
      {"end line with a blank does not close", "N=START BLOCK\r\nN=END BLOCK \r\nN=END BLOCK\r\n", "N",
       "N=END BLOCK "},
      {"block without its end line gives nothing", "Notes=START BLOCK\r\na\r\nb\r\n", "Notes", ""},
      {"block without its end line, no line end at all", "Notes=START BLOCK", "Notes", ""},
      {"empty input", "", "Key", ""},
      {"only line ends", "\r\n\r\r\n", "Key", ""},
  };
  for (const Case& c : cases) {
    // Piece sizes 1, 2 and 3 put the read boundaries at different offsets, so some runs split a CR
    // from its LF.
    for (const size_t piece : {0, 1, 2, 3}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
      EXPECT_EQ(ParseIn(c.text, c.key, piece), c.expected);
    }
  }
}

TEST(ConfigValueParser, StopsAskingForBytesOnceDecided) {
  ConfigValueParser parser("Key");
  EXPECT_FALSE(parser.Feed("Other=1\r\n"));
  EXPECT_FALSE(parser.Feed("Key=v"));  // the line may still go on
  // The value is decided when the CR arrives, so this Feed returns true. The second definition in
  // the same piece is never used, and Finish still gives "v".
  EXPECT_TRUE(parser.Feed("\r\nKey=later\r\n"));
  EXPECT_EQ(parser.Finish(), "v");
}

TEST(ConfigValueParser, BadInputGivesTheEmptyResult) {
  std::string garbage;
  // Because 151 is odd, every run of 256 consecutive i yields each byte value once, so the text
  // holds CRs, LFs, '=' and NULs.
  for (int i = 0; i < 64 * 1024; ++i) garbage.push_back(static_cast<char>((i * 151 + 7) % 256));
  EXPECT_EQ(ParseIn(garbage, "TesselBundleLetters"), "");
  // A 1 MiB line with no '=' and no line end never defines the key.
  EXPECT_EQ(ParseIn(std::string(1 << 20, 'x'), "Key"), "");
  // A 1 MiB value comes back whole, so the parser does not cut long values.
  EXPECT_EQ(ParseIn("Key=" + std::string(1 << 20, 'y'), "Key"), std::string(1 << 20, 'y'));
}

}  // namespace
