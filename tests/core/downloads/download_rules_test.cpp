/*
 * Tests the plain rules around downloading and starting installers. These cover turning a URL into
 * a local file path, building installer names and URLs, the text shown when a download stops or an
 * installer cannot start, and byte sizes written for people. Each function takes plain values,
 * including TransferResults built by Ended, so every message can be checked without a network or a
 * file.
 */
#include <gtest/gtest.h>

#include "downloads/download_rules.h"

namespace {

using namespace parv::downloads;

// The name after the last '/' is joined to the folder with one backslash, and "%20" becomes a
// space in the folder as well as in the name. A URL with no '/' is taken whole as the name.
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

// Each of these gives an empty path rather than a name outside the folder, a drive, a stream or a
// wildcard pattern. The "%20..%20" case shows that the ".." check runs after decoding.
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

// Only the exact spelling "Five Hundred" is rewritten to "500". Any other case leaves the name
// unchanged between "Install-" and ".exe".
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

// The result word is matched exactly. "cancelled" and "failure" add a verb, while "" or "Failure"
// leave the line without one; the tail is the same in every case.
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

using parv::transfer::TransferEnd;
using parv::transfer::TransferResult;

// Builds a TransferResult with only its end and code set; every other field keeps its default.
TransferResult Ended(TransferEnd end, int code = 0) {
  TransferResult result;
  result.end = end;
  result.code = code;
  return result;
}

// The disk-full text shows both sizes through ByteSizeText: 1200000 bytes is 1.14 MB and 524288
// bytes is exactly 512 KB. kCancelled, kComplete and kNone have no reason text.
TEST(TransferReasonText, TellsTheUserWhyInPlainWords) {
  TransferResult diskFull = Ended(TransferEnd::kDiskFull);
  diskFull.bytesNeeded = 1200000;
  diskFull.bytesAvailable = 524288;
  struct Case {
    TransferResult result;
    std::string expected;
  };
  const Case cases[] = {
      {diskFull,
       "There is not enough free space on the disk: the download needs 1.14 MB, and only 512 KB are free."},
      {Ended(TransferEnd::kWebPage),
       "A web page came back instead of the file: your network may need you to sign in first. Open any web "
       "page in your browser, sign in, and try again."},
      {Ended(TransferEnd::kHostNotFound),
       "The server could not be reached. Check your connection to the Internet and try again."},
      {Ended(TransferEnd::kConnectionRefused),
       "The server could not be reached. Check your connection to the Internet and try again."},
      {Ended(TransferEnd::kFileMissing, 404), "The file is missing on the server."},
      {Ended(TransferEnd::kFileMissing, 550), "The file is missing on the server."},
      {Ended(TransferEnd::kTimedOut), "The server stopped responding. Try again later."},
      {Ended(TransferEnd::kHttpStatus, 503), "The server refused the download (HTTP status 503)."},
      {Ended(TransferEnd::kFtpReply, 530), "The server refused the download (FTP reply 530)."},
      {Ended(TransferEnd::kProxyAuthRequired),
       "Your network's proxy server asks for a login, which the launcher cannot give. Ask whoever runs your "
       "network."},
      {Ended(TransferEnd::kCancelled), ""},
      {Ended(TransferEnd::kComplete), ""},
      {Ended(TransferEnd::kNone), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(parv::transfer::DescribeTransferResult(c.result));
    EXPECT_EQ(TransferReasonText(c.result), c.expected);
  }
  // Every reason of a failed transfer has words.
  for (int end = static_cast<int>(TransferEnd::kTimedOut);
       end <= static_cast<int>(TransferEnd::kProxyAuthRequired); ++end) {
    // Each value from kTimedOut to kProxyAuthRequired is cast back to TransferEnd, so this check
    // relies on the failure reasons being contiguous in the enum.
    SCOPED_TRACE(end);
    EXPECT_NE(TransferReasonText(Ended(static_cast<TransferEnd>(end))), "");
  }
}

// The reason follows the first line after a blank line (CR LF twice). A default TransferResult
// adds no reason and no blank line.
TEST(DownloadFailureMessage, KeepsTheFirstLineAndAddsTheReason) {
  const std::string tail =
      ".  You can resume your download by selected the game from the Bundle Launcher's menu.";
  EXPECT_EQ(DownloadFailureMessage("Hearts", "failure", Ended(TransferEnd::kFileMissing, 404)),
            "Download of Hearts failed" + tail + "\r\n\r\nThe file is missing on the server.");
  EXPECT_EQ(DownloadFailureMessage("Hearts", "failure", {}), "Download of Hearts failed" + tail);
  // A cancel says only that, whatever the transfer met on its way out.
  EXPECT_EQ(DownloadFailureMessage("Hearts", "cancelled", Ended(TransferEnd::kConnectionRefused)),
            "Download of Hearts cancelled" + tail);
}

// Units step by 1024, and the text keeps three significant digits, cut off rather than rounded.
// For example, 1535 bytes is 1.499 KB and shows as 1.49. At 1000 KB the unit already switches to
// MB, shown as 0.97, and 123456789012 bytes is 114.98 GB, shown as 114.
TEST(ByteSizeText, ShowsThreeDigitsCutOff) {
  struct Case {
    std::int64_t bytes;
    const char* expected;
  };
  const Case cases[] = {
      {-5, "0 bytes"},
      {0, "0 bytes"},
      {1023, "1023 bytes"},
      {1024, "1.00 KB"},
      {1535, "1.49 KB"},
      {10 * 1024, "10.0 KB"},
      {999 * 1024 + 1023, "999 KB"},
      {1000 * 1024, "0.97 MB"},
      {1200000, "1.14 MB"},
      {1536 * 1024, "1.50 MB"},
      {5LL * 1024 * 1024 * 1024, "5.00 GB"},
      {123456789012LL, "114 GB"},
      {INT64_MAX, "7.99 EB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ByteSizeText(c.bytes), c.expected);
  }
}

// In this table only kNotVerified and kNoTrustedKey set the installer aside. kStartFailed gives
// one message for every error code except kErrorCancelled, which gives none, and kStarted and
// kTooShort give no message.
TEST(InstallerStartMessage, SaysWhatHappenedOrNothing) {
  const std::string noKey =
      "The installer for Hearts could not be verified and was not started.\r\n\r\nNo installer signing key "
      "is "
      "trusted on this computer. An administrator can add the publisher's key to the policy value "
      "InstallerKeys under HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Parvelle\\Bundle.";
  struct Case {
    InstallerStart outcome;
    unsigned long error;
    std::string expected;
    bool setAside;
  };
  const Case cases[] = {
      {InstallerStart::kStarted, 0, "", false},
      {InstallerStart::kTooShort, 0, "", false},
      {InstallerStart::kNotVerified, 0, "The installer for Hearts could not be verified and was not started.",
       true},
      {InstallerStart::kNoTrustedKey, 0, noKey, true},
      {InstallerStart::kStartFailed, 193, "The installer for Hearts could not be started.", false},
      {InstallerStart::kStartFailed, 740, "The installer for Hearts could not be started.", false},
      {InstallerStart::kStartFailed, kErrorCancelled, "", false},  // the user declined the elevation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    SCOPED_TRACE(c.error);
    EXPECT_EQ(InstallerStartMessage("Hearts", c.outcome, c.error), c.expected);
    EXPECT_EQ(SetsInstallerAside(c.outcome), c.setAside);
  }
}

}  // namespace
