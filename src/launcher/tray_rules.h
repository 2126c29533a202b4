#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/tray_menu.h"

// The launcher's notification icon: its tip and its right-click menu.
namespace parv::launcher {

// The caption, or while a game runs "<caption> - Hearts running" (the game by its title word).
std::string TrayTipText(std::string_view caption, std::string_view runningGame);

// "Show Parvelle Bundle Launcher" (the default), a separator, the shown games in grid order
// (by their title words), a separator, "Exit".
std::vector<platform::TrayMenuItem> TrayMenuItems(const std::vector<std::string>& games);

enum class TrayChoiceKind { kNothing, kShow, kGame, kExit };
struct TrayChoice {
  TrayChoiceKind kind = TrayChoiceKind::kNothing;
  int gameIndex = -1;  // for kGame: the grid index
  bool operator==(const TrayChoice&) const = default;
};

// What a command chosen from that menu means (0: the menu closed without a choice).
TrayChoice DecodeTrayCommand(unsigned command, int gameCount);

// The icon's callback codes (the mouse message that happened over the icon).
inline constexpr int kTrayMouseMove = 512;
inline constexpr int kTrayLeftButtonUp = 514;
inline constexpr int kTrayRightButtonUp = 517;

}  // namespace parv::launcher
