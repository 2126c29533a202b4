/*
 * Chooses the launcher's game list and title picture code from plain inputs, with the installed
 * check and the file check passed in as callbacks. A standard launcher scans allGames in order. A
 * Tessel launcher takes its code from the program name's last three letters or the solo letter.
 * That code maps to a fixed bundle, one solo game, a scan for ALL, or the HSE fallback.
 */
#include "launcher/bundle_choice.h"

#include "config/string_helpers.h"
#include "launcher/game_catalogue.h"

namespace parv::launcher {

namespace {

std::string_view LastChars(std::string_view text, size_t count) {
  // A shorter text is returned whole: "ab" with count 3 gives "ab".
  return text.size() <= count ? text : text.substr(text.size() - count);
}

bool ContainsAnyOf(std::string_view text, std::string_view letters) {
  return text.find_first_of(letters) != std::string_view::npos;
}

void ScanInstalledGames(const BundleInputs& inputs,
                        const std::function<bool(const std::string&)>& isGameInstalled,
                        BundleChoice& choice) {
  for (const std::string& game : inputs.allGames) {
    if (!isGameInstalled(game)) continue;
    choice.games.push_back(game);
    // Each found game adds its scan letter, so the letters follow grid order.
    choice.bundleLetters += ScanLetter(game);
  }
}

}  // namespace

bool IsSoloLetter(std::string_view soloLetter) {
  return soloLetter.size() == 1 && soloLetter != "3";
}

std::string AppendToCaption(std::string_view caption, std::string_view word) {
  return std::string(caption) + " " + std::string(word);
}

BundleChoice SelectBundleGames(const BundleInputs& inputs,
                               const std::function<bool(const std::string&)>& isGameInstalled) {
  BundleChoice choice;
  choice.caption = inputs.caption;
  if (!inputs.tessel) {
    ScanInstalledGames(inputs, isGameInstalled, choice);
    return choice;
  }

  // For example a program name ending "HSE" gives the code "HSE".
  choice.bundleLetters = std::string(LastChars(inputs.exeName, 3));
  // Two older program names of the board-game edition.
  if (choice.bundleLetters == "her" || choice.bundleLetters == "dle") choice.bundleLetters = "ZKM";
  // A solo letter replaces the code and leaves the caption as it is.
  if (IsSoloLetter(inputs.soloLetter)) {
    choice.bundleLetters = inputs.soloLetter;
  } else if (LastChars(choice.caption, 3) != choice.bundleLetters) {
    choice.caption = AppendToCaption(choice.caption, choice.bundleLetters);
  }

  const std::string& letters = choice.bundleLetters;
  if (letters == "ALL") {
    ScanInstalledGames(inputs, isGameInstalled, choice);
  } else if (std::vector<std::string> bundle = BundleCodeGames(letters); !bundle.empty()) {
    choice.games = std::move(bundle);
  } else if (letters.size() == 1) {
    choice.games = {GameNameFromLetter(letters)};
  } else {
    // An unknown code falls back to the card-game bundle.
    choice.bundleLetters = "HSE";
    choice.games = BundleCodeGames("HSE");
  }
  return choice;
}

std::string ChooseTitleCode(std::string_view bundleLetters,
                            const std::function<bool(const std::string&)>& dataFileExists) {
  const std::string code = config::ToUpperAscii(bundleLetters);
  // The exact picture wins; otherwise "ZH" holds board Z and card H, giving ALL.
  if (dataFileExists(TitlePictureName(code))) return code;
  const bool board = ContainsAnyOf(code, "ZKM");
  const bool cardsA = ContainsAnyOf(code, "HSEF");
  const bool cardsB = ContainsAnyOf(code, "CGR");
  if (board && (cardsA || cardsB)) return "ALL";
  if (board) return "ZKM";
  if (cardsA) return "HSE";
  // Anything else, including letters in no family, falls to CGR.
  return "CGR";
}

}  // namespace parv::launcher
