// Downloads from nginx on loopback: fresh, resumed (the question both ways), a newer
// server copy, 404, a redirect page served as a file, and a resume past 2 GiB.
#include <windows.h>

#include "transfer/positioned_file.h"
#include "transfer_fixture.h"

namespace transfer_test {
namespace {

class NginxTest : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Its own source file: tests run in parallel and must not rewrite each other's.
    name_ = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".bin";
    source_ = Payload(300000, 11);
    WriteWholeFile(WwwFile(name_), source_);
    SetModified(WwwFile(name_), 2020, 1, 2, 3, 4, 5);
  }
  std::string name_;
  std::string source_;
};

TEST_F(NginxTest, FreshDownloadIsByteIdentical) {
  using parv::transfer::TransferPhase;
  EXPECT_TRUE(Get(HttpUrl(name_)));
  EXPECT_TRUE(ReadWholeFile(Target()) == source_);
  EXPECT_EQ(download.TCPDownloadTag(), HttpUrl(name_));
  EXPECT_EQ(download.LastResult().end, parv::transfer::TransferEnd::kComplete);
  // The hooks of richer displays: each phase once, and the bytes after the last write.
  EXPECT_EQ(ui.phases,
            (std::vector<TransferPhase>{TransferPhase::kConnecting, TransferPhase::kWaitingForReply,
                                        TransferPhase::kReceiving}));
  EXPECT_EQ(ui.bytesDone, 300000);
  EXPECT_EQ(ui.bytesTotal, 300000);
}

TEST_F(NginxTest, ResumeQuestionAnsweredYesContinuesWithARange) {
  WriteWholeFile(Target(), std::string(1000, 'X'));  // newer than the server's copy
  ui.answer = true;
  EXPECT_TRUE(Get(HttpUrl(name_)));
  ASSERT_EQ(ui.questions, 1);
  EXPECT_EQ(ui.asked[0], "Would you like to resume your previous download?\r\n(Click \"No\" to start over)");
  // Bytes 1..999 stayed as they were; the 1000th was fetched again, the rest follows.
  EXPECT_TRUE(ReadWholeFile(Target()) == std::string(999, 'X') + source_.substr(999));
}

TEST_F(NginxTest, ResumeQuestionAnsweredNoStartsOver) {
  WriteWholeFile(Target(), std::string(1000, 'X'));
  ui.answer = false;
  EXPECT_TRUE(Get(HttpUrl(name_)));
  EXPECT_EQ(ui.questions, 1);
  EXPECT_TRUE(ReadWholeFile(Target()) == source_);
}

TEST_F(NginxTest, ANewerServerCopyStartsOverWithoutAsking) {
  WriteWholeFile(Target(), std::string(1000, 'X'));
  SetModified(Target(), 2019, 5, 5, 5, 5, 5);
  ui.answer = true;
  EXPECT_TRUE(Get(HttpUrl(name_)));
  EXPECT_EQ(ui.questions, 0);
  EXPECT_TRUE(ReadWholeFile(Target()) == source_);
}

TEST_F(NginxTest, NotFoundDeletesTheTargetAndFails) {
  EXPECT_FALSE(Get(HttpUrl("missing.bin")));
  EXPECT_EQ(download.TCPDownloadTag(), "Error");
  EXPECT_EQ(DescribeTransferResult(download.LastResult()),
            "the file is missing on the server (HTTP status 404)");
  EXPECT_FALSE(Exists(Target()));
}

TEST_F(NginxTest, RedirectPageServedAsAFileIsFollowed) {
  WriteWholeFile(WwwFile("moved.html"), "<html><body><h1>Object has moved</h1><a href=\"" + HttpUrl(name_) +
                                            "\">here</a></body></html>");
  EXPECT_TRUE(Get(HttpUrl("moved.html")));
  EXPECT_TRUE(ReadWholeFile(Target()) == source_);
  EXPECT_EQ(download.TCPDownloadTag(), HttpUrl(name_));
}

// Sparse files make a resume past 2 GiB cheap: only the tail holds bytes.
TEST_F(NginxTest, ResumePastTwoGibibytes) {
  const std::int64_t big = (std::int64_t{1} << 31) + 65536;
  const std::string tail = Payload(65536 + 4096, 13);
  ASSERT_TRUE(WriteTail(WwwFile("big.bin"), big, tail));
  // Partial copy: the first 2 GiB + 1000 bytes, its last 5096 bytes already right.
  ASSERT_TRUE(WriteTail(Target(), big - static_cast<std::int64_t>(tail.size()) + 5096, tail.substr(0, 5096)));
  EXPECT_TRUE(Get(HttpUrl("big.bin"), -1, true, true));
  EXPECT_EQ(parv::transfer::FileLength(Target()), big);
  EXPECT_TRUE(ReadTail(Target(), big, tail.size()) == tail);
  DeleteFileA(Target().c_str());
  DeleteFileA(WwwFile("big.bin").c_str());
}

}  // namespace
}  // namespace transfer_test
