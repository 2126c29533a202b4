#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "launcher/bundle_choice.h"
#include "launcher/game_catalogue.h"

namespace {

using namespace parv::launcher;
using Games = std::vector<std::string>;

constexpr const char* kCaption = "Parvelle Bundle Launcher";

BundleInputs Inputs(bool tessel, const char* exeName, const char* soloLetter = "",
                    const char* caption = kCaption) {
  BundleInputs in;
  in.tessel = tessel;
  in.exeName = exeName;
  in.soloLetter = soloLetter;
  in.caption = caption;
  for (size_t i = 0; i < kScanGames.size(); ++i) in.allGames[i] = std::string(kScanGames[i]);
  return in;
}

// Answers like the installed-game test, and records what was asked.
struct Installed {
  std::set<std::string> games;
  mutable std::vector<std::string> asked;
  std::function<bool(const std::string&)> Predicate() const {
    return [this](const std::string& name) {
      asked.push_back(name);
      return games.count(name) > 0;
    };
  }
};

TEST(SelectBundleGames, TesselLauncherPicksTheBundleFromItsProgramName) {
  struct Case {
    const char* exeName;
    const char* solo;
    const char* caption;
    const char* letters;
    Games games;
    const char* expectedCaption;
  };
  const Case cases[] = {
      {"ParvBundleFCG", "", kCaption, "FCG", {"500", "Cribbage", "Gin"}, "Parvelle Bundle Launcher FCG"},
      {"BundleCGR", "", kCaption, "CGR", {"Cribbage", "Gin", "Rummy"}, "Parvelle Bundle Launcher CGR"},
      {"BundleZKM", "", kCaption, "ZKM", {"Chess", "Checkers", "Mahjongg"}, "Parvelle Bundle Launcher ZKM"},
      {"BundleHSE", "", kCaption, "HSE", {"Hearts", "Spades", "Euchre"}, "Parvelle Bundle Launcher HSE"},
      // A caption that already ends with the code is left alone.
      {"ParvBundleFCG",
       "",
       "Parvelle Bundle Launcher FCG",
       "FCG",
       {"500", "Cribbage", "Gin"},
       "Parvelle Bundle Launcher FCG"},
      // Older names of the board-game edition.
      {"ParvBoardsDle", "", kCaption, "HSE", {"Hearts", "Spades", "Euchre"}, "Parvelle Bundle Launcher Dle"},
      {"ParvBundle", "", kCaption, "ZKM", {"Chess", "Checkers", "Mahjongg"}, "Parvelle Bundle Launcher ZKM"},
      {"BoardLauncher",
       "",
       kCaption,
       "ZKM",
       {"Chess", "Checkers", "Mahjongg"},
       "Parvelle Bundle Launcher ZKM"},
      // Unknown codes (case matters) fall back to HSE; the caption keeps what was appended.
      {"ParvBundlefcg", "", kCaption, "HSE", {"Hearts", "Spades", "Euchre"}, "Parvelle Bundle Launcher fcg"},
      {"Games", "", kCaption, "HSE", {"Hearts", "Spades", "Euchre"}, "Parvelle Bundle Launcher mes"},
      // A solo letter names one game, unchanged ("Crib" for C), and leaves the caption.
      {"ParvBundleFCG", "M", kCaption, "M", {"Mahjongg"}, kCaption},
      {"ParvBundleFCG", "C", kCaption, "C", {"Crib"}, kCaption},
      {"ParvBundleFCG", "X", kCaption, "X", {""}, kCaption},
      // "3" and longer values are no solo letters.
      {"ParvBundleFCG", "3", kCaption, "FCG", {"500", "Cribbage", "Gin"}, "Parvelle Bundle Launcher FCG"},
      {"ParvBundleFCG", "HS", kCaption, "FCG", {"500", "Cribbage", "Gin"}, "Parvelle Bundle Launcher FCG"},
      // A program name shorter than three letters is its own code; a one-letter name is a game.
      {"H", "", kCaption, "H", {"Hearts"}, "Parvelle Bundle Launcher H"},
  };
  const Installed nothing;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.exeName) + " solo=" + c.solo);
    const BundleChoice choice =
        SelectBundleGames(Inputs(true, c.exeName, c.solo, c.caption), nothing.Predicate());
    EXPECT_EQ(choice.bundleLetters, c.letters);
    EXPECT_EQ(choice.games, c.games);
    EXPECT_EQ(choice.caption, c.expectedCaption);
  }
  EXPECT_TRUE(nothing.asked.empty()) << "a fixed bundle scans nothing";
}

TEST(SelectBundleGames, StandardLauncherScansInGridOrderAndRecordsLetters) {
  struct Case {
    std::set<std::string> installed;
    const char* letters;
    Games games;
  };
  const Case cases[] = {
      {{"Mahjongg", "Hearts", "Chess"}, "HZM", {"Hearts", "Chess", "Mahjongg"}},
      {{"Cribbage", "Gin"}, "CG", {"Cribbage", "Gin"}},
      {{"Checkers"}, "K", {"Checkers"}},
      {{}, "", {}},
      {{"Hearts", "Spades", "Euchre", "Cribbage", "Gin", "Rummy", "Chess", "Checkers", "Mahjongg"},
       "HSECGRZKM",
       {"Hearts", "Spades", "Euchre", "Cribbage", "Gin", "Rummy", "Chess", "Checkers", "Mahjongg"}},
      // Only the scan list is looked for: 500 and the others are never found by a scan.
      {{"500", "Pool", "Hearts"}, "H", {"Hearts"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    Installed installed{c.installed, {}};
    // The program name and a solo letter do not matter to a standard launcher.
    const BundleChoice choice = SelectBundleGames(Inputs(false, "ParvBundleFCG", "M"), installed.Predicate());
    EXPECT_EQ(choice.bundleLetters, c.letters);
    EXPECT_EQ(choice.games, c.games);
    EXPECT_EQ(choice.caption, kCaption);
    EXPECT_EQ(installed.asked.size(), 9u);
  }
}

TEST(SelectBundleGames, TesselAllScansAndAppendsTheFoundLetters) {
  Installed installed{{"Gin", "Checkers"}, {}};
  const BundleChoice choice = SelectBundleGames(Inputs(true, "BundleALL"), installed.Predicate());
  EXPECT_EQ(choice.bundleLetters, "ALLGK");
  EXPECT_EQ(choice.games, (Games{"Gin", "Checkers"}));
  EXPECT_EQ(choice.caption, "Parvelle Bundle Launcher ALL");
  EXPECT_EQ(installed.asked, (Games{kScanGames.begin(), kScanGames.end()}));
}

TEST(ChooseTitleCode, KeepsAnExistingPictureElseTakesTheNearestFamily) {
  struct Case {
    const char* letters;
    std::set<std::string> pictures;
    const char* code;
  };
  const Case cases[] = {
      {"HZM", {}, "ALL"},
      {"HZM", {"\\Images\\buntitleHZM.gif"}, "HZM"},
      {"hzm", {"\\Images\\buntitleHZM.gif"}, "HZM"},  // upper-cased before anything
      {"CG", {}, "CGR"},
      {"ZK", {}, "ZKM"},
      {"ZKM", {"\\Images\\buntitleZKM.gif"}, "ZKM"},
      {"HS", {}, "HSE"},
      {"F", {}, "HSE"},
      {"CZ", {}, "ALL"},
      {"FCG", {}, "HSE"},  // cards of both families but no board game
      {"ALL", {}, "CGR"},  // the bare code names no family
      {"ALLHZ", {}, "ALL"},
      {"", {}, "CGR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    std::vector<std::string> asked;
    const std::string code = ChooseTitleCode(c.letters, [&](const std::string& name) {
      asked.push_back(name);
      return c.pictures.count(name) > 0;
    });
    EXPECT_EQ(code, c.code);
    // Only the picture of the upper-cased letters themselves is looked for.
    std::string upper = c.letters;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(asked, std::vector<std::string>{TitlePictureName(upper)});
  }
}

}  // namespace
