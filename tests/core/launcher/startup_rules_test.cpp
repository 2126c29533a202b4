/*
 * Checks how the launcher reads its command line. It splits the arguments from the program name,
 * sorts them into a normal start, a test run, a direct start of a named game or a refused one, and
 * maps a one-character code to a game name.
 */
#include <gtest/gtest.h>

#include "launcher/startup_rules.h"

namespace {

using namespace parv::launcher;

// A quoted program name runs to its closing quote, even with no blank after it, and an unclosed
// quote takes the whole line. Spaces and tabs after the name are skipped, trailing blanks are
// kept, and quotes in the arguments stay.
TEST(CommandLineArguments, EverythingAfterTheProgramNameAndItsBlanks) {
  const std::pair<const char*, const char*> cases[] = {
      {"ParvBundle.exe /test", "/test"},
      {"\"C:\\Program Files\\Bundle\\ParvBundle.exe\" /Five Hundred", "/Five Hundred"},
      {"\"C:\\x y\\ParvBundle.exe\"/Hearts", "/Hearts"},
      {"Z:\\b\\ParvBundle.exe  \t /Hearts ", "/Hearts "},
      {"ParvBundle.exe", ""},
      {"\"ParvBundle.exe", ""},
      {"", ""},
      {"ParvBundle.exe \"/Five Hundred\"", "\"/Five Hundred\""},
  };
  for (const auto& [line, arguments] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(CommandLineArguments(line), arguments);
  }
}

// Only a slash as the very first character starts a game, and "/test" as the first five characters
// wins over a game name. The rest is refused if it holds a path separator, a drive colon, "..", a
// wildcard, a quote, a pipe, an angle bracket or a tab.
TEST(ClassifyCommandLine, TestRunDirectStartRefusedOrNormal) {
  struct Case {
    const char* arguments;
    StartKind kind;
    const char* game;
  };
  const Case cases[] = {
      {"", StartKind::kNormal, ""},
      {"Hearts", StartKind::kNormal, ""},
      {" /Hearts", StartKind::kNormal, ""},
      {"/test", StartKind::kTestRun, ""},
      {"/testing", StartKind::kTestRun, ""},  // only the first five characters count
      {"/test Hearts", StartKind::kTestRun, ""},
      {"/Test", StartKind::kDirectStart, "Test"},  // case-sensitive
      {"/tes", StartKind::kDirectStart, "tes"},
      {"/Five Hundred", StartKind::kDirectStart, "Five Hundred"},
      {"/ Hearts ", StartKind::kDirectStart, " Hearts "},  // unchanged, not trimmed
      {"/", StartKind::kDirectStart, ""},
      // Names that would reach another folder or drive, or match other files.
      {"/..\\..\\Windows\\notepad", StartKind::kRefusedStart, "..\\..\\Windows\\notepad"},
      {"/Hearts\\..\\x", StartKind::kRefusedStart, "Hearts\\..\\x"},
      {"/sub/Hearts", StartKind::kRefusedStart, "sub/Hearts"},
      {"/C:Hearts", StartKind::kRefusedStart, "C:Hearts"},
      {"/..", StartKind::kRefusedStart, ".."},
      {"/Hea*", StartKind::kRefusedStart, "Hea*"},
      {"/Hearts?", StartKind::kRefusedStart, "Hearts?"},
      {"/Hearts\"", StartKind::kRefusedStart, "Hearts\""},
      {"/Hearts|x", StartKind::kRefusedStart, "Hearts|x"},
      {"/<Hearts>", StartKind::kRefusedStart, "<Hearts>"},
      {"/Hearts\tx", StartKind::kRefusedStart, "Hearts\tx"},
      {"/Mr. Hearts", StartKind::kDirectStart, "Mr. Hearts"},  // a single dot is harmless
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const StartRequest request = ClassifyCommandLine(c.arguments);
    EXPECT_EQ(request.kind, c.kind);
    EXPECT_EQ(request.gameName, c.game);
  }
}

// Unknown codes give an empty name, and "5" yields "500", not the spelled-out title used in
// messages.
TEST(SoloGameName, CribbageInFullOtherLettersAsTheCatalogueSays) {
  EXPECT_EQ(SoloGameName("C"), "Cribbage");
  EXPECT_EQ(SoloGameName("H"), "Hearts");
  EXPECT_EQ(SoloGameName("M"), "Mahjongg");
  EXPECT_EQ(SoloGameName("5"), "500");
  EXPECT_EQ(SoloGameName("X"), "");
}

}  // namespace
