/*
 * Builds every text parvfetch prints. ExitCodeTable maps a sample result for each transfer end to
 * its exit code through transfer::TransferExitCode, adds parvfetch's three own codes, sorts by
 * code and merges entries that share a code. ExitCodeLines formats that table and FetchHelpText
 * appends it, so the exit list in --help follows the transfer client's mapping. The failure lines
 * all go through FailureLine, which puts the exit code in parentheses. ProgressLine and
 * OverwriteLine build the single redrawn console line that ConsoleUi writes to stderr.
 */
#include "fetch_texts.h"

#include <algorithm>
#include <cctype>

#include "transfer/progress_text.h"

#ifndef PARV_VERSION
#error "PARV_VERSION comes from the CMake project version"
#endif

namespace parv::tools {

namespace {

// Only end and code are set; every other field of the result keeps its default.
transfer::TransferResult Reason(transfer::TransferEnd end, int code = 0) {
  transfer::TransferResult result;
  result.end = end;
  result.code = code;
  return result;
}

}  // namespace

std::vector<ExitCodeEntry> ExitCodeTable() {
  using transfer::TransferEnd;
  // Each entry passes its end and sample code to TransferExitCode, and entries whose codes come
  // out equal are joined below.
  struct Source {
    transfer::TransferResult reason;
    const char* words;
  };
  // The transfer's reasons get their numbers from the transfer client itself.
  const Source reasons[] = {
      {Reason(TransferEnd::kInvalidUrl), "not an http://, https:// or ftp:// address"},
      {Reason(TransferEnd::kCertificateRefused), "the server's certificate is not trusted"},
      {Reason(TransferEnd::kTlsFailed), "the TLS handshake failed"},
      {Reason(TransferEnd::kProxyRefused), "the proxy refused the connection"},
      {Reason(TransferEnd::kProxyAuthRequired), "the proxy asks for a login (407)"},
      {Reason(TransferEnd::kHostNotFound), "host not found"},
      {Reason(TransferEnd::kConnectionRefused), "connection refused"},
      {Reason(TransferEnd::kFtpReply, 421), "an FTP reply that ends the transfer"},
      {Reason(TransferEnd::kMalformedReply), "a malformed reply"},
      {Reason(TransferEnd::kCutShort), "cut short after the retries"},
      {Reason(TransferEnd::kHttpStatus, 500), "an HTTP status that ends the transfer"},
      {Reason(TransferEnd::kFileMissing, 404), "no such file (HTTP 404 or 410)"},
      {Reason(TransferEnd::kWriteFailed), "write failed"},
      {Reason(TransferEnd::kDiskFull), "not enough disk space"},
      {Reason(TransferEnd::kTimedOut), "timed out (no data for the idle limit)"},
      {Reason(TransferEnd::kRangeMismatch), "the server did not continue at the asked position"},
      {Reason(TransferEnd::kCancelled), "cancelled"},
      {Reason(TransferEnd::kRedirectLimit), "a redirect not followed"},
      {Reason(TransferEnd::kNoReply), "no reply from the server"},
      {Reason(TransferEnd::kFtpReply, 530), "FTP login refused (530)"},
      {Reason(TransferEnd::kFileMissing, 550), "no such file (FTP 550)"},
      {Reason(TransferEnd::kWebPage), "a web page instead of the file"},
      {Reason(TransferEnd::kBusy), "a transfer already runs"},
      {Reason(TransferEnd::kNone), "ended without a reason"},
  };
  std::vector<ExitCodeEntry> entries;
  for (const Source& source : reasons)
    entries.push_back({transfer::TransferExitCode(source.reason), source.words});
  // Added after the reasons, so if one of these codes equals a reason's code, its words follow the
  // reason's words in the joined text.
  entries.push_back({kExitNoSuchHeader, "--head: the reply has no such header"});
  entries.push_back({kExitUsage, "a bad command line"});
  entries.push_back({kExitNoFileName, "-O: no usable file name in the URL"});
  // A stable sort keeps array order among equal codes, which fixes the order of the joined words.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ExitCodeEntry& a, const ExitCodeEntry& b) { return a.code < b.code; });
  std::vector<ExitCodeEntry> table;
  for (const ExitCodeEntry& entry : entries) {
    // Works only because equal codes are now adjacent; two entries with code 9, "a" and "b",
    // become one entry "a; b".
    if (!table.empty() && table.back().code == entry.code) {
      table.back().words += "; " + entry.words;
    } else {
      table.push_back(entry);
    }
  }
  return table;
}

std::string ExitCodeLines() {
  std::string lines;
  for (const ExitCodeEntry& entry : ExitCodeTable()) {
    const std::string number = std::to_string(entry.code);
    // Right-aligns the code in five columns: code 7 gives "    7  words"; a code of five or more
    // digits gets no padding.
    lines += std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') + number + "  " + entry.words + "\n";
  }
  return lines;
}

std::string FetchHelpText() {
  // The exit table at the end is computed on each call from the live mapping.
  return "Usage: parvfetch [options] URL FILE\n"
         "       parvfetch [options] -O URL\n"
         "       parvfetch [options] --head FIELD URL\n"
         "       parvfetch [options] --post TEXT URL FILE\n"
         "\n"
         "Fetches an http://, https:// or ftp:// address into FILE with the launcher's transfer\n"
         "client: HTTP/1.0 (inside TLS for https) or passive FTP, continuing a partial FILE,\n"
         "following body redirects and retrying a transfer that ended short. http:// and\n"
         "https:// go through the user's proxy (Internet settings) unless told otherwise.\n"
         "\n"
         "Options:\n"
         "  -O, --remote-name   name FILE after the last part of the URL's path, in the\n"
         "                      current folder; names the launcher would refuse are refused\n"
         "  --no-resume         start over: delete an existing FILE first\n"
         "  --silent-resume     continue an existing FILE without asking\n"
         "  --force-resume N    continue at byte position N (1 = the first byte) without asking\n"
         "  --answer yes|no     answer the resume question (without it, it is asked here)\n"
         "  --idle-ms N         give up after N ms without data, 1 to 3600000 (default:\n"
         "                      20000 for .txt and .shtml addresses, 60000 otherwise)\n"
         "  --head FIELD        send a HEAD request and print the value of the header FIELD\n"
         "  --post TEXT         post TEXT and save the reply's body in FILE (\"\" discards it)\n"
         "  --proxy HOST:PORT   use this HTTP proxy instead of the user's\n"
         "  --noproxy           use no proxy at all\n"
         "  -s, --silent        no progress line (it is shown only when stderr is a console,\n"
         "                      and never for --head)\n"
         "  -h, --help          show this help and exit\n"
         "  -V, --version       show the version and exit\n"
         "  --                  the arguments after it are URL and FILE, even with a leading -\n"
         "\n"
         "A complete transfer exits with 0 and prints nothing (--head prints the value).\n"
         "A failure prints one line on stderr, \"parvfetch: (N) reason\", and exits with N:\n" +
         ExitCodeLines();
}

std::string FetchVersionText() {
  // PARV_VERSION is a build definition; the #error above stops compilation when it is missing.
  return std::string("parvfetch ") + PARV_VERSION + "\n";
}

std::string UsageErrorText(const std::string& error) {
  // Goes to stderr with exit code kExitUsage in main.
  return "parvfetch: " + error + "\nparvfetch: try 'parvfetch --help' for more information\n";
}

std::string FailureLine(int exitCode, const std::string& reason) {
  return "parvfetch: (" + std::to_string(exitCode) + ") " + reason + "\n";
}

std::string NoSuchHeaderLine(const std::string& field) {
  // The field is printed as the user spelled it.
  return FailureLine(kExitNoSuchHeader, "no " + field + " header in the reply");
}

std::string NoFileNameLine(const std::string& url) {
  return FailureLine(kExitNoFileName, "no usable file name in the URL: " + url);
}

std::string TransferFailureLine(const transfer::TransferResult& result) {
  // Both the code and the words come from the transfer module, so the line agrees with the help
  // table.
  return FailureLine(transfer::TransferExitCode(result), transfer::DescribeTransferResult(result));
}

std::string ProgressLine(transfer::TransferPhase phase, const std::string& host,
                         const transfer::ProgressMeter& meter, std::int64_t silenceMs) {
  using transfer::TransferPhase;
  // Before the first bytes arrive, and in any phase other than receiving, the host is shown
  // instead; every phase except kConnecting reads "Waiting for".
  if (phase != TransferPhase::kReceiving || !meter.Started()) {
    std::string line = (phase == TransferPhase::kConnecting ? "Connecting to " : "Waiting for ") + host;
    // The silence is shown only from kSilenceShownMs on, in whole seconds: 12500 ms passes 12 to
    // DurationText.
    if (silenceMs >= transfer::ProgressMeter::kSilenceShownMs)
      line += ", no answer for " + transfer::DurationText(silenceMs / 1000);
    return line;
  }
  std::string line = meter.AmountText();
  // The percentage appears only when the total is known, that is greater than 0.
  if (meter.Total() > 0) line += " (" + transfer::PercentCaption(meter.Done(), meter.Total()) + ")";
  std::string detail = meter.DetailText();
  if (!detail.empty()) {
    // The detail follows a comma, so its first letter is lowered: "No data for 12 s" becomes "no
    // data for 12 s".
    detail[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(detail[0])));
    line += ", " + detail;
  }
  return line;
}

std::string OverwriteLine(const std::string& text, std::size_t previousLength) {
  std::string line = "\r" + text;
  // Blanks cover the tail of a longer earlier line: 30 characters before and 22 now add 8 spaces;
  // a line as long or longer gets none.
  if (previousLength > text.size()) line.append(previousLength - text.size(), ' ');
  return line;
}

}  // namespace parv::tools
