/*
 * Checks the rules around starting a picked game: what follows each start outcome, the wording of
 * a failure message, which error code to report, and how the system's error text is fitted into a
 * sentence. It also covers how a remembered game index is read back and how long to wait for a
 * game to close.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "launcher/pick_rules.h"

namespace {

using namespace parv::launcher;

// Started and already running are treated alike. Not installed still remembers the pick and steps
// aside, but marks nothing running. Only Mahjongg is watched, and only when the start did not
// fail.
TEST(FollowUpOfPick, AFailedStartLeavesEverythingAsItWas) {
  struct Case {
    StartOutcome outcome;
    bool mahjongg;
    bool remember, stepAside, watch, running;
  };
  const Case cases[] = {
      {StartOutcome::kStarted, false, true, true, false, true},
      {StartOutcome::kStarted, true, true, true, true, true},
      {StartOutcome::kAlreadyRunning, false, true, true, false, true},
      {StartOutcome::kAlreadyRunning, true, true, true, true, true},
      // A missing game still hides the launcher; a missing Mahjongg is still watched.
      {StartOutcome::kNotInstalled, false, true, true, false, false},
      {StartOutcome::kNotInstalled, true, true, true, true, false},
      {StartOutcome::kFailed, false, false, false, false, false},
      {StartOutcome::kFailed, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.outcome)) + (c.mahjongg ? " Mahjongg" : ""));
    const PickFollowUp next = FollowUpOfPick(c.outcome, c.mahjongg);
    EXPECT_EQ(next.remember, c.remember);
    EXPECT_EQ(next.stepAside, c.stepAside);
    EXPECT_EQ(next.watch, c.watch);
    EXPECT_EQ(next.running, c.running);
  }
}

// The title "500" is spelled out in the message, while a name already in words passes through
// unchanged. In each case a full stop follows the reason.
TEST(StartFailureMessage, NamesTheGameByItsTitleWord) {
  EXPECT_EQ(StartFailureMessage("Spades", "File not found"),
            "Parvelle Spades could not be started: File not found.");
  EXPECT_EQ(StartFailureMessage("500", "Access denied"),
            "Parvelle Five Hundred could not be started: Access denied.");
  EXPECT_EQ(StartFailureMessage("Five Hundred", "x"), "Parvelle Five Hundred could not be started: x.");
}

// A nonzero last error wins over the shell result, even over 31. With no last error, results 2, 3,
// 5, 8 and 11 pass through as codes, while 0, 26, 31, 32 and negative results give no code.
TEST(StartErrorCode, TheLastErrorFirstThenTheShellsCodesThatAreSystemCodes) {
  struct Case {
    std::int64_t result;
    std::uint32_t lastError;
    std::optional<std::uint32_t> code;
  };
  const Case cases[] = {
      {11, 193, 193u},
      {2, 2, 2u},
      {2, 0, 2u},
      {3, 0, 3u},
      {5, 0, 5u},
      {8, 0, 8u},
      {11, 0, 11u},
      {0, 0, std::nullopt},
      {26, 0, std::nullopt},
      {31, 0, std::nullopt},
      {32, 0, std::nullopt},
      {31, 1155, 1155u},
      {-1, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.result) + "/" + std::to_string(c.lastError));
    EXPECT_EQ(StartErrorCode(c.result, c.lastError), c.code);
  }
}

// Trailing line breaks, blanks and dots are cut, and %1 becomes the program path wherever it
// stands. Other percent signs stay as written. Text that trims to nothing becomes "error" followed
// by the code.
TEST(StartFailureReason, TheSystemsTextFitForASentence) {
  struct Case {
    const char* text;
    unsigned code;
    const char* reason;
  };
  const char* program = "C:\\Games\\ParvSpades.exe";
  const Case cases[] = {
      {"File not found.\r\n", 2, "File not found"},
      {"%1 is not a valid Win32 application. \r\n", 193,
       "C:\\Games\\ParvSpades.exe is not a valid Win32 application"},
      {"Bad EXE format for %1.\n", 193, "Bad EXE format for C:\\Games\\ParvSpades.exe"},
      {"Access is denied...", 5, "Access is denied"},
      {"", 31, "error 31"},
      {" .\r\n", 0, "error 0"},
      {"100% sure %2", 7, "100% sure %2"},
      {"%", 7, "%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StartFailureReason(c.text, program, c.code), c.reason);
  }
  // The code is printed unsigned, and with an empty program path non-empty text is kept as it is.
  EXPECT_EQ(StartFailureReason("x", "", 4294967295u), "x");
  EXPECT_EQ(StartFailureReason("", "", 4294967295u), "error 4294967295");
}

// Only a run of digits naming an index below the shown count is accepted, and leading zeros are
// fine. Any sign, blank or letter rejects the text. Values too big for the integer types are
// refused rather than wrapped, and with no games shown nothing is valid.
TEST(RememberedGameIndex, OnlyDigitsNamingAShownGame) {
  struct Case {
    const char* text;
    int shown;
    std::optional<int> index;
  };
  const Case cases[] = {
      {"0", 4, 0},
      {"3", 4, 3},
      {"4", 4, std::nullopt},
      {"8", 9, 8},
      {"002", 9, 2},
      {"", 9, std::nullopt},
      {"-1", 9, std::nullopt},
      {" 1", 9, std::nullopt},
      {"1 ", 9, std::nullopt},
      {"1a", 9, std::nullopt},
      {"abc", 9, std::nullopt},
      {"99999999999999999999", 9, std::nullopt},
      {"4294967296", 9, std::nullopt},
      {"0", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " of " + std::to_string(c.shown));
    EXPECT_EQ(RememberedGameIndex(c.text, c.shown), c.index);
  }
}

// The wait is the time left, capped at 1000 milliseconds and floored at 0. No deadline means the
// full second, and the extreme int64 values give 0 and 1000 without overflowing.
TEST(GameCloseWait, ASecondCutToWhatIsLeftOfADeadline) {
  EXPECT_EQ(GameCloseWait(std::nullopt), 1000u);
  EXPECT_EQ(GameCloseWait(5000), 1000u);
  EXPECT_EQ(GameCloseWait(1000), 1000u);
  EXPECT_EQ(GameCloseWait(250), 250u);
  EXPECT_EQ(GameCloseWait(1), 1u);
  EXPECT_EQ(GameCloseWait(0), 0u);
  EXPECT_EQ(GameCloseWait(-40), 0u);
  EXPECT_EQ(GameCloseWait(std::numeric_limits<std::int64_t>::min()), 0u);
  EXPECT_EQ(GameCloseWait(std::numeric_limits<std::int64_t>::max()), 1000u);
  // Three games, two passes, each giving its whole second: more than the session allows.
  EXPECT_GT(6 * kGameCloseWaitMs, 5000u);
  EXPECT_LT(kSessionEndCloseBudgetMs, 5000u);
}

}  // namespace
