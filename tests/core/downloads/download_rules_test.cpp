#include <gtest/gtest.h>

#include "downloads/download_rules.h"

namespace {

using namespace parv::downloads;

TEST(LocalPathFromURL, PlacesTheLastSegmentInTheLauncherFolder) {
  struct Case {
    const char* folder;
    const char* url;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\Games", "http://host/files/My%20Game.exe", "C:\\Games\\My Game.exe"},
      {"C:\\Games", "Setup.exe", "C:\\Games\\Setup.exe"},
      {"C:\\My%20Games", "http://host/a.exe", "C:\\My Games\\a.exe"},
      {"C:\\Games", "HTTP://HOST/DIR/UPPER.EXE", "C:\\Games\\UPPER.EXE"},
      {"C:\\Games", "http://host/a.b.c", "C:\\Games\\a.b.c"},
      {"C:\\Games", "http://host/a%2520b", "C:\\Games\\a%2520b"},  // only "%20" is decoded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.url);
    EXPECT_EQ(LocalPathFromURL(c.folder, c.url), c.expected);
  }
}

TEST(LocalPathFromURL, RefusesNamesThatAreNotPlainFileNames) {
  const char* const urls[] = {
      "http://host/dir/",           // empty name
      "",                           // empty URL
      "http://host/..",             // parent folder
      "http://host/x..exe",         // ".." anywhere
      "http://host/%20..%20",       // ".." once "%20" is a space
      "http://host/..\\..\\x.exe",  // backslashes climb out
      "http://host/a\\b.exe",       // a sub-folder
      "http://host/C:x.exe",        // a drive
      "http://host/x.exe:stream",   // an alternate stream
      "http:x.exe",                 // no "/": the whole URL with its ":"
      "http://host/a*.exe",         // wildcard
      "http://host/a?b=1",          // a query
      "http://host/a\"b",           // quote
      "http://host/a<b>|",          // redirections
      "http://host/a\tb",           // control character
  };
  for (const char* url : urls) {
    SCOPED_TRACE(url);
    EXPECT_EQ(LocalPathFromURL("C:\\Games", url), "");
  }
}

TEST(InstallerFileName, WritesFiveHundredAs500) {
  EXPECT_EQ(InstallerFileName("Hearts"), "Install-Hearts.exe");
  EXPECT_EQ(InstallerFileName("500"), "Install-500.exe");
  EXPECT_EQ(InstallerFileName("Five Hundred"), "Install-500.exe");
  EXPECT_EQ(InstallerFileName("five hundred"), "Install-five hundred.exe");
}

TEST(InstallerURL, PointsAtTheAnonftpFolderOfTheMakerHost) {
  EXPECT_EQ(InstallerURL("downloads.parvelle.example", "Install-Hearts.exe"),
            "http://downloads.parvelle.example/anonftp/Install-Hearts.exe");
  EXPECT_EQ(InstallerURL("127.0.0.1:23080", "Install-500.exe"),
            "http://127.0.0.1:23080/anonftp/Install-500.exe");
  EXPECT_EQ(InstallerURL("https://downloads.parvelle.example", "Install-Hearts.exe"),
            "https://downloads.parvelle.example/anonftp/Install-Hearts.exe");
  EXPECT_EQ(InstallerURL("https://localhost:26443/", "Install-Gin.exe"),
            "https://localhost:26443/anonftp/Install-Gin.exe");
  EXPECT_EQ(InstallerURL("http://h:81", "Install-Gin.exe"), "http://h:81/anonftp/Install-Gin.exe");
}

TEST(DownloadNotCompletedMessage, NamesTheOutcomeByResultWord) {
  const std::string tail =
      ".  You can resume your download by selected the game from the Bundle Launcher's menu.";
  struct Case {
    const char* word;
    std::string expected;
  };
  const Case cases[] = {
      {"cancelled", "Download of Hearts cancelled" + tail},
      {"failure", "Download of Hearts failed" + tail},
      {"", "Download of Hearts" + tail},
      {"Failure", "Download of Hearts" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(DownloadNotCompletedMessage("Hearts", c.word), c.expected);
  }
}

TEST(UnverifiedInstallerMessage, NamesTheGame) {
  EXPECT_EQ(UnverifiedInstallerMessage("Hearts"),
            "The installer for Hearts could not be verified and was not started.");
}

TEST(QuotedProgramCommandLine, QuotesThePathAndRefusesQuotes) {
  EXPECT_EQ(QuotedProgramCommandLine("C:\\My Games\\Install-Hearts.exe"),
            "\"C:\\My Games\\Install-Hearts.exe\"");
  EXPECT_EQ(QuotedProgramCommandLine("C:\\a\" evil.exe"), "");
  EXPECT_EQ(QuotedProgramCommandLine(""), "");
}

TEST(TrustedInstallerPublisher, TheVendorFileOverridesTheMaker) {
  EXPECT_EQ(TrustedInstallerPublisher(""), "Parvelle Games Ltd");
  EXPECT_EQ(TrustedInstallerPublisher("Demo Signer"), "Demo Signer");
}

}  // namespace
