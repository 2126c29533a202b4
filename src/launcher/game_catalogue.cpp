/*
 * Translates between game names, one-letter codes and picture keys, using two constant tables plus
 * a few fixed cases, and builds picture file names from those keys. Letters are looked up by exact
 * match in kLetters. Picture keys are found by substring search in kImageKeys, where the table's
 * order decides.
 */
#include "launcher/game_catalogue.h"

#include "config/string_helpers.h"

namespace parv::launcher {

namespace {

struct LetterName {
  std::string_view letter;
  std::string_view name;
};

// Both "F" and "5" give "500", so the letter ScanLetter takes from "500" maps back to it.
constexpr LetterName kLetters[] = {
    {"H", "Hearts"},   {"S", "Spades"}, {"E", "Euchre"},   {"F", "500"},       {"5", "500"},
    {"C", "Crib"},     {"G", "Gin"},    {"R", "Rummy"},    {"J", "Blackjack"}, {"P", "Pool"},
    {"K", "Checkers"}, {"Z", "Chess"},  {"M", "Mahjongg"}, {"O", "Solitaire"},
};

// Order matters: the first name found in the text decides ("Checkers" must not be
// taken for anything shorter, "Five Hundred" has three spellings).
constexpr LetterName kImageKeys[] = {
    {"S", "Spades"},       {"H", "Hearts"},    {"E", "Euchre"}, {"F", "500"},   {"F", "FiveH"},
    {"F", "Five Hundred"}, {"C", "Cribbage"},  {"G", "Gin"},    {"Z", "Chess"}, {"K", "Checkers"},
    {"M", "Mahjongg"},     {"J", "Blackjack"}, {"R", "Rummy"},  {"P", "Pool"},  {"O", "Solitaire"},
};

}  // namespace

std::string GameNameFromLetter(std::string_view letter) {
  for (const LetterName& entry : kLetters)
    if (entry.letter == letter) return std::string(entry.name);
  return {};
}

std::string GameImageKey(std::string_view text) {
  // Only the text after the last backslash is searched, so a folder name that holds a game name
  // does not decide the key.
  const std::int32_t lastBackslash = config::InStrRevNoCase(0, text, "\\");
  text.remove_prefix(static_cast<size_t>(lastBackslash));
  // The first match wins: "Five Hundred" and "FiveH" both give "F", and "Checkers" gives "K". Text
  // with no game name gives "".
  for (const LetterName& entry : kImageKeys)
    if (text.find(entry.name) != std::string_view::npos) return std::string(entry.letter);
  return {};
}

std::string ScanLetter(std::string_view gameName) {
  // Chess and Checkers both start with C, so they get Z and K instead; "500" gives "5", and ""
  // gives "".
  if (gameName == "Chess") return "Z";
  if (gameName == "Checkers") return "K";
  return std::string(gameName.substr(0, 1));
}

std::string NormaliseGameName(std::string_view gameName) {
  if (gameName == "Five Hundred") return "500";
  return std::string(gameName);
}

std::string GameTitleName(std::string_view gameName) {
  if (gameName == "500") return "Five Hundred";
  return std::string(gameName);
}

std::vector<std::string> BundleCodeGames(std::string_view code) {
  if (code == "FCG") return {"500", "Cribbage", "Gin"};
  if (code == "CGR") return {"Cribbage", "Gin", "Rummy"};
  if (code == "ZKM") return {"Chess", "Checkers", "Mahjongg"};
  if (code == "HSE") return {"Hearts", "Spades", "Euchre"};
  // Any other code, lower case included, gives an empty list.
  return {};
}

std::string GamePictureName(std::string_view gameName) {
  // The key comes from GameImageKey, so "500" gives "\Images\bun_F.gif".
  return "\\Images\\bun_" + GameImageKey(gameName) + ".gif";
}

std::string TitlePictureName(std::string_view titleCode) {
  return "\\Images\\buntitle" + std::string(titleCode) + ".gif";
}

}  // namespace parv::launcher
