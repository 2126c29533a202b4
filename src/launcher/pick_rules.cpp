/*
 * Holds the window-free decisions around a game pick. FollowUpOfPick maps a start outcome to
 * flags, and the StartError helpers turn a refused shell start into a sentence.
 * RememberedGameIndex checks the stored text against the shown tiles, and GameCloseWait caps each
 * close wait by a deadline.
 */
#include "launcher/pick_rules.h"

#include <algorithm>

#include "launcher/game_catalogue.h"

namespace parv::launcher {

PickFollowUp FollowUpOfPick(StartOutcome outcome, bool mahjongg) {
  if (outcome == StartOutcome::kFailed) return {};
  const bool running = outcome == StartOutcome::kStarted || outcome == StartOutcome::kAlreadyRunning;
  // kNotInstalled also remembers and steps aside, but is not running, so the tray tip names no
  // game.
  return {true, true, mahjongg, running};
}

std::string StartFailureMessage(std::string_view gameName, std::string_view reason) {
  return "Parvelle " + GameTitleName(NormaliseGameName(gameName)) +
         " could not be started: " + std::string(reason) + ".";
}

std::optional<std::uint32_t> StartErrorCode(std::int64_t shellResult, std::uint32_t lastError) {
  // The thread's error wins; otherwise shell result 5 gives 5, while 31 gives none.
  if (lastError != 0) return lastError;
  for (const std::int64_t shared : {2, 3, 5, 8, 11})
    if (shellResult == shared) return static_cast<std::uint32_t>(shellResult);
  return std::nullopt;
}

std::string StartFailureReason(std::string_view systemText, std::string_view program, std::uint32_t code) {
  std::string text;
  // Each "%1" is swapped for the program: "%1 is not valid.\r\n" with "x.exe" becomes "x.exe is
  // not valid" after the trim below.
  for (size_t at = 0; at < systemText.size();) {
    if (systemText.substr(at, 2) == "%1") {
      text += program;
      at += 2;
    } else {
      text += systemText[at++];
    }
  }
  const size_t end = text.find_last_not_of(" \t\r\n.");
  // Text made only of blanks and full stops empties completely, which falls back to "error N".
  text.erase(end == std::string::npos ? 0 : end + 1);
  if (text.empty()) return "error " + std::to_string(code);
  return text;
}

std::optional<int> RememberedGameIndex(std::string_view text, int shown) {
  // At most ten digits keep the value within long long, and below `shown` it fits an int; "007"
  // gives 7, and a `shown` of 0 accepts nothing.
  if (text.empty() || text.size() > 10) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value >= shown) return std::nullopt;
  return static_cast<int>(value);
}

std::uint32_t GameCloseWait(std::optional<std::int64_t> millisecondsLeft) {
  if (!millisecondsLeft) return kGameCloseWaitMs;
  // A negative remainder gives 0 and any remainder above 1000 gives 1000.
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(*millisecondsLeft, 0, kGameCloseWaitMs));
}

}  // namespace parv::launcher
