#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Decisions around a game pick that need no window: what follows a start, the words of a
// start that failed, the remembered game and the time the closing sequence may take.
namespace parv::launcher {

// How a game's start ended.
enum class StartOutcome {
  kStarted,         // the shell accepted the game's program
  kAlreadyRunning,  // the game's window was open: it was brought to the front instead
  kNotInstalled,    // no program: nothing started, or the installer was offered
  kFailed,          // the shell refused the program; the user has been told why
};

struct PickFollowUp {
  bool remember = false;   // write the grid index to ParvBundle\Last\Game
  bool stepAside = false;  // minimize (so hide) the launcher and pause
  bool watch = false;      // watch the game's window once a second
  bool running = false;    // the game runs now: the tray tip names it
};

// A failed start leaves everything as it was, the launcher on view; every other outcome
// steps aside as a pick always did. Only Mahjongg is watched.
PickFollowUp FollowUpOfPick(StartOutcome outcome, bool mahjongg);

// "Parvelle Spades could not be started: <reason>." (Five Hundred by its title word).
std::string StartFailureMessage(std::string_view gameName, std::string_view reason);

// The system error behind a start the shell refused (its result 32 or less): the thread's
// last error when the shell left one; otherwise the shell's result where it is a system
// error code as well (file or path not found, access denied, out of memory, bad format);
// none for the shell's own codes (0, sharing, association, DDE, a missing library).
std::optional<std::uint32_t> StartErrorCode(std::int64_t shellResult, std::uint32_t lastError);

// The system's text for an error, made fit to stand inside a sentence: trailing blanks,
// line ends and full stops removed, "%1" replaced by the program. "error N" when the
// system has no text for it.
std::string StartFailureReason(std::string_view systemText, std::string_view program, std::uint32_t code);

// Where the grid index of the last game played is kept: the setting "Game" of the
// application "ParvBundle", section "Last", in the per-user settings store.
inline constexpr std::string_view kLastGameApplication = "ParvBundle";
inline constexpr std::string_view kLastGameSection = "Last";
inline constexpr const char* kLastGameSetting = "Game";

// The remembered grid index (the text the settings store holds) when it names one of the
// `shown` tiles: decimal digits only (leading zeros allowed, as a number value reads).
std::optional<int> RememberedGameIndex(std::string_view text, int shown);

// The longest the closing sequence waits for one game to answer its close request: the
// usual second, cut to what is left of a deadline when one applies (the session's end);
// 0 means the deadline has passed and no request is sent.
std::uint32_t GameCloseWait(std::optional<std::int64_t> millisecondsLeft);
inline constexpr std::uint32_t kGameCloseWaitMs = 1000;
// What the closing sequence may spend on the games when the session ends: Windows allows
// about five seconds before it counts a program as blocking the end of the session.
inline constexpr std::uint32_t kSessionEndCloseBudgetMs = 3000;

}  // namespace parv::launcher
