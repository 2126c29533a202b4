#include "fetch_texts.h"

#include <cctype>

#include "transfer/progress_text.h"

#ifndef PARV_VERSION
#error "PARV_VERSION comes from the CMake project version"
#endif

namespace parv::tools {

std::string FetchHelpText() {
  return "Usage: parvfetch [options] URL FILE\n"
         "       parvfetch [options] -O URL\n"
         "       parvfetch [options] --head FIELD URL\n"
         "       parvfetch [options] --post TEXT URL FILE\n"
         "\n"
         "Fetches an http:// or ftp:// address into FILE with the launcher's transfer client:\n"
         "HTTP/1.0 or passive FTP, continuing a partial FILE, following body redirects and\n"
         "retrying a transfer that ended short.\n"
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
         "  --post TEXT         post TEXT and save the reply's body in FILE\n"
         "  -s, --silent        no progress line (it is shown only when stderr is a console)\n"
         "  -h, --help          show this help and exit\n"
         "  -V, --version       show the version and exit\n"
         "  --                  the arguments after it are URL and FILE, even with a leading -\n"
         "\n"
         "A failure prints one line on stderr, \"parvfetch: (N) reason\", and exits with N:\n"
         "6 host not found, 7 connection refused, 18 cut short after retries, 22 HTTP error\n"
         "status, 23 write failed, 28 timed out, 47 redirect not followed, ... (the README\n"
         "lists them all). 0 means complete, 2 a bad command line.\n";
}

std::string FetchVersionText() {
  return std::string("parvfetch ") + PARV_VERSION + "\n";
}

std::string UsageErrorText(const std::string& error) {
  return "parvfetch: " + error + "\nparvfetch: try 'parvfetch --help' for more information\n";
}

std::string FailureLine(int exitCode, const std::string& reason) {
  return "parvfetch: (" + std::to_string(exitCode) + ") " + reason + "\n";
}

std::string TransferFailureLine(const transfer::TransferResult& result) {
  return FailureLine(transfer::TransferExitCode(result), transfer::DescribeTransferResult(result));
}

std::string ProgressLine(transfer::TransferPhase phase, const std::string& host,
                         const transfer::ProgressMeter& meter, std::int64_t silenceMs) {
  using transfer::TransferPhase;
  if (phase != TransferPhase::kReceiving || !meter.Started()) {
    std::string line = (phase == TransferPhase::kConnecting ? "Connecting to " : "Waiting for ") + host;
    if (silenceMs >= transfer::ProgressMeter::kSilenceShownMs)
      line += ", no answer for " + transfer::DurationText(silenceMs / 1000);
    return line;
  }
  std::string line = meter.AmountText();
  if (meter.Total() > 0) line += " (" + transfer::PercentCaption(meter.Done(), meter.Total()) + ")";
  std::string detail = meter.DetailText();
  if (!detail.empty()) {
    detail[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(detail[0])));
    line += ", " + detail;
  }
  return line;
}

std::string OverwriteLine(const std::string& text, std::size_t previousLength) {
  std::string line = "\r" + text;
  if (previousLength > text.size()) line.append(previousLength - text.size(), ' ');
  return line;
}

}  // namespace parv::tools
