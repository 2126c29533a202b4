/*
 * Builds the tray icon's tip and menu and reads back the chosen command. Game commands count up
 * from kFirstGameCommand in grid order, so DecodeTrayCommand recovers the grid index by
 * subtraction and needs the same game count the menu was built with.
 */
#include "launcher/tray_rules.h"

#include "launcher/game_catalogue.h"
#include "launcher/window_rules.h"

namespace parv::launcher {

namespace {

// Commands of the menu; a game's is its grid index above kFirstGameCommand.
constexpr unsigned kShowCommand = 1;
constexpr unsigned kExitCommand = 2;
constexpr unsigned kFirstGameCommand = 100;

}  // namespace

std::string TrayTipText(std::string_view caption, std::string_view runningGame) {
  if (runningGame.empty()) return std::string(caption);
  return std::string(caption) + " - " + GameTitleName(runningGame) + " running";
}

std::vector<platform::TrayMenuItem> TrayMenuItems(const std::vector<std::string>& games) {
  std::vector<platform::TrayMenuItem> items;
  items.push_back({"Show " + std::string(kLauncherCaption), kShowCommand, true});
  // The empty item serves as the separator between the Show entry and the games.
  items.push_back({});
  for (size_t k = 0; k < games.size(); ++k)
    items.push_back({GameTitleName(games[k]), kFirstGameCommand + static_cast<unsigned>(k), false});
  items.push_back({});
  items.push_back({"Exit", kExitCommand, false});
  return items;
}

TrayChoice DecodeTrayCommand(unsigned command, int gameCount) {
  if (command == kShowCommand) return {TrayChoiceKind::kShow};
  if (command == kExitCommand) return {TrayChoiceKind::kExit};
  // With four games only 100 to 103 are games; 0 and any other number give kNothing.
  if (command >= kFirstGameCommand && command < kFirstGameCommand + static_cast<unsigned>(gameCount))
    return {TrayChoiceKind::kGame, static_cast<int>(command - kFirstGameCommand)};
  return {};
}

}  // namespace parv::launcher
