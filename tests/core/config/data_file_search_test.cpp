/*
 * Tests the data file search. DataFolderList builds a comma-separated list of four folders from
 * the launcher folder. SearchDataFile first tries the name as given, then appends the name to each
 * entry of that list in order, asking an injected existence test each time. FakeFiles answers from
 * a set of exact paths and logs every path it is asked about, so the tests check both the result
 * and the whole order of lookups.
 */
#include "config/data_file_search.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace parv::config;

// A file system of exact paths that records every question asked of it.
struct FakeFiles {
  // Paths that exist, compared exactly, case included.
  std::set<std::string> present;
  // Every path passed to the test, in call order, duplicates included.
  std::vector<std::string> asked;
  // The callable captures this, so the FakeFiles must outlive every search that uses it.
  ExistsTest Test() {
    return [this](std::string_view path) {
      asked.emplace_back(path);
      return present.count(std::string(path)) > 0;
    };
  }
};

TEST(DataFolderList, ParentThenOwnThenTheirCommonFiles) {
  EXPECT_EQ(DataFolderList("C:\\Games\\Bundle"),
            "C:\\Games\\,C:\\Games\\Bundle\\,C:\\Games\\Common Files\\,"
            "C:\\Games\\Bundle\\Common Files\\");
  // A drive root keeps its backslash, so its own entries carry two.
  EXPECT_EQ(DataFolderList("C:\\"), "C:\\,C:\\\\,C:\\Common Files\\,C:\\\\Common Files\\");
}

// Earlier list entries win when several copies exist. One leading backslash of the name is dropped
// before it is appended. A name that exists as given is returned before any folder is tried.
TEST(SearchDataFile, FindsTheFirstCopyInListOrder) {
  struct Case {
    const char* name;
    std::set<std::string> present;
    const char* lookFor;
    const char* expected;
  };
  const Case cases[] = {
      {"parent folder first",
       {"C:\\Games\\Images\\x.gif", "C:\\Games\\Bundle\\Images\\x.gif"},
       "\\Images\\x.gif",
       "C:\\Games\\Images\\x.gif"},
      {"launcher folder second",
       {"C:\\Games\\Bundle\\Images\\x.gif"},
       "\\Images\\x.gif",
       "C:\\Games\\Bundle\\Images\\x.gif"},
      {"parent's Common Files third",
       {"C:\\Games\\Common Files\\Images\\x.gif", "C:\\Games\\Bundle\\Common Files\\Images\\x.gif"},
       "Images\\x.gif",
       "C:\\Games\\Common Files\\Images\\x.gif"},
      {"own Common Files fourth",
       {"C:\\Games\\Bundle\\Common Files\\Images\\x.gif"},
       "\\Images\\x.gif",
       "C:\\Games\\Bundle\\Common Files\\Images\\x.gif"},
      {"an existing name is returned unchanged",
       {"D:\\elsewhere\\x.gif", "C:\\Games\\D:\\elsewhere\\x.gif"},
       "D:\\elsewhere\\x.gif",
       "D:\\elsewhere\\x.gif"},
      {"only one leading backslash is removed", {"C:\\Games\\\\x.gif"}, "\\\\x.gif", "C:\\Games\\\\x.gif"},
      {"not found anywhere", {"C:\\Other\\Images\\x.gif"}, "\\Images\\x.gif", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFiles files{c.present, {}};
    EXPECT_EQ(SearchDataFile(c.lookFor, "C:\\Games\\Bundle", files.Test()), c.expected);
  }
}

// When nothing exists there are exactly five lookups: the name itself, then one per folder.
TEST(SearchDataFile, TriesTheNameThenFourFoldersThenGivesUp) {
  FakeFiles files;
  EXPECT_EQ(SearchDataFile("\\Images\\x.gif", "C:\\Games\\Bundle", files.Test()), "");
  const std::vector<std::string> expected = {
      "\\Images\\x.gif",
      "C:\\Games\\Images\\x.gif",
      "C:\\Games\\Bundle\\Images\\x.gif",
      "C:\\Games\\Common Files\\Images\\x.gif",
      "C:\\Games\\Bundle\\Common Files\\Images\\x.gif",
  };
  EXPECT_EQ(files.asked, expected);
}

TEST(SearchDataFile, ACommaInTheLauncherFolderSplitsTheList) {
  FakeFiles files;
  // The four folder entries are cut into eight pieces at the commas. "C:\A" has no trailing
  // backslash, so the name is glued onto it as "C:\Ax.gif", four times over.
  EXPECT_EQ(SearchDataFile("x.gif", "C:\\A,B\\Bundle", files.Test()), "");
  const std::vector<std::string> expected = {
      "x.gif",
      "C:\\Ax.gif",
      "B\\x.gif",
      "C:\\Ax.gif",
      "B\\Bundle\\x.gif",
      "C:\\Ax.gif",
      "B\\Common Files\\x.gif",
      "C:\\Ax.gif",
      "B\\Bundle\\Common Files\\x.gif",
  };
  EXPECT_EQ(files.asked, expected);
  // A file in the piece after the comma is therefore found under a folder the launcher
  // never lives in.
  FakeFiles split{{"B\\Bundle\\x.gif"}, {}};
  // Only one of the pieces after a comma holds the file, yet the search returns it.
  EXPECT_EQ(SearchDataFile("x.gif", "C:\\A,B\\Bundle", split.Test()), "B\\Bundle\\x.gif");
}

}  // namespace
