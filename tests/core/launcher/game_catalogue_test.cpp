/*
 * Checks the fixed tables that tie game names to letters, picture files and bundles.
 * GameNameFromLetter, GameImageKey and ScanLetter map between names and letters, while
 * NormaliseGameName and GameTitleName convert between "Five Hundred" and "500". BundleCodeGames
 * lists the games of each fixed bundle, and the picture functions build paths under \Images.
 */
#include <gtest/gtest.h>

#include "launcher/game_catalogue.h"

namespace {

using namespace parv::launcher;

TEST(GameNameFromLetter, MapsEveryLetterExactlyAndNothingElse) {
  // C gives "Crib", not "Cribbage" as the scan and bundle lists use, and both F and 5 give 500.
  const std::pair<const char*, const char*> cases[] = {
      {"H", "Hearts"},
      {"S", "Spades"},
      {"E", "Euchre"},
      {"F", "500"},
      {"5", "500"},
      {"C", "Crib"},
      {"G", "Gin"},
      {"R", "Rummy"},
      {"J", "Blackjack"},
      {"P", "Pool"},
      {"K", "Checkers"},
      {"Z", "Chess"},
      {"M", "Mahjongg"},
      {"O", "Solitaire"},
      // Exact and case-sensitive: lower case, longer texts and other letters name nothing.
      {"h", ""},
      {"HS", ""},
      {"", ""},
      {"X", ""},
      {"3", ""},
      {"H ", ""},
  };
  for (const auto& [letter, name] : cases) {
    SCOPED_TRACE(letter);
    EXPECT_EQ(GameNameFromLetter(letter), name);
  }
}

TEST(GameImageKey, TheFirstNameFoundAfterTheLastBackslashDecides) {
  // Only the text after the last backslash is searched, so a path ending in a backslash finds
  // nothing. When two names appear, the one tested first wins: Spades before Hearts, Gin before
  // Rummy. "Crib" finds nothing; only "Cribbage" gives C.
  const std::pair<const char*, const char*> cases[] = {
      {"Hearts", "H"},
      {"Spades", "S"},
      {"Euchre", "E"},
      {"500", "F"},
      {"FiveH", "F"},
      {"Five Hundred", "F"},
      {"Cribbage", "C"},
      {"Crib", ""},  // only the full name gives C
      {"Gin", "G"},
      {"Chess", "Z"},
      {"Checkers", "K"},
      {"Mahjongg", "M"},
      {"Blackjack", "J"},
      {"Rummy", "R"},
      {"Pool", "P"},
      {"Solitaire", "O"},
      {"hearts", ""},  // case-sensitive
      {"", ""},
      {"Unknown", ""},
      {"C:\\Games\\ParvHearts.exe", "H"},
      {"C:\\Spades\\ParvHearts.exe", "H"},  // a game in a folder name does not count
      {"C:\\Hearts\\", ""},
      {"SpadesHearts", "S"},  // Spades is tested before Hearts
      {"Gin Rummy", "G"},     // Gin before Rummy
  };
  for (const auto& [text, key] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(GameImageKey(text), key);
  }
}

TEST(GameNames, ScanLettersNormalisationAndTitleWords) {
  // Scan letters need not be initials: Chess is Z and Checkers is K.
  EXPECT_EQ(ScanLetter("Chess"), "Z");
  EXPECT_EQ(ScanLetter("Checkers"), "K");
  EXPECT_EQ(ScanLetter("Cribbage"), "C");
  EXPECT_EQ(ScanLetter("Mahjongg"), "M");
  EXPECT_EQ(ScanLetter(""), "");
  // Only an exact, case-matching "Five Hundred" becomes 500. GameTitleName turns 500 back into
  // that title and leaves other names alone.
  EXPECT_EQ(NormaliseGameName("Five Hundred"), "500");
  EXPECT_EQ(NormaliseGameName("500"), "500");
  EXPECT_EQ(NormaliseGameName("five hundred"), "five hundred");
  EXPECT_EQ(GameTitleName("500"), "Five Hundred");
  EXPECT_EQ(GameTitleName("Hearts"), "Hearts");
}

TEST(BundleCodeGames, TheFourFixedBundlesInGridOrder) {
  using Games = std::vector<std::string>;
  EXPECT_EQ(BundleCodeGames("FCG"), (Games{"500", "Cribbage", "Gin"}));
  EXPECT_EQ(BundleCodeGames("CGR"), (Games{"Cribbage", "Gin", "Rummy"}));
  EXPECT_EQ(BundleCodeGames("ZKM"), (Games{"Chess", "Checkers", "Mahjongg"}));
  EXPECT_EQ(BundleCodeGames("HSE"), (Games{"Hearts", "Spades", "Euchre"}));
  // Only the four upper-case codes name games; ALL and lower case give an empty list.
  EXPECT_TRUE(BundleCodeGames("ALL").empty());
  EXPECT_TRUE(BundleCodeGames("fcg").empty());
}

TEST(PictureNames, GameAndTitlePicturesUnderImages) {
  EXPECT_EQ(GamePictureName("Hearts"), "\\Images\\bun_H.gif");
  EXPECT_EQ(GamePictureName("500"), "\\Images\\bun_F.gif");
  // A name with no letter, such as "Crib", still yields a path, with nothing between the
  // underscore and the extension.
  EXPECT_EQ(GamePictureName("Crib"), "\\Images\\bun_.gif");
  EXPECT_EQ(TitlePictureName("ZKM"), "\\Images\\buntitleZKM.gif");
}

}  // namespace
