#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

// The maker's games: their names, letters and picture keys, and the fixed bundles.
// Five Hundred is "500" inside the launcher; "Five Hundred" is accepted where a name
// comes in and is the word its window title carries.
namespace parv::launcher {

// The games a scanning launcher looks for, in grid order.
inline constexpr std::array<std::string_view, 9> kScanGames = {
    "Hearts", "Spades", "Euchre", "Cribbage", "Gin", "Rummy", "Chess", "Checkers", "Mahjongg"};

// The game named by one upper-case letter (exact, case-sensitive); "" for any other text.
// C gives the short name "Crib": callers that need the game name replace it themselves.
std::string GameNameFromLetter(std::string_view letter);

// The picture key of a game name, or of a path ending in one (only the part after the
// last backslash counts); "" when no game name is found in it.
std::string GameImageKey(std::string_view text);

// The letter a scan records for a found game: Z for Chess, K for Checkers, otherwise
// the first character of the name.
std::string ScanLetter(std::string_view gameName);

// "500" and "Five Hundred" both become "500"; every other name is kept as it is.
std::string NormaliseGameName(std::string_view gameName);

// The game's word in its window title: "Five Hundred" for "500", otherwise the name.
std::string GameTitleName(std::string_view gameName);

// The three games of a fixed bundle code (FCG, CGR, ZKM, HSE), or none for other codes.
std::vector<std::string> BundleCodeGames(std::string_view code);

// The picture files of a game and of a title code, as data file names.
std::string GamePictureName(std::string_view gameName);
std::string TitlePictureName(std::string_view titleCode);

}  // namespace parv::launcher
