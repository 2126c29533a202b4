#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Which games the launcher shows and which title picture goes with them.
namespace parv::launcher {

// True when the vendor file's solo letter names a one-game edition: exactly one
// character, and not "3" (the three-game editions write that).
bool IsSoloLetter(std::string_view soloLetter);

struct BundleInputs {
  bool tessel = false;                  // the launcher's folder holds Tessel or Ruvane games
  std::string soloLetter;               // upper-cased vendor value, "" when absent
  std::string exeName;                  // the launcher's file name without folder and extension
  std::string caption;                  // the window caption before the choice
  std::array<std::string, 9> allGames;  // what a scan looks for, in grid order
};

struct BundleChoice {
  std::string bundleLetters;       // bundle code, solo letter or the letters found by a scan
  std::vector<std::string> games;  // the games shown, grid order, at most nine
  std::string caption;             // the caption, possibly with the bundle code appended
};

// A Tessel launcher shows the fixed bundle named by the last three letters of its
// program name (or its solo game); a standard launcher, and a Tessel "ALL", scan for
// installed games in the order of allGames.
BundleChoice SelectBundleGames(const BundleInputs& inputs,
                               const std::function<bool(const std::string&)>& isGameInstalled);

// The code of the title picture: the letters themselves when their picture exists,
// otherwise the nearest family (ALL for a mix of board and card games, ZKM, HSE, CGR).
std::string ChooseTitleCode(std::string_view bundleLetters,
                            const std::function<bool(const std::string&)>& dataFileExists);

// The caption followed by one blank and the word.
std::string AppendToCaption(std::string_view caption, std::string_view word);

}  // namespace parv::launcher
