/*
 * Checks how IsGameInstalled and FindGameToStart look for a game's program among four families:
 * Parv and Lumo as prefixes, Tessel and Ruvane as suffixes. Each looks beside the launcher and in
 * folders recorded under install keys. World fakes the file system and the install-key store, and
 * records each key read so the order of lookups can be checked. Counting and starting differ:
 * Ruvane programs can be started but never count as installed. A Tessel launcher ignores Parv
 * programs and reads install keys only when starting.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "launcher/game_search.h"

namespace {

using namespace parv::launcher;

// A program beside the launcher has this path, a backslash and the program name.
constexpr const char* kLauncher = "C:\\Bundle";

// A small file system and settings store: the files that exist and the recorded
// install folders; it also records which install keys were read.
struct World {
  std::set<std::string> files;
  // Recorded install folders, keyed by application name such as ParvSpades; a missing key reads as
  // an empty string.
  std::map<std::string, std::string> installPaths;
  std::vector<std::string> keysRead;

  // The lambdas capture this, so the GameFiles returned must not outlive the World.
  GameFiles Files() {
    return {kLauncher, [this](const std::string& path) { return files.count(path) > 0; },
            [this](const std::string& application) {
              keysRead.push_back(application);
              auto found = installPaths.find(application);
              return found == installPaths.end() ? std::string() : found->second;
            }};
  }
};

// installed is what IsGameInstalled should return, and start is what FindGameToStart should
// return; an empty start means nothing was found.
struct Case {
  const char* what;
  const char* game;
  bool tessel;
  std::set<std::string> files;
  std::map<std::string, std::string> installPaths;
  bool installed;
  GameStart start;
};

// Some orders to note: a Ruvane program beside the launcher is started before a Parv one beside
// it. A recorded Parv folder is tried before a Tessel program beside the launcher. An empty
// recorded folder is skipped, so "\ParvSpades.exe" is never looked at.
const Case kCases[] = {
    {"Parv beside the launcher",
     "Hearts",
     false,
     {"C:\\Bundle\\ParvHearts.exe"},
     {},
     true,
     {"C:\\Bundle", "ParvHearts.exe"}},
    {"Five Hundred is 500",
     "Five Hundred",
     false,
     {"C:\\Bundle\\Parv500.exe"},
     {},
     true,
     {"C:\\Bundle", "Parv500.exe"}},
    {"500 as it is", "500", false, {"C:\\Bundle\\Parv500.exe"}, {}, true, {"C:\\Bundle", "Parv500.exe"}},
    {"Parv before Tessel",
     "Hearts",
     false,
     {"C:\\Bundle\\ParvHearts.exe", "C:\\Bundle\\HeartsTessel.exe"},
     {},
     true,
     {"C:\\Bundle", "ParvHearts.exe"}},
    {"Ruvane first, yet never counted",
     "Hearts",
     false,
     {"C:\\Bundle\\HeartsRuvane.exe", "C:\\Bundle\\ParvHearts.exe"},
     {},
     true,
     {"C:\\Bundle", "HeartsRuvane.exe"}},
    {"only Ruvane: started, not installed",
     "Hearts",
     false,
     {"C:\\Bundle\\HeartsRuvane.exe"},
     {},
     false,
     {"C:\\Bundle", "HeartsRuvane.exe"}},
    {"Parv in its recorded folder",
     "Spades",
     false,
     {"D:\\Games\\Spades\\ParvSpades.exe"},
     {{"ParvSpades", "D:\\Games\\Spades"}},
     true,
     {"D:\\Games\\Spades", "ParvSpades.exe"}},
    {"recorded folder without the program",
     "Spades",
     false,
     {"D:\\Games\\Other\\ParvSpades.exe"},
     {{"ParvSpades", "D:\\Games\\Spades"}},
     false,
     {}},
    {"empty recorded folder never holds it",
     "Spades",
     false,
     {"\\ParvSpades.exe"},
     {{"ParvSpades", ""}},
     false,
     {}},
    {"Tessel in its recorded folder",
     "Gin",
     false,
     {"E:\\T\\GinTessel.exe"},
     {{"GinTessel", "E:\\T"}},
     true,
     {"E:\\T", "GinTessel.exe"}},
    {"Lumo beside", "Chess", false, {"C:\\Bundle\\LumoChess.exe"}, {}, true, {"C:\\Bundle", "LumoChess.exe"}},
    {"Lumo in its recorded folder",
     "Chess",
     false,
     {"F:\\L\\LumoChess.exe"},
     {{"LumoChess", "F:\\L"}},
     true,
     {"F:\\L", "LumoChess.exe"}},
    {"a recorded Parv comes before a Tessel beside",
     "Rummy",
     false,
     {"C:\\Bundle\\RummyTessel.exe", "G:\\P\\ParvRummy.exe"},
     {{"ParvRummy", "G:\\P"}},
     true,
     {"G:\\P", "ParvRummy.exe"}},
    {"missing everywhere", "Pool", false, {}, {}, false, {}},
    // A Tessel launcher: no Parv programs, no install keys when counting, keys when starting.
    {"Tessel launcher ignores Parv", "Hearts", true, {"C:\\Bundle\\ParvHearts.exe"}, {}, false, {}},
    {"Tessel launcher counts Tessel beside",
     "Hearts",
     true,
     {"C:\\Bundle\\HeartsTessel.exe"},
     {},
     true,
     {"C:\\Bundle", "HeartsTessel.exe"}},
    {"Tessel launcher counts Lumo beside",
     "Hearts",
     true,
     {"C:\\Bundle\\LumoHearts.exe"},
     {},
     true,
     {"C:\\Bundle", "LumoHearts.exe"}},
    {"Tessel launcher starts from a recorded folder it does not count",
     "Hearts",
     true,
     {"H:\\T\\HeartsTessel.exe"},
     {{"HeartsTessel", "H:\\T"}},
     false,
     {"H:\\T", "HeartsTessel.exe"}},
    {"Tessel launcher starts Ruvane",
     "Euchre",
     true,
     {"C:\\Bundle\\EuchreRuvane.exe"},
     {},
     false,
     {"C:\\Bundle", "EuchreRuvane.exe"}},
};

TEST(GameSearch, FamiliesInOrderBesideTheLauncherAndInRecordedFolders) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh World for each case keeps files, folders and keys read from leaking between cases.
    World world{c.files, c.installPaths, {}};
    EXPECT_EQ(IsGameInstalled(c.game, c.tessel, world.Files()), c.installed);
    const GameStart start = FindGameToStart(c.game, c.tessel, world.Files());
    EXPECT_EQ(start.folder, c.start.folder);
    EXPECT_EQ(start.exe, c.start.exe);
  }
}

TEST(GameSearch, WhichInstallKeysAreRead) {
  World world;
  EXPECT_FALSE(IsGameInstalled("Five Hundred", false, world.Files()));
  // A standard launcher reads one key for each family except Ruvane, in the order Parv, Tessel,
  // Lumo.
  EXPECT_EQ(world.keysRead, (std::vector<std::string>{"Parv500", "500Tessel", "Lumo500"}));
  world.keysRead.clear();
  EXPECT_FALSE(IsGameInstalled("Hearts", true, world.Files()));
  EXPECT_TRUE(world.keysRead.empty()) << "a Tessel launcher reads no install keys to count games";
  EXPECT_TRUE(FindGameToStart("Hearts", true, world.Files()).folder.empty());
  // Starting from a Tessel launcher reads only the Tessel and Lumo keys.
  EXPECT_EQ(world.keysRead, (std::vector<std::string>{"HeartsTessel", "LumoHearts"}));
}

TEST(GameNameOfProgram, EachFamilysPrefixOrSuffixComesOff) {
  // Exactly one family prefix or suffix is removed, matching case. A bare family name with nothing
  // else is returned whole.
  const std::pair<const char*, const char*> cases[] = {
      {"ParvHearts", "Hearts"},   {"LumoChess", "Chess"}, {"500Tessel", "500"},
      {"HeartsRuvane", "Hearts"}, {"Parv500", "500"},     {"parvgame", "parvgame"},
      {"Parv", "Parv"},           {"Tessel", "Tessel"},   {"", ""},
  };
  for (const auto& [exe, game] : cases) {
    SCOPED_TRACE(exe);
    EXPECT_EQ(GameNameOfProgram(exe), game);
  }
}

TEST(SettingsKey, ApplicationAndSectionBelowTheSettingsStore) {
  // The application and the optional section are added with backslashes under the fixed settings
  // path.
  EXPECT_EQ(SettingsKey("ParvHearts"), "Software\\VB and VBA Program Settings\\ParvHearts");
  EXPECT_EQ(SettingsKey("ParvBundle", "Last"), "Software\\VB and VBA Program Settings\\ParvBundle\\Last");
}

}  // namespace
