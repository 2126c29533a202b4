/*
 * Turns parvfetch's argument list into a FetchCommand, and derives the file name that -O writes.
 * ParseFetchCommand hands the arguments to a CommandReader, which walks them once and sorts each
 * into a positional argument, the "--" marker or an option. An option fills FetchOptions and may
 * consume the following argument through Value or Number. The first recorded error stops the walk.
 * Read then picks the action, and TakePositional sets url and file only when the positional counts
 * fit. RemoteFileName stands apart: it cuts the path out of a URL and lets
 * downloads::LocalPathFromURL decide the name.
 */
#include "fetch_options.h"

#include "downloads/download_rules.h"
#include "transfer/bounded_number.h"
#include "transfer/proxy_settings.h"

namespace parv::tools {

namespace {

// One hour in milliseconds, the top of --idle-ms's range; it fits in 32 bits, so the cast to
// uint32_t below cannot wrap.
constexpr std::int64_t kMaxIdleMs = 3600000;

// Reads the command line left to right; the first fault ends the reading.
class CommandReader {
 public:
  explicit CommandReader(const std::vector<std::string>& args) : args_(args) {}

  FetchCommand Read() {
    // next_ is advanced both here and by Value, so an option's value is never seen again as an
    // argument; a non-empty error_ ends the walk.
    for (next_ = 0; next_ < args_.size() && error_.empty();) {
      const std::string& arg = args_[next_++];
      // An empty argument and a lone "-" count as positional, and so does everything after "--";
      // for example "-- -x" makes "-x" positional.
      if (optionsEnded_ || arg.empty() || arg[0] != '-' || arg == "-") {
        positional_.push_back(arg);
      } else if (arg == "--") {
        optionsEnded_ = true;
      } else {
        ReadOption(arg);
      }
    }
    FetchCommand command;
    // The order is error, help, version, then the positional check: "-h --bogus" is a usage error,
    // while "-h" with no URL is help, because TakePositional never runs for it.
    if (!error_.empty()) {
      command.action = FetchCommand::Action::kUsageError;
      command.error = error_;
    } else if (help_) {
      command.action = FetchCommand::Action::kHelp;
    } else if (version_) {
      command.action = FetchCommand::Action::kVersion;
    } else if (const std::string fault = TakePositional(); !fault.empty()) {
      command.action = FetchCommand::Action::kUsageError;
      command.error = fault;
    }
    // The options are copied for every action; url and file hold values only when TakePositional
    // succeeded.
    command.options = options_;
    return command;
  }

 private:
  void ReadOption(const std::string& name) {
    using Mode = FetchOptions::Mode;
    if (name == "-h" || name == "--help") {
      help_ = true;
    } else if (name == "-V" || name == "--version") {
      version_ = true;
    } else if (name == "-s" || name == "--silent") {
      options_.silent = true;
    } else if (name == "-O" || name == "--remote-name") {
      options_.remoteName = true;
    } else if (name == "--no-resume") {
      options_.allowResume = false;
    } else if (name == "--silent-resume") {
      options_.silentResume = true;
    } else if (name == "--force-resume") {
      // Number records its own error, so a failed value leaves forceResume untouched.
      if (const auto n = Number(name, 1, INT64_MAX, "a byte position of 1 or more"))
        options_.forceResume = *n;
    } else if (name == "--idle-ms") {
      const auto n = Number(name, 1, kMaxIdleMs, "a number of milliseconds from 1 to 3600000");
      if (n) options_.idleMs = static_cast<std::uint32_t>(*n);
    } else if (name == "--answer") {
      if (const auto v = Value(name)) {
        if (*v == "yes" || *v == "no") {
          // A repeated --answer is allowed, and the last one wins.
          options_.answer = *v == "yes";
        } else {
          error_ = "option --answer: expects yes or no, not '" + *v + "'";
        }
      }
    } else if (name == "--proxy") {
      if (const auto v = Value(name)) {
        if (transfer::ParseProxyServer(*v)) {
          options_.proxy = *v;
        } else {
          error_ = "option --proxy: expects HOST:PORT, not '" + *v + "'";
        }
      }
    } else if (name == "--noproxy") {
      options_.noProxy = true;
    } else if (name == "--head") {
      // The value is consumed before SetMode is checked; a mode conflict records the error, which
      // ends the walk.
      if (const auto v = Value(name); v && SetMode(name, Mode::kHead)) options_.field = *v;
    } else if (name == "--post") {
      if (const auto v = Value(name); v && SetMode(name, Mode::kPost)) options_.postText = *v;
    } else {
      error_ = "option " + name + ": is unknown";
    }
  }

  // The argument after an option that takes one.
  std::optional<std::string> Value(const std::string& name) {
    // An option that ends the arguments, such as a trailing "--proxy".
    if (next_ >= args_.size()) {
      error_ = "option " + name + ": needs a value";
      return std::nullopt;
    }
    return args_[next_++];
  }

  std::optional<std::int64_t> Number(const std::string& name, std::int64_t low, std::int64_t high,
                                     const std::string& wanted) {
    const auto text = Value(name);
    if (!text) return std::nullopt;
    const auto n = transfer::ParseDecimal(*text);
    // Text that does not parse and a number out of range give the same message; "--idle-ms 0" gets
    // "expects a number of milliseconds from 1 to 3600000, not '0'".
    if (!n || *n < low || *n > high) {
      error_ = "option " + name + ": expects " + wanted + ", not '" + *text + "'";
      return std::nullopt;
    }
    return n;
  }

  bool SetMode(const std::string& name, FetchOptions::Mode mode) {
    // Repeating the same mode is allowed: "--head A --head B" keeps field B, but "--head A --post
    // T" fails and names --head.
    if (modeOption_.empty() || options_.mode == mode) {
      options_.mode = mode;
      modeOption_ = name;
      return true;
    }
    error_ = "option " + name + ": cannot be used with " + modeOption_;
    return false;
  }

  // URL and FILE from the arguments that are not options; an error text when they do not fit.
  std::string TakePositional() {
    // The conflicts are checked before the counts, and the first text found is returned.
    const bool head = options_.mode == FetchOptions::Mode::kHead;
    if (head && options_.remoteName) return "option -O: --head writes no file";
    if (options_.noProxy && !options_.proxy.empty()) return "option --noproxy: cannot be used with --proxy";
    // URL alone for --head or -O, URL and FILE otherwise; "--post T -O URL" wants one.
    const std::size_t wanted = head || options_.remoteName ? 1 : 2;
    if (positional_.empty()) return "no URL given";
    if (positional_.size() < wanted) return "no FILE given (or -O to name it after the URL)";
    // Names the first extra argument: with one wanted, "URL a b" reports 'a'.
    if (positional_.size() > wanted) return "unexpected argument '" + positional_[wanted] + "'";
    // An empty FILE discards a post's reply; a download needs somewhere to go.
    if (wanted == 2 && positional_[1].empty() && options_.mode == FetchOptions::Mode::kGet)
      return "FILE is empty (or -O to name it after the URL)";
    options_.url = positional_[0];
    // With one wanted, file stays empty; main fills it from RemoteFileName for -O.
    if (wanted == 2) options_.file = positional_[1];
    return "";
  }

  // A reference: the argument vector must outlive the reader, which ParseFetchCommand uses within
  // one expression.
  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  FetchOptions options_;
  std::vector<std::string> positional_;
  std::string error_;
  std::string modeOption_;  // the option that chose --head or --post
  bool optionsEnded_ = false;
  bool help_ = false;
  bool version_ = false;
};

}  // namespace

FetchCommand ParseFetchCommand(const std::vector<std::string>& args) {
  return CommandReader(args).Read();
}

std::optional<std::string> RemoteFileName(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::nullopt;
  std::string_view rest = url.substr(scheme + 3);
  // The host part ends at the path, the query or the fragment, whichever comes first.
  const std::size_t pathStart = rest.find_first_of("/?#");
  if (pathStart == std::string_view::npos || rest[pathStart] != '/') return std::nullopt;
  std::string_view path = rest.substr(pathStart);
  path = path.substr(0, path.find_first_of("?#"));
  std::string local = downloads::LocalPathFromURL(".", path);
  if (local.empty()) return std::nullopt;
  return local;
}

}  // namespace parv::tools
