#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "transfer/progress_meter.h"
#include "transfer/transfer_result.h"
#include "transfer/transfer_ui.h"

// What parvfetch writes: help, version, error lines and the progress line.
namespace parv::tools {

// Exit codes of parvfetch's own that no transfer reason has.
inline constexpr int kExitNoSuchHeader = 1;  // --head: the reply has no such header
inline constexpr int kExitUsage = 2;         // a bad command line
inline constexpr int kExitNoFileName = 23;   // -O: no usable file name in the URL (nothing written)

// Every exit code and what it means, in order of the codes; the reasons that share a code
// are joined by "; ".
struct ExitCodeEntry {
  int code;
  std::string words;
};
std::vector<ExitCodeEntry> ExitCodeTable();
// The table as --help shows it: one line per code.
std::string ExitCodeLines();

// --help: every option, what parvfetch prints and how it exits.
std::string FetchHelpText();
// --version: "parvfetch " + the version it was built as.
std::string FetchVersionText();

// A usage error and the hint at --help, two lines.
std::string UsageErrorText(const std::string& error);
// "parvfetch: (7) connection refused: 127.0.0.1:1": the exit code, then the reason.
std::string FailureLine(int exitCode, const std::string& reason);
// --head found the reply but not the header: "parvfetch: (1) no Last-Modified header in the reply".
std::string NoSuchHeaderLine(const std::string& field);
// -O found no name it may use: "parvfetch: (23) no usable file name in the URL: http://h/".
std::string NoFileNameLine(const std::string& url);
// FailureLine for how a transfer ended.
std::string TransferFailureLine(const transfer::TransferResult& result);

// What a transfer is doing, for one console line, e.g.
//   "Connecting to 127.0.0.1:21080"    "Waiting for 127.0.0.1:21080 (4 s)"
//   "3.2 MB of 12.5 MB (26%), 1.4 MB/s, about 7 s left"    "3.2 MB, No data for 12 s"
// `silenceMs`: how long the connecting or waiting phase has gone without an answer.
std::string ProgressLine(transfer::TransferPhase phase, const std::string& host,
                         const transfer::ProgressMeter& meter, std::int64_t silenceMs);

// Redraws one console line: a carriage return, the text, and blanks over whatever is
// left of a longer line drawn before (`previousLength` characters).
std::string OverwriteLine(const std::string& text, std::size_t previousLength);

}  // namespace parv::tools
