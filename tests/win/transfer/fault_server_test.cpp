// Declarative cases against the fault-injecting server: canned reply (chosen by the
// scenario name), expected request, expected result and file.
#include <windows.h>

#include "transfer_fixture.h"

namespace transfer_test {
namespace {

enum class Expect { kSmall, kFirst5000, kCut, kNoFile, kFirst1000, kAnyFile };

struct FaultCase {
  const char* scenario;
  bool result;
  Expect file;
  const char* requestHas;  // a piece of the last request the server saw ("" = not checked)
  std::uint32_t idleMs = 3000;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.scenario;
}

class FaultScenario : public TransferTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultScenario, EndsAsExpected) {
  const FaultCase& c = GetParam();
  download.SetIdleLimitMs(c.idleMs);
  EXPECT_EQ(Get(FaultUrl(c.scenario)), c.result);
  const auto file = ReadWholeFile(Target());
  switch (c.file) {
    case Expect::kSmall:
      ASSERT_TRUE(file.has_value());
      EXPECT_TRUE(*file == Small()) << "length " << file->size();
      break;
    case Expect::kFirst5000:
      ASSERT_TRUE(file.has_value());
      EXPECT_TRUE(*file == Small().substr(0, 5000)) << "length " << file->size();
      break;
    case Expect::kFirst1000:
      ASSERT_TRUE(file.has_value());
      EXPECT_TRUE(*file == Small().substr(0, 1000)) << "length " << file->size();
      break;
    case Expect::kCut:
      ASSERT_TRUE(file.has_value());
      EXPECT_TRUE(*file == Payload(100000, 5)) << "length " << file->size();
      break;
    case Expect::kNoFile:
      EXPECT_FALSE(file.has_value());
      break;
    case Expect::kAnyFile:
      EXPECT_TRUE(file.has_value());
      break;
  }
  if (*c.requestHas != '\0') {
    EXPECT_NE(LastRequest(c.scenario).find(c.requestHas), std::string::npos) << LastRequest(c.scenario);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FaultScenario,
    testing::Values(FaultCase{"small", true, Expect::kSmall, "\nUser-Agent: \n\n"},
                    FaultCase{"split-status", true, Expect::kSmall, "GET /split-status HTTP/1.0\n"},
                    FaultCase{"split-header-end", true, Expect::kSmall, ""},
                    FaultCase{"split-headers-each-byte", true, Expect::kSmall, ""},
                    // A length ended by a bare LF keeps its last digit: 5000, not 500.
                    FaultCase{"bare-lf-length", true, Expect::kFirst5000, ""},
                    FaultCase{"chunked-split", true, Expect::kSmall, ""},
                    // A chunked body that stops before its last chunk is not a whole file.
                    FaultCase{"chunked-cut", false, Expect::kAnyFile, ""},
                    FaultCase{"no-length", true, Expect::kSmall, ""},
                    FaultCase{"redirect-has-moved", true, Expect::kSmall, ""},
                    FaultCase{"redirect-refresh", true, Expect::kSmall, ""},
                    FaultCase{"redirect-frame", true, Expect::kSmall, ""},
                    FaultCase{"redirect-object-moved", true, Expect::kSmall, ""},
                    // A redirect chain ends after ten hops; an ftp: target is not followed.
                    FaultCase{"redirect-loop", false, Expect::kNoFile, ""},
                    FaultCase{"redirect-ftp", false, Expect::kNoFile, ""},
                    // Retries continue from the write position until the file is whole.
                    FaultCase{"cut", true, Expect::kCut, "Range: bytes=90000-\n"},
                    FaultCase{"stall", false, Expect::kFirst1000, "", 1000},
                    FaultCase{"garbage", false, Expect::kNoFile, ""},
                    FaultCase{"oversized", false, Expect::kNoFile, ""},
                    FaultCase{"status-500", false, Expect::kNoFile, ""}),
    [](const testing::TestParamInfo<FaultCase>& param) {
      std::string name = param.param.scenario;
      for (char& ch : name) {
        if (ch == '-') ch = '_';
      }
      return name;
    });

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
  // A file this transfer made itself goes.
  DeleteFileA(Target().c_str());
  EXPECT_FALSE(Get(refused));
  EXPECT_FALSE(Exists(Target()));
  // Unknown hosts fail the same way, and at once.
  EXPECT_FALSE(Get("http://no-such-host.parvelle.example/small"));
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
