// parvfetch: runs the launcher's transfer object from the command line. A complete
// transfer exits 0 quietly (--head prints the header's value); a failure prints its
// reason on stderr, "parvfetch: (N) reason", and exits N. `parvfetch --help` says more.
#include <cstdio>
#include <string>
#include <vector>

#include "config/block_config.h"
#include "console_ui_win32.h"
#include "fetch_options.h"
#include "fetch_texts.h"
#include "transfer/download.h"
#include "transfer/user_proxy.h"

namespace {

using parv::tools::FetchCommand;
using parv::tools::FetchOptions;
using parv::transfer::TransferResult;

int Print(std::FILE* stream, const std::string& text, int exitCode) {
  std::fputs(text.c_str(), stream);
  std::fflush(stream);
  return exitCode;
}

// The exit code of an ended transfer, with its failure line on stderr. `done` is what the
// operation itself returned: a transfer it calls a failure is never reported as complete.
int Outcome(bool done, TransferResult result) {
  if (done) return 0;
  if (result.Succeeded()) result.end = parv::transfer::TransferEnd::kNone;
  return Print(stderr, parv::tools::TransferFailureLine(result), parv::transfer::TransferExitCode(result));
}

int Run(const FetchOptions& options) {
  // A HEAD request has no body to measure: its value is the whole output.
  const bool showProgress =
      !options.silent && options.mode != FetchOptions::Mode::kHead && parv::tools::StderrIsConsole();
  parv::tools::ConsoleUi ui(options.answer, showProgress);
  // Requests to the vendor file's download host carry the agent text, as the launcher's do.
  const parv::transfer::MakerHost maker{parv::config::ReadVendorSettings().downloadHost,
                                        parv::transfer::GetUserAgentText()};
  parv::transfer::clsDownload download(ui, maker);
  download.SetIdleLimitMs(options.idleMs);
  parv::transfer::ProxyConfig proxy = options.proxy.empty()
                                          ? parv::transfer::UserProxyConfig()
                                          : parv::transfer::ProxyConfig{false, options.proxy, ""};
  proxy.direct = options.noProxy;
  download.SetProxy(proxy);

  switch (options.mode) {
    case FetchOptions::Mode::kHead: {
      const std::string value = download.GetHTTPHeader(options.url, options.field, true);
      ui.Finish();
      const TransferResult& result = download.LastResult();
      if (!result.Succeeded()) return Outcome(false, result);
      if (value.empty()) {
        return Print(stderr, parv::tools::NoSuchHeaderLine(options.field), parv::tools::kExitNoSuchHeader);
      }
      return Print(stdout, value + "\n", 0);
    }
    case FetchOptions::Mode::kPost: {
      download.PostFile(options.file, options.url, options.postText);
      ui.Finish();
      return Outcome(download.LastResult().Succeeded(), download.LastResult());
    }
    case FetchOptions::Mode::kGet:
      break;
  }
  std::string file = options.file;
  const bool complete =
      download.GetFileFull(file, options.url, options.allowResume, options.forceResume, options.silentResume);
  ui.Finish();
  return Outcome(complete, download.LastResult());
}

}  // namespace

int main(int argc, char** argv) {
  FetchCommand command = parv::tools::ParseFetchCommand(std::vector<std::string>(argv + 1, argv + argc));
  switch (command.action) {
    case FetchCommand::Action::kHelp:
      return Print(stdout, parv::tools::FetchHelpText(), 0);
    case FetchCommand::Action::kVersion:
      return Print(stdout, parv::tools::FetchVersionText(), 0);
    case FetchCommand::Action::kUsageError:
      return Print(stderr, parv::tools::UsageErrorText(command.error), parv::tools::kExitUsage);
    case FetchCommand::Action::kRun:
      break;
  }
  FetchOptions& options = command.options;
  if (options.remoteName) {
    const auto name = parv::tools::RemoteFileName(options.url);
    if (!name) {
      return Print(stderr, parv::tools::NoFileNameLine(options.url), parv::tools::kExitNoFileName);
    }
    options.file = *name;
  }
  return Run(options);
}
