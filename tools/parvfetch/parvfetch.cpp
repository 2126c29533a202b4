// parvfetch: runs the launcher's transfer object from the command line. Exit 0 when
// the result is true (for --head: a non-empty value), 1 otherwise, 2 for bad usage.
// One summary line goes to stdout.
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "fetch_options.h"
#include "transfer/download.h"
#include "transfer/positioned_file.h"

namespace {

using parv::tools::FetchOptions;

// Answers the resume question from the command line or the console; shows no progress.
class ConsoleUi final : public parv::transfer::TransferUi {
 public:
  explicit ConsoleUi(std::optional<bool> answer) : answer_(answer) {}
  bool AskResume(const std::string& question) override {
    asked_ = true;
    if (answer_) return *answer_;
    std::cerr << question << " [y/n] " << std::flush;
    std::string line;
    std::getline(std::cin, line);
    return !line.empty() && (line[0] == 'y' || line[0] == 'Y');
  }
  void ShowInvalidUrl(const std::string& message) override { std::cerr << message << "\n"; }
  bool ProgressVisible() override { return false; }
  std::int64_t ProgressCounter() override { return 0; }
  void SetProgressCounter(std::int64_t) override {}
  void SetProgressCaption(const std::string&) override {}
  bool Asked() const { return asked_; }

 private:
  std::optional<bool> answer_;
  bool asked_ = false;
};

int Usage() {
  std::cerr << "usage: parvfetch [--no-resume] [--force-resume N] [--silent-resume] [--answer yes|no]"
               " [--idle-ms N] URL FILE\n"
               "       parvfetch [--idle-ms N] --head FIELD URL\n"
               "       parvfetch [--idle-ms N] --post TEXT URL FILE\n";
  std::cout << "usage error\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parv::tools::ParseFetchOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) return Usage();
  ConsoleUi ui(options->answer);
  parv::transfer::clsDownload download(ui);
  download.SetIdleLimitMs(options->idleMs);

  switch (options->mode) {
    case FetchOptions::Mode::kHead: {
      const std::string value = download.GetHTTPHeader(options->url, options->field, true);
      std::cout << "header " << options->field << ": " << value << "\n";
      return value.empty() ? 1 : 0;
    }
    case FetchOptions::Mode::kPost: {
      download.PostFile(options->file, options->url, options->postText);
      const auto length = parv::transfer::FileLength(options->file);
      std::cout << "post tag=" << download.TCPDownloadTag() << " bytes=" << (length ? *length : -1) << "\n";
      return length && download.TCPDownloadTag() != "Error" ? 0 : 1;
    }
    case FetchOptions::Mode::kGet:
      break;
  }
  std::string file = options->file;
  const bool ok = download.GetFileFull(file, options->url, options->allowResume, options->forceResume,
                                       options->silentResume);
  const auto length = parv::transfer::FileLength(file);
  std::cout << (ok ? "complete" : "failed") << " bytes=" << (length ? *length : -1)
            << " asked=" << (ui.Asked() ? "yes" : "no") << " tag=" << download.TCPDownloadTag() << "\n";
  return ok ? 0 : 1;
}
