/*
 * Tests VendorSettingsParser, which reads the TesselBundleLetters and DownloadHost keys from the
 * same chunked text the block parser takes and produces VendorSettings. The letters are
 * upper-cased. A host that is empty, or that holds a NUL, tab, LF or DEL, falls back to
 * kDefaultDownloadHost, and an unclosed block or binary data leaves both fields at their defaults.
 * Feed returns true once both keys are decided. A parser fed nothing finishes with the same values
 * as a default-constructed VendorSettings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/vendor_settings.h"
#include "feed_in_pieces.h"

namespace {

using parv::config::kDefaultDownloadHost;
using parv::config::VendorSettings;
using parv::config::VendorSettingsParser;

VendorSettings ParseIn(const std::string& text, size_t piece = 0) {
  VendorSettingsParser parser;
  FeedInPieces(parser, text, piece);
  return parser.Finish();
}

struct Case {
  const char* name;
  std::string text;
  std::string letters;
  std::string host;
};

// Every case is also fed one byte at a time and in pieces of 2 and 3 bytes.
TEST(VendorSettings, TableOfFilesAndSettings) {
  // Copied to std::string so it can fill the host field of the table rows.
  const std::string kDefault = kDefaultDownloadHost;
  // Only ASCII letters change case: 'a' becomes 'A', but the 0xE9 byte passes through. An LF is
  // kept inside the letters, while the same LF makes a host fall back to the default.
  const std::vector<Case> cases = {
      {"no bytes (an empty or unreadable file)", "", "", kDefault},
      {"neither key", "Greeting=Hello\r\nNotes=x\r\n", "", kDefault},
      {"letters only, upper-cased", "TesselBundleLetters=hse\r\n", "HSE", kDefault},
      {"host only", "DownloadHost=127.0.0.1:26080\r\n", "", "127.0.0.1:26080"},
      {"both, any order, any form",
       "DownloadHost = https://localhost:26443\r\n\"TesselBundleLetters\" \"m\"\r", "M",
       "https://localhost:26443"},
      {"first definition wins",
       "TesselBundleLetters=h\r\nTesselBundleLetters=S\r\nDownloadHost=a\r\nDownloadHost=b", "H", "a"},
      {"keys without regard to case", "tesselbundleletters=z\r\ndownloadhost=h.example\r\n", "Z",
       "h.example"},
      {"empty host keeps the default", "DownloadHost=\r\n", "", kDefault},
      {"a lone LF in the host would start a header line", "DownloadHost=evil.example\nX-Injected: 1\r\n", "",
       kDefault},
      {"NUL in the host", std::string("DownloadHost=a.example\0b\r\n", 26), "", kDefault},
      {"tab in the host", "DownloadHost=a.example\t\r\n", "", kDefault},
      {"DEL in the host", "DownloadHost=a.example\x7f\r\n", "", kDefault},
      {"letters are any text, upper-cased as they are", "TesselBundleLetters=a\nb\xe9\r\n", "A\nB\xe9",
       kDefault},
      {"an unclosed block gives nothing", "DownloadHost=START BLOCK\r\nh.example\r\n", "", kDefault},
      {"binary garbage", std::string("\xff\xfe\x00\x01GIF89a\x1a\r\x00", 13), "", kDefault},
  };
  for (const Case& c : cases) {
    for (size_t piece : {0, 1, 2, 3}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
      const VendorSettings settings = ParseIn(c.text, piece);
      EXPECT_EQ(settings.bundleLetters, c.letters);
      EXPECT_EQ(settings.downloadHost, c.host);
    }
  }
}

// Once both keys are decided the reader may stop: the rest of a huge file is never needed.
TEST(VendorSettings, FeedSaysWhenBothKeysAreDecided) {
  VendorSettingsParser parser;
  // The letters alone are not enough; Feed keeps returning false until DownloadHost is also
  // decided.
  EXPECT_FALSE(parser.Feed("TesselBundleLetters=FCG\r\n"));
  EXPECT_FALSE(parser.Feed("Other=1\r\n"));
  EXPECT_TRUE(parser.Feed("DownloadHost=h.example\r\n"));
  const VendorSettings settings = parser.Finish();
  EXPECT_EQ(settings.bundleLetters, "FCG");
  EXPECT_EQ(settings.downloadHost, "h.example");
}

TEST(VendorSettings, DefaultsAreThoseOfAMissingFile) {
  const VendorSettings settings;
  EXPECT_EQ(settings.bundleLetters, "");
  EXPECT_EQ(settings.downloadHost, "https://downloads.parvelle.example");
  // A parser that was never fed must agree with the default-constructed settings, so a missing
  // file and an empty one come out the same.
  EXPECT_EQ(VendorSettingsParser().Finish().downloadHost, settings.downloadHost);
}

}  // namespace
