/*
 * Checks the notification-area icon's tip text and its pop-up menu. The menu lists a show item,
 * then the games, then an exit item, and DecodeTrayCommand turns a picked command id back into
 * that choice for a given number of games.
 */
#include <gtest/gtest.h>

#include <string>

#include "launcher/tray_rules.h"

namespace {

using namespace parv::launcher;

// With no game running the tip is the caption alone. Otherwise a dash and the game's display name
// follow, with 500 spelled out.
TEST(TrayTipText, TheCaptionNamingTheGameThatRuns) {
  EXPECT_EQ(TrayTipText("Parvelle Bundle Launcher", ""), "Parvelle Bundle Launcher");
  EXPECT_EQ(TrayTipText("Parvelle Bundle Launcher", "Hearts"), "Parvelle Bundle Launcher - Hearts running");
  EXPECT_EQ(TrayTipText("Parvelle Bundle Launcher FCG", "500"),
            "Parvelle Bundle Launcher FCG - Five Hundred running");
  // The longest tip the launcher can show still fits the icon's 63 characters.
  EXPECT_LE(TrayTipText("Parvelle Bundle Launcher ZKM", "Five Hundred").size(), 63u);
}

// Separators carry command 0 and are skipped when decoding. Three games make seven lines, and only
// the first line is the default.
TEST(TrayMenuItems, ShowFirstAndDefaultThenTheGamesThenExit) {
  const auto items = TrayMenuItems({"Hearts", "500", "Mahjongg"});
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[0].text, "Show Parvelle Bundle Launcher");
  EXPECT_TRUE(items[0].isDefault);
  EXPECT_EQ(items[1].command, 0u);
  EXPECT_EQ(items[2].text, "Hearts");
  EXPECT_EQ(items[3].text, "Five Hundred");
  EXPECT_EQ(items[4].text, "Mahjongg");
  EXPECT_EQ(items[5].command, 0u);
  EXPECT_EQ(items[6].text, "Exit");
  for (size_t k = 1; k < items.size(); ++k) EXPECT_FALSE(items[k].isDefault) << k;

  // Every command reads back as what its line says.
  const std::vector<TrayChoice> meant = {
      {TrayChoiceKind::kShow},    {}, {TrayChoiceKind::kGame, 0}, {TrayChoiceKind::kGame, 1},
      {TrayChoiceKind::kGame, 2}, {}, {TrayChoiceKind::kExit}};
  for (size_t k = 0; k < items.size(); ++k) {
    if (items[k].command == 0) continue;
    EXPECT_EQ(DecodeTrayCommand(items[k].command, 3), meant[k]) << items[k].text;
  }
}

TEST(TrayMenuItems, OneGameAndNineGames) {
  EXPECT_EQ(TrayMenuItems({"Gin"}).size(), 5u);
  const std::vector<std::string> nine = {"Hearts", "Spades", "Euchre",   "Cribbage", "Gin",
                                         "Rummy",  "Chess",  "Checkers", "Mahjongg"};
  const auto items = TrayMenuItems(nine);
  ASSERT_EQ(items.size(), 13u);
  EXPECT_EQ(DecodeTrayCommand(items[10].command, 9), (TrayChoice{TrayChoiceKind::kGame, 8}));
}

// Each of these decodes to the empty choice: command 0, an id just past the last game, an id just
// before the first, any game id when no games are shown, and the largest id.
TEST(DecodeTrayCommand, NothingForNoChoiceAndForCommandsOfNoShownGame) {
  const auto items = TrayMenuItems({"Hearts", "Spades"});
  EXPECT_EQ(DecodeTrayCommand(0, 2), TrayChoice{});
  EXPECT_EQ(DecodeTrayCommand(items[3].command + 1, 2), TrayChoice{});
  EXPECT_EQ(DecodeTrayCommand(items[2].command - 1, 2), TrayChoice{});
  EXPECT_EQ(DecodeTrayCommand(items[2].command, 0), TrayChoice{});
  EXPECT_EQ(DecodeTrayCommand(4294967295u, 9), TrayChoice{});
}

}  // namespace
