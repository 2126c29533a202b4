/*
 * Pins the exact words the fetch tool prints: one-line failures with the exit code in parentheses,
 * the usage error, the version, the --help text checked against the option parser and the
 * exit-code table, the progress line for each phase of a transfer, and the carriage-return
 * overwrite of that line. Results and progress meters are built by hand and passed straight to the
 * text functions, so no transfer takes place and no network is needed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "fetch_options.h"
#include "fetch_texts.h"

namespace {

using namespace parv::tools;
using parv::transfer::ProgressMeter;
using parv::transfer::TransferEnd;
using parv::transfer::TransferPhase;
using parv::transfer::TransferResult;

// Builds a result holding only the fields a failure line reads; code and detail default to 0 and
// empty, so a case names just what it needs.
TransferResult Result(TransferEnd end, int code = 0, std::string detail = "") {
  TransferResult r;
  r.end = end;
  r.code = code;
  r.detail = std::move(detail);
  return r;
}

// Each line is the tool name, the exit code in parentheses, the reason, then the detail after a
// colon; a kFileMissing result shows its code as an HTTP status in parentheses, and a kFtpReply
// result shows its code and no detail.
TEST(FetchTexts, AFailureIsOneLineWithItsExitCodeInFront) {
  struct Case {
    TransferResult result;
    const char* line;
  } cases[] = {
      {Result(TransferEnd::kConnectionRefused, 0, "127.0.0.1:1"),
       "parvfetch: (7) connection refused: 127.0.0.1:1\n"},
      {Result(TransferEnd::kFileMissing, 404),
       "parvfetch: (22) the file is missing on the server (HTTP status 404)\n"},
      {Result(TransferEnd::kTimedOut, 0, "no data for 2 s"), "parvfetch: (28) timed out: no data for 2 s\n"},
      {Result(TransferEnd::kHostNotFound, 0, "nowhere.invalid"),
       "parvfetch: (6) host not found: nowhere.invalid\n"},
      {Result(TransferEnd::kFtpReply, 530), "parvfetch: (67) FTP reply 530\n"},
  };
  for (const auto& c : cases) {
    // The expected line labels whichever case fails.
    SCOPED_TRACE(c.line);
    EXPECT_EQ(TransferFailureLine(c.result), c.line);
  }
  // Errors that are not transfer results keep the same form: no usable file name exits 23, a
  // missing header in the reply exits 1.
  EXPECT_EQ(NoFileNameLine("http://h/"), "parvfetch: (23) no usable file name in the URL: http://h/\n");
  EXPECT_EQ(NoSuchHeaderLine("Last-Modified"), "parvfetch: (1) no Last-Modified header in the reply\n");
}

TEST(FetchTexts, AUsageErrorPointsAtHelp) {
  // The message itself gets the tool prefix, and a second line points to --help.
  EXPECT_EQ(UsageErrorText("option --frobnicate: is unknown"),
            "parvfetch: option --frobnicate: is unknown\n"
            "parvfetch: try 'parvfetch --help' for more information\n");
}

TEST(FetchTexts, VersionIsTheProjectVersion) {
  // Only the shape is fixed: any three dot-separated numbers followed by a newline pass, so the
  // test names no version.
  EXPECT_TRUE(std::regex_match(FetchVersionText(), std::regex("parvfetch [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << FetchVersionText();
}

// Every option the parser takes is explained by --help, with the value it wants.
TEST(FetchTexts, HelpExplainsEveryOption) {
  // helpWords is looked for with two spaces before it and one after, the indent and separator of
  // an option row in --help.
  struct Case {
    const char* option;
    const char* helpWords;  // how --help shows it
    const char* value;      // a value it accepts, or nullptr
  } cases[] = {
      {"-O", "-O, --remote-name", nullptr},
      {"--remote-name", "-O, --remote-name", nullptr},
      {"--no-resume", "--no-resume", nullptr},
      {"--silent-resume", "--silent-resume", nullptr},
      {"--force-resume", "--force-resume N", "7"},
      {"--answer", "--answer yes|no", "yes"},
      {"--idle-ms", "--idle-ms N", "100"},
      {"-s", "-s, --silent", nullptr},
      {"--silent", "-s, --silent", nullptr},
      {"--head", "--head FIELD", "Date"},
      {"--post", "--post TEXT", "a=b"},
      {"-h", "-h, --help", nullptr},
      {"--help", "-h, --help", nullptr},
      {"-V", "-V, --version", nullptr},
      {"--version", "-V, --version", nullptr},
  };
  const std::string help = FetchHelpText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // The surrounding spaces make the words stand alone in the help text rather than match inside
    // a longer option name.
    EXPECT_NE(help.find("  " + std::string(c.helpWords) + " "), std::string::npos);
    std::vector<std::string> args{c.option};
    if (c.value) args.push_back(c.value);
    // An address is added so the command line has something to fetch.
    args.push_back("http://h/a.exe");
    // Whatever else the line lacks, the option itself is taken with its value.
    const FetchCommand command = ParseFetchCommand(args);
    // The command may still carry an error for another reason; only an error naming this option,
    // such as "option --answer:" for --answer, fails the case, so an option the parser does not
    // take, or whose sample value it refuses, is caught.
    EXPECT_EQ(command.error.find("option " + std::string(c.option) + ":"), std::string::npos)
        << command.error;
  }
}

TEST(FetchTexts, HelpAndReadmeListEveryExitCode) {
  const std::string help = FetchHelpText();
  // The README is read whole from the path given by PARV_README.
  std::ifstream in(PARV_README);
  std::stringstream readme;
  readme << in.rdbuf();
  std::string table = readme.str();
  // Backticks are dropped so a code written as `7` in the Markdown table compares as a plain 7.
  std::erase(table, '`');
  const auto codes = ExitCodeTable();
  // An empty table would let the loop below pass without checking anything.
  ASSERT_FALSE(codes.empty());
  for (const ExitCodeEntry& entry : codes) {
    const std::string code = std::to_string(entry.code);
    SCOPED_TRACE(code);
    // In --help each code is followed by two spaces and its words up to the newline; in the README
    // it must be a table row of its own, "| 7 | connection refused |", from line start to line
    // end.
    EXPECT_NE(help.find(code + "  " + entry.words + "\n"), std::string::npos);
    EXPECT_NE(table.find("\n| " + code + " | " + entry.words + " |\n"), std::string::npos) << "README";
  }
  // These rows fix the words of a few codes apart from ExitCodeTable, so rewording the table also
  // fails here.
  struct Case {
    int code;
    const char* words;
  } samples[] = {
      {7, "connection refused"},
      {22, "an HTTP status that ends the transfer; no such file (HTTP 404 or 410)"},
      {23, "write failed; not enough disk space; -O: no usable file name in the URL"},
      {28, "timed out (no data for the idle limit)"},
  };
  for (const auto& c : samples) {
    SCOPED_TRACE(c.code);
    EXPECT_NE(help.find(std::to_string(c.code) + "  " + c.words + "\n"), std::string::npos);
  }
}

TEST(FetchTexts, ProgressLineSaysWhatTheTransferIsDoing) {
  ProgressMeter receiving;
  // Bytes grow by 1468006 per second for 2.3 s, reaching 3376413 of 13107200; at 1048576 bytes to
  // an MB that reads 3.2 MB of 12.5 MB, 26%, 1.4 MB/s, and the 9730787 bytes left take about 6.6
  // s, shown as 7.
  for (std::int64_t t = 0; t <= 2300; t += 100) receiving.Update(t, t * 1468006 / 1000, 13107200);
  ProgressMeter unknownSize;
  // A total of -1 is an unknown size: 524288 bytes per second for 2 s gives 1.0 MB at 512 KB/s,
  // with no share and no time left.
  for (std::int64_t t = 0; t <= 2000; t += 100) unknownSize.Update(t, t * 524288 / 1000, -1);
  ProgressMeter stalled;
  // 2048000 of 4194304 bytes by 2000 ms (2.0 MB, 49%), then one update at 14400 ms with no new
  // bytes, so the line reports 12 s without data in place of a rate.
  for (std::int64_t t = 0; t <= 2000; t += 100) stalled.Update(t, t * 1024, 4 * 1024 * 1024);
  stalled.Update(14400, 2000 * 1024, 4 * 1024 * 1024);
  // A meter with no updates; in the receiving phase it still yields the waiting text.
  const ProgressMeter none;

  struct Case {
    TransferPhase phase;
    const ProgressMeter& meter;
    std::int64_t silenceMs;
    const char* line;
  } cases[] = {
      {TransferPhase::kConnecting, none, 0, "Connecting to 127.0.0.1:21080"},
      {TransferPhase::kConnecting, none, 2999, "Connecting to 127.0.0.1:21080"},
      {TransferPhase::kConnecting, none, 4200, "Connecting to 127.0.0.1:21080, no answer for 4 s"},
      {TransferPhase::kWaitingForReply, none, 12000, "Waiting for 127.0.0.1:21080, no answer for 12 s"},
      {TransferPhase::kReceiving, none, 0, "Waiting for 127.0.0.1:21080"},
      {TransferPhase::kReceiving, receiving, 0, "3.2 MB of 12.5 MB (26%), 1.4 MB/s, about 7 s left"},
      {TransferPhase::kReceiving, unknownSize, 0, "1.0 MB, 512 KB/s"},
      {TransferPhase::kReceiving, stalled, 0, "2.0 MB of 4.0 MB (49%), no data for 12 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // silenceMs counts only before data: 2999 ms adds nothing, 4200 ms adds "no answer for 4 s",
    // so whole seconds are rounded down.
    EXPECT_EQ(ProgressLine(c.phase, "127.0.0.1:21080", c.meter, c.silenceMs), c.line);
  }
}

TEST(FetchTexts, OverwriteLineBlanksWhatALongerLineLeft) {
  struct Case {
    const char* text;
    std::size_t previous;
    const char* line;
  } cases[] = {
      {"abc", 0, "\rabc"},
      {"abc", 3, "\rabc"},
      {"abc", 6, "\rabc   "},
      {"abcdef", 2, "\rabcdef"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The text follows a carriage return and is padded with spaces up to the previous length, so
    // "abc" after 6 characters gets 3 spaces; an equal or shorter previous line adds none.
    EXPECT_EQ(OverwriteLine(c.text, c.previous), c.line);
  }
}

}  // namespace
