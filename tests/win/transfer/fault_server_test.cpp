// The fault server's cases (tests/servers/cases: the reply, the expected request, result
// and file, one file each), and single tests that need more than a case file says.
#include <windows.h>

#include <map>
#include <sstream>

#include "../loopback_peers.h"
#include "transfer_fixture.h"

namespace transfer_test {
namespace {

// One case file of tests/servers/cases: how the download starts and what it must end with.
// The fault server reads the reply lines of the same file.
struct FaultCase {
  std::string scenario;
  std::string start;       // "existing small 0 1000 silent" and the like ("" = a fresh download)
  std::string requestHas;  // a piece of the last request the server saw (escapes \n, \r)
  std::string result;      // "complete", "http-status 500", ...
  std::string file;        // "none", "any", "existing", "small", "cut", "small FROM LENGTH"
  std::uint32_t idleMs = 3000;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.scenario;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'r')) {
      out += text[++i] == 'n' ? '\n' : '\r';
    } else {
      out += text[i];
    }
  }
  return out;
}

// The cases that state a result; the others only serve replies to single tests.
std::vector<FaultCase> LoadCases() {
  std::vector<FaultCase> cases;
  const std::string folder = WinPath(Env("PARV_FAULT_CASES"));
  if (Env("PARV_FAULT_CASES").empty()) return cases;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*.case").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return cases;
  do {
    FaultCase c;
    c.scenario = found.cFileName;
    c.scenario.resize(c.scenario.size() - 5);
    std::istringstream lines(ReadWholeFile(folder + "\\" + found.cFileName).value_or(""));
    for (std::string line; std::getline(lines, line);) {
      const std::size_t colon = line.find(": ");
      if (colon == std::string::npos) continue;
      const std::string key = line.substr(0, colon);
      const std::string value = line.substr(colon + 2);
      if (key == "start") c.start = value;
      if (key == "request-has") c.requestHas = Unescape(value);
      if (key == "result") c.result = value;
      if (key == "file") c.file = value;
      if (key == "idle-ms") c.idleMs = static_cast<std::uint32_t>(std::stoul(value));
    }
    if (!c.result.empty()) cases.push_back(c);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return cases;
}

// "small FROM LENGTH", "small", "cut": the bytes a case file's description of a file names.
std::string Bytes(const std::string& description) {
  std::istringstream words(description);
  std::string name;
  std::size_t from = 0, length = std::string::npos;
  words >> name >> from >> length;
  const std::string all = name == "cut" ? Payload(100000, 5) : Small();
  return all.substr(from, length);
}

std::string ResultWords(const parv::transfer::TransferResult& r) {
  using parv::transfer::TransferEnd;
  static const std::map<TransferEnd, std::string> words = {
      {TransferEnd::kComplete, "complete"},
      {TransferEnd::kCancelled, "cancelled"},
      {TransferEnd::kTimedOut, "timed-out"},
      {TransferEnd::kHostNotFound, "host-not-found"},
      {TransferEnd::kConnectionRefused, "connection-refused"},
      {TransferEnd::kNoReply, "no-reply"},
      {TransferEnd::kHttpStatus, "http-status"},
      {TransferEnd::kFtpReply, "ftp-reply"},
      {TransferEnd::kFileMissing, "file-missing"},
      {TransferEnd::kCutShort, "cut-short"},
      {TransferEnd::kRangeMismatch, "range-mismatch"},
      {TransferEnd::kMalformedReply, "malformed-reply"},
      {TransferEnd::kWriteFailed, "write-failed"},
      {TransferEnd::kRedirectLimit, "redirect-limit"},
      {TransferEnd::kDiskFull, "disk-full"},
      {TransferEnd::kWebPage, "web-page"}};
  const auto found = words.find(r.end);
  const std::string word = found == words.end() ? "other" : found->second;
  return r.code == 0 ? word : word + " " + std::to_string(r.code);
}

class FaultScenario : public TransferTest, public testing::WithParamInterface<FaultCase> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FaultScenario);

TEST_P(FaultScenario, EndsAsItsCaseFileSays) {
  const FaultCase& c = GetParam();
  download.SetIdleLimitMs(c.idleMs);
  std::string existing;
  bool silent = false;
  if (c.start.rfind("existing ", 0) == 0) {
    silent = c.start.find(" silent") != std::string::npos;
    existing = Bytes(c.start.substr(9, c.start.find(" silent") - 9));
    WriteWholeFile(Target(), existing);
  }
  const bool complete = Get(FaultUrl(c.scenario), -1, true, silent);
  EXPECT_EQ(ResultWords(download.LastResult()), c.result) << DescribeTransferResult(download.LastResult());
  EXPECT_EQ(complete, c.result == "complete");
  const auto file = ReadWholeFile(Target());
  if (c.file == "none") {
    EXPECT_FALSE(file.has_value());
  } else if (c.file == "any") {
    EXPECT_TRUE(file.has_value());
  } else {
    ASSERT_TRUE(file.has_value());
    const std::string expected = c.file == "existing" ? existing : Bytes(c.file);
    EXPECT_TRUE(*file == expected) << "length " << file->size() << ", expected " << expected.size();
  }
  if (!c.requestHas.empty()) {
    EXPECT_NE(LastRequest(c.scenario).find(c.requestHas), std::string::npos) << LastRequest(c.scenario);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FaultScenario, testing::ValuesIn(LoadCases()),
                         [](const testing::TestParamInfo<FaultCase>& param) {
                           std::string name = param.param.scenario;
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

// The table above has no rows (and runs nothing) when its case files cannot be read.
TEST(FaultScenarioCases, AreFound) {
  if (parv::test::PeersMissing({"PARV_FAULT_CASES"})) return;
  EXPECT_FALSE(LoadCases().empty()) << Env("PARV_FAULT_CASES");
}

TEST_F(TransferTest, FreshRequestIsExactlyFourLines) {
  ASSERT_TRUE(Get(FaultUrl("small")));
  EXPECT_EQ(LastRequest("small"),
            "GET /small HTTP/1.0\nHost: 127.0.0.1:" + Env("PARV_FAULT_PORT") + "\nUser-Agent: \n\n");
}

TEST_F(TransferTest, SpacesTravelAsPercent20) {
  Get(FaultUrl("small x"));
  EXPECT_EQ(LastRequest("small%20x").rfind("GET /small%20x HTTP/1.0\n", 0), 0u);
}

TEST_F(TransferTest, AReplyOf200ToARangeStartsTheFileOver) {
  // A longer stale file: nothing of its tail may survive the full body.
  WriteWholeFile(Target(), std::string(30000, 'J'));
  EXPECT_TRUE(Get(FaultUrl("ignore-range"), 1001));
  EXPECT_NE(LastRequest("ignore-range").find("Range: bytes=1000-\n"), std::string::npos);
  const auto file = ReadWholeFile(Target());
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == Small()) << "length " << file->size();
}

TEST_F(TransferTest, SilentResumeAsksFromTheLastByteOnAndWritesBehindIt) {
  std::string partial = Small().substr(0, 1000);
  partial[0] = 'X';  // kept: proves the first bytes were not fetched again
  WriteWholeFile(Target(), partial);
  EXPECT_TRUE(Get(FaultUrl("small"), -1, true, true));
  EXPECT_NE(LastRequest("small").find("\nRange: bytes=999-\n\n"), std::string::npos);
  const auto file = ReadWholeFile(Target());
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == partial.substr(0, 999) + Small().substr(999));
  EXPECT_EQ(ui.questions, 0);
}

TEST_F(TransferTest, WithoutResumeAnExistingFileIsReplaced) {
  WriteWholeFile(Target(), std::string(40000, 'Q'));
  EXPECT_TRUE(Get(FaultUrl("small"), -1, false));
  EXPECT_EQ(LastRequest("small").find("Range"), std::string::npos);
  EXPECT_TRUE(ReadWholeFile(Target()) == Small());
}

TEST_F(TransferTest, ProgressCountsTheArrivalsAfterTheHeaders) {
  ui.visible = true;
  ui.counter = 777;  // a 200 reply starts the counter over
  EXPECT_TRUE(Get(FaultUrl("slow-body")));
  EXPECT_EQ(ui.counter, 26000);
  ASSERT_GE(ui.captions.size(), 2u);
  EXPECT_EQ(ui.captions.back(), "100%");
}

// Cancel from inside the wait, as the dialog's button does.
parv::transfer::clsDownload* g_cancelTarget = nullptr;
void CALLBACK CancelSoon(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  g_cancelTarget->SetTCPDownloadTag("Error");
  g_cancelTarget->CloseFTPDownload();
  g_cancelTarget->CloseTCPDownload();
}

TEST_F(TransferTest, CancelOfATransferWithoutLengthIsNotComplete) {
  g_cancelTarget = &download;
  SetTimer(nullptr, 0, 500, CancelSoon);
  EXPECT_FALSE(Get(FaultUrl("no-length-cut")));
  EXPECT_EQ(ReadWholeFile(Target()), Small().substr(0, 100)) << "the partial file stays";
}

TEST_F(TransferTest, CancelOfATransferWithLengthLeavesThePartialFile) {
  g_cancelTarget = &download;
  SetTimer(nullptr, 0, 500, CancelSoon);
  EXPECT_FALSE(Get(FaultUrl("stall")));
  EXPECT_EQ(ReadWholeFile(Target()), Small().substr(0, 1000));
  EXPECT_EQ(download.TCPDownloadTag(), "Error");
}

TEST_F(TransferTest, NoReplyKeepsAPartialFileFromAnEarlierAttempt) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(EnvPort("PARV_FAULT_PORT") + 9) + "/small";
  WriteWholeFile(Target(), "earlier bytes");
  EXPECT_FALSE(Get(refused, 14));
  EXPECT_EQ(ReadWholeFile(Target()), "earlier bytes");
  EXPECT_EQ(DescribeTransferResult(download.LastResult()),
            "connection refused: 127.0.0.1:" + std::to_string(EnvPort("PARV_FAULT_PORT") + 9));
  // A file this transfer made itself goes.
  DeleteFileA(Target().c_str());
  EXPECT_FALSE(Get(refused));
  EXPECT_FALSE(Exists(Target()));
  // Unknown hosts fail the same way, and at once.
  EXPECT_FALSE(Get("http://no-such-host.parvelle.example/small"));
  EXPECT_EQ(DescribeTransferResult(download.LastResult()), "host not found: no-such-host.parvelle.example");
}

TEST_F(TransferTest, InvalidAddressesAreRefusedWithTheMessage) {
  for (const std::string url : {"HTTP://127.0.0.1/x.exe", "HTTPS://127.0.0.1/x.exe", "gopher://h/x"}) {
    SCOPED_TRACE(url);
    ui.messages.clear();
    EXPECT_FALSE(Get(url));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Sorry, cannot download " + url + ", it does not appear to be a valid URL.");
  }
  std::string folderOnly = Target("");
  EXPECT_FALSE(download.GetFileFull(folderOnly, FaultUrl("small"), true, -1, false));
}

}  // namespace
}  // namespace transfer_test

namespace transfer_test {
namespace {

TEST_F(TransferTest, CancelDuringTheResumeCheckAsksNothingAndKeepsTheFile) {
  // head-stall answers nothing: the Cancel comes while the HEAD request waits.
  WriteWholeFile(Target(), "earlier bytes");
  g_cancelTarget = &download;
  SetTimer(nullptr, 0, 500, CancelSoon);
  ui.answer = false;  // a "No" would delete the file
  EXPECT_FALSE(Get(FaultUrl("head-stall")));
  EXPECT_EQ(ui.questions, 0);
  EXPECT_EQ(download.LastResult().end, parv::transfer::TransferEnd::kCancelled);
  EXPECT_EQ(ReadWholeFile(Target()), "earlier bytes");
}

}  // namespace
}  // namespace transfer_test
