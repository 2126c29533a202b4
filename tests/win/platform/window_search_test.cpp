#include <gtest/gtest.h>

#include <string>

#include "platform/window_search.h"
#include "title_windows.h"

namespace {

using parv::platform::FindWindowByTitle;

std::string TitleOf(HWND window) {
  char text[512];
  const int length = GetWindowTextA(window, text, sizeof text);
  return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

DWORD OwnerProcess(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

// Windows of a second process: a visible mixed-case title, a hidden lower-case one, a
// visible upper-case one and a hidden title of 200 characters.
class FindWindowByTitleTest : public ::testing::Test {
 protected:
  const std::string t_ = ProcessToken();
  const std::string mixed_ = "Parvelle Hearts " + t_ + " - Round 1";
  const std::string lower_ = "parvelle spades " + t_ + " - round 1";
  const std::string upper_ = "PARVELLE EUCHRE " + t_;
  const std::string long_ = "Long " + t_ + " " + std::string(200, 'x');
  TitleWindows windows_{{mixed_, "hidden:" + lower_, upper_, "hidden:" + long_}};
};

TEST_F(FindWindowByTitleTest, MatchesPatternsInTheThreeCaseModes) {
  ASSERT_TRUE(windows_.Ready());
  struct Case {
    std::string pattern;
    std::int16_t caseFlag;
    std::string expected;  // empty: no window of the helper
  };
  const Case cases[] = {
      {"Parvelle Hearts " + t_ + "*", -1, mixed_},
      {"Parvelle Hearts " + t_ + " - Round 1", -1, mixed_},  // "*" also matches nothing
      {"Parvelle Hearts " + t_ + " - Round 1*", -1, mixed_},
      {"Parvelle Hearts " + t_ + " - Round #", -1, mixed_},
      {"Parvelle [G-I]earts " + t_ + " - Round ?", -1, mixed_},
      {"Parvelle [!H]earts " + t_ + "*", -1, ""},
      {"Parvelle Hearts " + t_ + " - Round", -1, ""},     // the whole title must match
      {"Parvelle Hearts " + t_ + " - Round 1[", -1, ""},  // malformed
      {"Parvelle Spades " + t_ + "*", -1, ""},
      {"Parvelle Spades " + t_ + "*", 0, lower_},  // hidden windows count
      {"Parvelle Spades " + t_ + "*", 1, ""},      // only the pattern is upper-cased
      {"Parvelle Euchre " + t_ + "*", -1, ""},
      {"Parvelle Euchre " + t_ + "*", 1, upper_},
      {"Parvelle Euchre " + t_ + "*", 0, upper_},
      {"Parvelle Hearts " + t_ + "*", 0, mixed_},
      {"Parvelle Hearts " + t_ + "*", 1, ""},
      // Only the first 127 characters of a title are read.
      {long_.substr(0, 127), -1, long_},
      {long_.substr(0, 127) + "*", -1, long_},
      {long_.substr(0, 128), -1, ""},
      {long_, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pattern \"" + c.pattern + "\", case flag " + std::to_string(c.caseFlag));
    const HWND found = FindWindowByTitle(c.pattern, c.caseFlag);
    if (c.expected.empty()) {
      EXPECT_TRUE(found == nullptr || OwnerProcess(found) != windows_.ProcessId());
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(OwnerProcess(found), windows_.ProcessId());
      EXPECT_EQ(TitleOf(found), c.expected);
    }
  }
}

TEST(FindWindowByTitle, ReturnsTheHigherOfTwoMatchingWindows) {
  const std::string t = ProcessToken();
  const std::string one = "Parvelle Mahjongg " + t + " one";
  const std::string two = "Parvelle Mahjongg " + t + " two";
  TitleWindows windows({one, two});
  ASSERT_TRUE(windows.Ready());
  const HWND first = FindWindowA(nullptr, one.c_str());
  const HWND second = FindWindowA(nullptr, two.c_str());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const std::string pattern = "Parvelle Mahjongg " + t + "*";
  // The other process's windows may be restacked by the system between the move and the
  // search (seen on a loaded machine): the expected window is the higher of the two in the
  // Z-order as the system reports it at the time of the search.
  const auto higherOfTheTwo = [&] {
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      if (w == first || w == second) return w;
    }
    return HWND{};
  };
  for (const HWND top : {first, second, first}) {
    SCOPED_TRACE(TitleOf(top) + " on top");
    ASSERT_TRUE(SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    for (int attempt = 0; attempt < 5; ++attempt) {
      const HWND before = higherOfTheTwo();
      const HWND found = FindWindowByTitle(pattern, -1);
      if (higherOfTheTwo() != before) continue;  // restacked during the search: look again
      EXPECT_EQ(found, before);
      break;
    }
  }
}

TEST(FindWindowByTitle, NothingMatchingGivesNull) {
  EXPECT_EQ(FindWindowByTitle("No Such Window " + ProcessToken() + "*", 0), nullptr);
  EXPECT_EQ(FindWindowByTitle("", -1), nullptr);  // untitled windows are passed over
}

}  // namespace
