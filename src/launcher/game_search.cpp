/*
 * Decides where a game's program lives. It probes the launcher folder and the install folders read
 * from the settings store, both through the GameFiles callbacks. SearchFamilies holds the shared
 * Parv, Tessel, Lumo order. IsGameInstalled and FindGameToStart differ only in whether install
 * keys are read and whether a Ruvane program is tried first.
 */
#include "launcher/game_search.h"

#include <vector>

#include "launcher/game_catalogue.h"

namespace parv::launcher {

namespace {

bool FolderHolds(const GameFiles& files, const std::string& folder, const std::string& exe) {
  // An empty folder, as from a missing install key, never matches, so no root-relative path such
  // as "\ParvGin.exe" is probed.
  return !folder.empty() && files.fileExists(folder + "\\" + exe);
}

struct Family {
  std::string exe;
  std::string application;  // its install key in the settings store
};

// Parv, Tessel, Lumo in this order, each first beside the launcher and then (when asked)
// in its recorded install folder. A Tessel launcher skips the Parv family.
GameStart SearchFamilies(const std::string& n, bool tessel, bool readInstallKeys, const GameFiles& files) {
  std::vector<Family> families;
  // For "Gin" the families are "ParvGin.exe" (key ParvGin), "GinTessel.exe" (key GinTessel) and
  // "LumoGin.exe" (key LumoGin).
  if (!tessel) families.push_back({"Parv" + n + ".exe", "Parv" + n});
  families.push_back({n + "Tessel.exe", n + "Tessel"});
  families.push_back({"Lumo" + n + ".exe", "Lumo" + n});
  for (const Family& family : families) {
    // The launcher folder is checked before the install key of the same family, and each family is
    // exhausted before the next is tried.
    if (FolderHolds(files, files.launcherFolder, family.exe)) return {files.launcherFolder, family.exe};
    if (!readInstallKeys) continue;
    std::string folder = files.installPath(family.application);
    if (FolderHolds(files, folder, family.exe)) return {std::move(folder), family.exe};
  }
  return {};
}

}  // namespace

std::string SettingsKey(std::string_view application, std::string_view section) {
  std::string key(kSettingsRoot);
  // Empty parts add no backslash, so SettingsKey("LumoGin") is the root plus "\LumoGin".
  for (const std::string_view part : {application, section}) {
    if (part.empty()) continue;
    key += '\\';
    key += part;
  }
  return key;
}

bool IsGameInstalled(std::string_view gameName, bool tessel, const GameFiles& files) {
  // A Tessel launcher counts only the games beside it.
  return !SearchFamilies(NormaliseGameName(gameName), tessel, !tessel, files).folder.empty();
}

std::string GameNameOfProgram(std::string_view exeName) {
  // The name must be longer than the prefix or suffix, so "Parv" alone comes back unchanged.
  // Prefixes are tried first, so "ParvGinTessel" gives "GinTessel".
  for (const std::string_view prefix : {"Parv", "Lumo"})
    if (exeName.size() > prefix.size() && exeName.substr(0, prefix.size()) == prefix)
      return std::string(exeName.substr(prefix.size()));
  for (const std::string_view suffix : {"Tessel", "Ruvane"})
    if (exeName.size() > suffix.size() && exeName.substr(exeName.size() - suffix.size()) == suffix)
      return std::string(exeName.substr(0, exeName.size() - suffix.size()));
  return std::string(exeName);
}

GameStart FindGameToStart(std::string_view gameName, bool tessel, const GameFiles& files) {
  // The name is normalised first, so "Five Hundred" searches for "500Ruvane.exe", then
  // "Parv500.exe", and so on.
  const std::string n = NormaliseGameName(gameName);
  const std::string ruvane = n + "Ruvane.exe";
  if (FolderHolds(files, files.launcherFolder, ruvane)) return {files.launcherFolder, ruvane};
  return SearchFamilies(n, tessel, true, files);
}

}  // namespace parv::launcher
