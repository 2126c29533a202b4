/*
 * Checks the fetch tool's command-line parser and the file name it derives from a URL.
 * ParseFetchCommand turns a list of words into a FetchCommand whose action is run, help, version
 * or a usage error, with FetchOptions filled in for a run. Words splits a test line into those
 * words, and Describe flattens the options into one text, so each table row compares a single
 * string.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "fetch_options.h"

namespace {

using parv::tools::FetchCommand;
using parv::tools::FetchOptions;
using parv::tools::ParseFetchCommand;
using parv::tools::RemoteFileName;
using Action = FetchCommand::Action;
using Mode = FetchOptions::Mode;

// The words of a line; '' stands for an empty argument.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  // A word '' becomes an empty argument, which stream extraction could not produce otherwise.
  for (std::string w; in >> w;) words.push_back(w == "''" ? "" : w);
  return words;
}

// A short picture of what the command line asked for, to compare in tables.
std::string Describe(const FetchOptions& o) {
  // Only the fields a case sets are appended. A forceResume of -1, an idleMs of 0, an empty answer
  // and an empty proxy all mean not given.
  std::string text = o.mode == Mode::kGet    ? "get"
                     : o.mode == Mode::kHead ? "head " + o.field
                                             : "post " + o.postText;
  text += " url=" + o.url + " file=" + o.file;
  if (!o.allowResume) text += " no-resume";
  if (o.forceResume != -1) text += " force=" + std::to_string(o.forceResume);
  if (o.silentResume) text += " silent-resume";
  if (o.answer) text += *o.answer ? " answer=yes" : " answer=no";
  if (o.idleMs != 0) text += " idle=" + std::to_string(o.idleMs);
  if (o.remoteName) text += " -O";
  if (o.silent) text += " silent";
  if (!o.proxy.empty()) text += " proxy=" + o.proxy;
  if (o.noProxy) text += " noproxy";
  return text;
}

// Options may come before, between or after the URL and FILE, and when --head is repeated the last
// value wins. '--' ends the options, so later words starting with a dash are taken as the URL and
// FILE, and a lone '-' is a FILE. With -O or --head no FILE is taken, and --post accepts an empty
// one.
TEST(ParseFetchCommand, ReadsEachOption) {
  struct Case {
    const char* line;
    const char* expected;
  } cases[] = {
      {"http://h/a.exe a.exe", "get url=http://h/a.exe file=a.exe"},
      {"--no-resume http://h/a a", "get url=http://h/a file=a no-resume"},
      {"http://h/a a --force-resume 1001", "get url=http://h/a file=a force=1001"},
      {"--silent-resume --answer no http://h/a a", "get url=http://h/a file=a silent-resume answer=no"},
      {"--answer yes http://h/a a", "get url=http://h/a file=a answer=yes"},
      {"--idle-ms 3600000 http://h/a a", "get url=http://h/a file=a idle=3600000"},
      {"--idle-ms 1 http://h/a a", "get url=http://h/a file=a idle=1"},
      {"-O http://h/dir/a.exe", "get url=http://h/dir/a.exe file= -O"},
      {"--remote-name http://h/a.exe", "get url=http://h/a.exe file= -O"},
      {"-s http://h/a a", "get url=http://h/a file=a silent"},
      {"http://h/a --silent a", "get url=http://h/a file=a silent"},
      {"--head Last-Modified http://h/a", "head Last-Modified url=http://h/a file="},
      {"--idle-ms 500 --head Content-Length http://h/a", "head Content-Length url=http://h/a file= idle=500"},
      {"--post name=x http://h/form reply.txt", "post name=x url=http://h/form file=reply.txt"},
      {"--post a=b -O http://h/form.cgi", "post a=b url=http://h/form.cgi file= -O"},
      {"--head A --head B http://h/a", "head B url=http://h/a file="},
      {"-- -odd-url -odd-file", "get url=-odd-url file=-odd-file"},
      {"http://h/a - ", "get url=http://h/a file=-"},
      {"--proxy 127.0.0.1:3128 https://h/a a", "get url=https://h/a file=a proxy=127.0.0.1:3128"},
      {"--noproxy https://h/a a", "get url=https://h/a file=a noproxy"},
      {"--post x http://h/form ''", "post x url=http://h/form file="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const FetchCommand command = ParseFetchCommand(Words(c.line));
    ASSERT_EQ(command.action, Action::kRun) << command.error;
    EXPECT_EQ(Describe(command.options), c.expected);
  }
}

// Short options cannot be combined, as -sO shows. --idle-ms must be from 1 to 3,600,000 and
// --force-resume at least 1, and the rejected word is quoted as given. Of --head and --post, the
// error names whichever comes second. With '--bad --help', the unknown option is reported instead
// of showing help.
TEST(ParseFetchCommand, ABadCommandLineNamesWhatIsWrong) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"--frobnicate http://h/a a", "option --frobnicate: is unknown"},
      {"-x http://h/a a", "option -x: is unknown"},
      {"-sO http://h/a", "option -sO: is unknown"},
      {"--idle-ms", "option --idle-ms: needs a value"},
      {"http://h/a a --answer", "option --answer: needs a value"},
      {"--idle-ms 0 http://h/a a",
       "option --idle-ms: expects a number of milliseconds from 1 to 3600000, not '0'"},
      {"--idle-ms 3600001 http://h/a a",
       "option --idle-ms: expects a number of milliseconds from 1 to 3600000, not '3600001'"},
      {"--idle-ms 5s http://h/a a",
       "option --idle-ms: expects a number of milliseconds from 1 to 3600000, not '5s'"},
      {"--force-resume 0 http://h/a a",
       "option --force-resume: expects a byte position of 1 or more, not '0'"},
      {"--force-resume -5 http://h/a a",
       "option --force-resume: expects a byte position of 1 or more, not '-5'"},
      {"--answer maybe http://h/a a", "option --answer: expects yes or no, not 'maybe'"},
      {"--head A --post x http://h/a a", "option --post: cannot be used with --head"},
      {"--post x --head A http://h/a", "option --head: cannot be used with --post"},
      {"", "no URL given"},
      {"http://h/a", "no FILE given (or -O to name it after the URL)"},
      {"http://h/a a extra", "unexpected argument 'extra'"},
      {"-O http://h/a a", "unexpected argument 'a'"},
      {"--head Date http://h/a a", "unexpected argument 'a'"},
      {"-O --head Date http://h/a", "option -O: --head writes no file"},
      {"http://h/a ''", "FILE is empty (or -O to name it after the URL)"},
      {"--bad --help", "option --bad: is unknown"},
      {"--proxy proxy.lan https://h/a a", "option --proxy: expects HOST:PORT, not 'proxy.lan'"},
      {"--proxy", "option --proxy: needs a value"},
      {"--proxy p:1 --noproxy https://h/a a", "option --noproxy: cannot be used with --proxy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const FetchCommand command = ParseFetchCommand(Words(c.line));
    EXPECT_EQ(command.action, Action::kUsageError);
    EXPECT_EQ(command.error, c.error);
  }
}

// Help is shown even after a URL and FILE, and --help after --version still gives help.
TEST(ParseFetchCommand, HelpAndVersionNeedNoUrl) {
  struct Case {
    const char* line;
    Action action;
  } cases[] = {
      {"--help", Action::kHelp},       {"-h", Action::kHelp},    {"http://h/a a -h", Action::kHelp},
      {"--version", Action::kVersion}, {"-V", Action::kVersion}, {"--version --help", Action::kHelp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParseFetchCommand(Words(c.line)).action, c.action);
  }
}

// The last path segment after the host becomes .\name. The port, user info, query and fragment are
// dropped, %20 turns into a space, and %5C stays as written. A name is refused for an empty last
// segment, no scheme, no path, any '..', a colon, a backslash, a tab, or any of < > | * and the
// double quote.
TEST(RemoteFileName, TakesTheLastPathSegmentLikeTheDownloadService) {
  struct Case {
    const char* url;
    const char* file;  // "" = refused
  } cases[] = {
      {"http://h/dir/Install-Hearts.exe", ".\\Install-Hearts.exe"},
      {"http://h:8080/a.zip", ".\\a.zip"},
      {"ftp://user:pw@h/pub/file.bin", ".\\file.bin"},
      {"http://h/get.cgi?file=x.exe", ".\\get.cgi"},
      {"http://h/page.html#top", ".\\page.html"},
      {"http://h/My%20Game.exe", ".\\My Game.exe"},
      {"http://h/dir/", ""},
      {"http://h/", ""},
      {"http://h", ""},
      {"http://h?x=/a.exe", ""},
      {"no-scheme/a.exe", ""},
      {"http://h/..", ""},
      {"http://h/a..b", ""},
      {"http://h/c:evil", ""},
      {"http://h/a%5Cb", ".\\a%5Cb"},
      {"http://h/a\\b", ""},
      {"http://h/x<y>.exe", ""},
      {"http://h/x|y", ""},
      {"http://h/x*", ""},
      {"http://h/a\"b", ""},
      {"http://h/tab\there", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const auto file = RemoteFileName(c.url);
    // An empty expected name stands for no result, so value_or("") checks both kinds of result
    // with one comparison.
    EXPECT_EQ(file.value_or(""), c.file);
  }
}

}  // namespace
