#pragma once
#include <functional>
#include <string>
#include <string_view>

// Where a game's program lies: beside the launcher, or in the folder its installer
// recorded in the per-user settings store. Four families of programs exist per game:
//   Ruvane  N + "Ruvane.exe"   launcher folder only, started but never counted
//   Parv    "Parv" + N + ".exe" install key "Parv" + N     (standard launcher only)
//   Tessel  N + "Tessel.exe"   install key N + "Tessel"
//   Lumo    "Lumo" + N + ".exe" install key "Lumo" + N
namespace parv::launcher {

// The per-user settings store below HKEY_CURRENT_USER, and the key of one application
// (and section) in it.
inline constexpr std::string_view kSettingsRoot = "Software\\VB and VBA Program Settings";
std::string SettingsKey(std::string_view application, std::string_view section = {});

// The outside world the search asks: whether a file exists, and the "InstallPath" value
// of an application key of the settings store ("" when missing).
struct GameFiles {
  std::string launcherFolder;  // without a trailing backslash
  std::function<bool(const std::string& path)> fileExists;
  std::function<std::string(const std::string& application)> installPath;
};

// True when a Parv, Tessel or Lumo program of the game is found. A Tessel launcher looks
// only beside itself and never at Parv programs.
bool IsGameInstalled(std::string_view gameName, bool tessel, const GameFiles& files);

struct GameStart {
  std::string folder;  // "" when no program was found
  std::string exe;     // the program's file name in that folder
};

// The program a game start opens: Ruvane, Parv (standard launcher only), Tessel, Lumo,
// the first found wins; install keys count in both editions here.
GameStart FindGameToStart(std::string_view gameName, bool tessel, const GameFiles& files);

// The game a program file name (without folder and extension) belongs to: the name with
// its family's prefix or suffix removed ("ParvHearts", "500Tessel" give "Hearts", "500").
// A name of no family is returned as it is.
std::string GameNameOfProgram(std::string_view exeName);

}  // namespace parv::launcher
