// parvfetch.exe as an operator runs it, against nginx, vsftpd and the fault server that
// scripts/test starts: the exit code, the stdout and stderr texts and the file left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "../loopback_peers.h"
#include "../payload.h"
#include "../whole_file.h"
#include "fetch_process.h"

namespace parvfetch_test {
namespace {

using parv::test::Payload;

// Built once on first use and shared by SetUp and the cases, so the server copies and the expected
// bytes are the same 26000 bytes.
const std::string& Small() {
  static const std::string small = Payload(26000, 11);
  return small;
}

// The names in folder, sorted, one per line.
std::string Listing(const std::string& folder) {
  std::string names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  // An unreadable or missing folder lists as "", the same as an empty one.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names += name + "\n";
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// One run: the arguments ({http}, {fault}, {ftp} stand for the servers' base URLs, {ftphost}
// for vsftpd's host:port and {file} for the target in the run's own folder) and what it must
// end with.
struct Case {
  std::string name;
  std::vector<std::string> args;
  int exitCode;
  // When errIsPrefix is set, only the start is compared, and stderr must still be a single line
  // ending in LF.
  std::string err;  // stderr, whole (or its start, after Prefix())
  bool errIsPrefix = false;
  std::string out{};  // stdout, whole
  // The one file the run's folder holds afterwards; none by default.
  std::string fileName{};
  std::string fileBytes{};
  // Set by FileOfSize: only the length is checked, for partial files whose bytes the fault server
  // decides.
  bool sizeOnly = false;

  Case& Prefix() {
    errIsPrefix = true;
    return *this;
  }
  Case& Out(std::string text) {
    out = std::move(text);
    return *this;
  }
  Case& File(std::string bytes, std::string named = "target.bin") {
    fileName = std::move(named);
    fileBytes = std::move(bytes);
    return *this;
  }
  Case& FileOfSize(std::size_t size) {
    sizeOnly = true;
    // The zero bytes only carry the expected length; Check skips comparing them because sizeOnly
    // is set.
    return File(std::string(size, '\0'));
  }
};

class Parvfetch : public testing::Test {
 protected:
  void SetUp() override {
    // Without these variables no server files are written.
    if (parv::test::PeersMissing(
            {"PARV_HTTP_PORT", "PARV_WWW_ROOT", "PARV_FTP_PORT", "PARV_FTP_ROOT", "PARV_FAULT_PORT"})) {
      return;
    }
    WriteWholeFile(WinPath(Env("PARV_WWW_ROOT")) + "\\pf-small.bin", Small());
    // The 777-byte prefix under a name with spaces backs the "%20 is a space" case of
    // RemoteNameTakesTheLastPathSegment.
    WriteWholeFile(WinPath(Env("PARV_WWW_ROOT")) + "\\pf two words.bin", Small().substr(0, 777));
    WriteWholeFile(WinPath(Env("PARV_FTP_ROOT")) + "\\pf-small.bin", Small());
  }

  std::string Expand(std::string arg, const std::string& folder) const {
    const std::pair<const char*, std::string> names[] = {
        {"{http}", "http://127.0.0.1:" + Env("PARV_HTTP_PORT")},
        {"{fault}", "http://127.0.0.1:" + Env("PARV_FAULT_PORT")},
        {"{ftp}", "ftp://127.0.0.1:" + Env("PARV_FTP_PORT")},
        {"{ftphost}", "127.0.0.1:" + Env("PARV_FTP_PORT")},
        {"{file}", folder + "\\target.bin"},
    };
    for (const auto& [from, to] : names) {
      // The search resumes after the inserted text, so a replacement that contains its own
      // placeholder cannot loop.
      for (std::size_t at = arg.find(from); at != std::string::npos; at = arg.find(from, at + to.size()))
        arg.replace(at, std::string(from).size(), to);
    }
    return arg;
  }

  // A fresh, empty folder for each run, beside the test program.
  std::string FreshFolder(const std::string& name) const {
    // The leaf is the test name, a dot and the case name, with spaces and commas turned into
    // underscores: "version, short" in HelpAndVersionGoToStdout gives
    // "HelpAndVersionGoToStdout.version__short".
    std::string leaf = testing::UnitTest::GetInstance()->current_test_info()->name() + ("." + name);
    for (char& c : leaf) {
      if (c == ' ' || c == ',') c = '_';
    }
    const std::filesystem::path folder = std::filesystem::absolute("parvfetch-tmp") / leaf;
    std::error_code error;
    // Errors are ignored here: a leftover folder from an earlier run is removed when possible, and
    // a failed create shows up later as a failed run or listing.
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    return folder.string();
  }

  // Runs every case in order, each in its own fresh folder. It checks the exit code, stderr,
  // stdout and the folder's contents.
  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string folder = FreshFolder(c.name);
      std::vector<std::string> args;
      for (const std::string& a : c.args) args.push_back(Expand(a, folder));
      const FetchRun run = RunParvfetch(args, folder);
      EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
      const std::string err = Expand(c.err, folder);
      if (c.errIsPrefix) {
        EXPECT_EQ(run.err.substr(0, err.size()), err) << run.err;
        // find returns the first LF, so this holds only when the single LF is the last character.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
      } else {
        EXPECT_EQ(run.err, err);
      }
      EXPECT_EQ(run.out, c.out);
      if (c.fileName.empty()) {
        // The folder holds only what parvfetch writes, so any name here means the run wrote
        // something it should not have.
        EXPECT_EQ(Listing(folder), "") << "nothing is written";
        continue;
      }
      // Exactly the one expected name, so stray partial or temporary files also fail the case.
      EXPECT_EQ(Listing(folder), c.fileName + "\n");
      const auto file = ReadWholeFile(folder + "\\" + c.fileName);
      // ASSERT returns from Check, so a missing file also skips the cases after this one.
      ASSERT_TRUE(file) << c.fileName;
      EXPECT_EQ(file->size(), c.fileBytes.size());
      if (!c.sizeOnly) {
        EXPECT_TRUE(*file == c.fileBytes) << "the file differs";
      }
    }
  }
};

// The time-out and cut-short cases expect a file of a set size: the bytes received before the
// failure stay on disk.
TEST_F(Parvfetch, EachEndHasItsReasonAndExitCode) {
  Check({
      Case{"complete over HTTP", {"--no-resume", "{http}/pf-small.bin", "{file}"}, 0, ""}.File(Small()),
      Case{"complete over FTP", {"{ftp}/pf-small.bin", "{file}"}, 0, ""}.File(Small()),
      Case{"refused port",
           {"http://127.0.0.1:1/x.bin", "{file}"},
           7,
           "parvfetch: (7) connection refused: 127.0.0.1:1\n"},
      Case{"404",
           {"{http}/pf-missing.bin", "{file}"},
           22,
           "parvfetch: (22) the file is missing on the server (HTTP status 404)\n"},
      Case{"500", {"{fault}/status-500", "{file}"}, 22, "parvfetch: (22) HTTP status 500\n"},
      Case{"FTP 550",
           {"{ftp}/pf-missing.bin", "{file}"},
           78,
           "parvfetch: (78) the file is missing on the server (FTP reply 550)\n"},
      // The fault server sends 1000 bytes of the body, then nothing: the partial stays.
      Case{"time-out", {"--idle-ms", "1500", "{fault}/stall", "{file}"}, 28, "parvfetch: (28) timed out"}
          .Prefix()
          .FileOfSize(1000),
      Case{"host not found",
           {"http://nowhere.invalid/x.bin", "{file}"},
           6,
           "parvfetch: (6) host not found: nowhere.invalid\n"},
      Case{"FTP login refused",
           {"ftp://nobody:wrong@{ftphost}/pf-small.bin", "{file}"},
           67,
           "parvfetch: (67) FTP reply 530\n"},
      Case{"redirect loop", {"{fault}/redirect-loop", "{file}"}, 47, "parvfetch: (47) redirect not followed"}
          .Prefix(),
      Case{"no status line", {"{fault}/garbage", "{file}"}, 8, "parvfetch: (8) malformed reply"}.Prefix(),
      // A chunked body cut by the server on every attempt: the bytes that came stay.
      Case{"cut short", {"{fault}/chunked-cut", "{file}"}, 18, "parvfetch: (18) cut short after retries"}
          .Prefix()
          .FileOfSize(8981),
      Case{"not http or ftp", {"HTTP://127.0.0.1/x.bin", "{file}"}, 3, "parvfetch: (3) not a valid URL"}
          .Prefix(),
  });
}

TEST_F(Parvfetch, ABadCommandLineNamesItsFaultAndFetchesNothing) {
  // Every command-line error is followed by this hint line and exit code 2, and Check confirms
  // nothing was written.
  const std::string hint = "parvfetch: try 'parvfetch --help' for more information\n";
  Check({
      Case{"unknown option",
           {"--frobnicate", "{http}/pf-small.bin", "{file}"},
           2,
           "parvfetch: option --frobnicate: is unknown\n" + hint},
      Case{"missing value",
           {"{http}/pf-small.bin", "{file}", "--idle-ms"},
           2,
           "parvfetch: option --idle-ms: needs a value\n" + hint},
      Case{"bad number",
           {"--idle-ms", "soon", "{http}/pf-small.bin", "{file}"},
           2,
           "parvfetch: option --idle-ms: expects a number of milliseconds from 1 to 3600000, not 'soon'\n" +
               hint},
      Case{"no file",
           {"{http}/pf-small.bin"},
           2,
           "parvfetch: no FILE given (or -O to name it after the URL)\n" + hint},
      Case{"empty file",
           {"{http}/pf-small.bin", ""},
           2,
           "parvfetch: FILE is empty (or -O to name it after the URL)\n" + hint},
  });
}

TEST_F(Parvfetch, HelpAndVersionGoToStdout) {
  Check({
      Case{"version", {"--version"}, 0, ""}.Out("parvfetch " PARV_PROJECT_VERSION "\n"),
      Case{"version, short", {"-V"}, 0, ""}.Out("parvfetch " PARV_PROJECT_VERSION "\n"),
  });
  // Help is checked outside Check because only the first line and one option line are fixed. The
  // rest of the text may change.
  const FetchRun help = RunParvfetch({"--help"}, FreshFolder("help"));
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  // rfind with position 0 can only match at the start, so a result of 0 means stdout begins with
  // the usage line.
  EXPECT_EQ(help.out.rfind("Usage: parvfetch [options] URL FILE\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("  --idle-ms N "), std::string::npos) << help.out;
}

// Without a FILE argument, the header's value goes to stdout and no file may appear in the folder.
TEST_F(Parvfetch, HeadPrintsTheValueOrFails) {
  Check({
      Case{"header there", {"--head", "Content-Length", "{http}/pf-small.bin"}, 0, ""}.Out("26000\n"),
      // The 404 page has a Content-Length of its own: it must not be taken for the file's.
      Case{"error status",
           {"--head", "Content-Length", "{http}/pf-missing.bin"},
           22,
           "parvfetch: (22) the file is missing on the server (HTTP status 404)\n"},
      Case{"header absent",
           {"--head", "X-Nothing", "{http}/pf-small.bin"},
           1,
           "parvfetch: (1) no X-Nothing header in the reply\n"},
      Case{"refused port",
           {"--head", "Date", "http://127.0.0.1:1/x.bin"},
           7,
           "parvfetch: (7) connection refused: 127.0.0.1:1\n"},
  });
}

// A failed post still leaves an empty reply file, so the failure cases expect "" rather than no
// file.
TEST_F(Parvfetch, PostSavesTheReplyOrFails) {
  Check({
      Case{"posted", {"--post", "hello", "{fault}/post", "{file}"}, 0, ""}.File("posted:hello\n"),
      // nginx does not take posts to a static file; the error page is not saved as the reply.
      Case{"error status",
           {"--post", "hello", "{http}/pf-small.bin", "{file}"},
           22,
           "parvfetch: (22) HTTP status 405\n"}
          .File(""),
      // The reply file is made before the connection is tried, and stays empty.
      Case{"refused port",
           {"--post", "hello", "http://127.0.0.1:1/form", "{file}"},
           7,
           "parvfetch: (7) connection refused: 127.0.0.1:1\n"}
          .File(""),
  });
}

// With -O the file is named after the URL's last path segment, query left out and %20 decoded. An
// empty or unusable name ends with code 23.
TEST_F(Parvfetch, RemoteNameTakesTheLastPathSegment) {
  Check({
      Case{"plain name", {"-O", "{http}/pf-small.bin"}, 0, ""}.File(Small(), "pf-small.bin"),
      Case{"query left out", {"--remote-name", "{http}/pf-small.bin?v=2"}, 0, ""}.File(Small(),
                                                                                       "pf-small.bin"),
      Case{"%20 is a space", {"-O", "{http}/pf%20two%20words.bin"}, 0, ""}.File(Small().substr(0, 777),
                                                                                "pf two words.bin"),
      Case{"no name", {"-O", "{http}/"}, 23, "parvfetch: (23) no usable file name in the URL: {http}/\n"},
      Case{"a name the launcher refuses",
           {"-O", "{http}/a:b"},
           23,
           "parvfetch: (23) no usable file name in the URL: {http}/a:b\n"},
  });
}

}  // namespace
}  // namespace parvfetch_test
