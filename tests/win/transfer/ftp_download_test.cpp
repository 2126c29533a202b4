// FTP downloads from vsftpd on loopback (anonymous and user logins, passive mode,
// rest/retr, 550, 530, the transcript) and from the fault server (pipelined replies,
// a passive reply naming another machine, retries that log in again).
#include <windows.h>

#include "config/file_system.h"
#include "transfer/positioned_file.h"
#include "transfer_fixture.h"

namespace transfer_test {
namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++count;
  return count;
}

class VsftpdTest : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Its own source file: tests run in parallel and must not rewrite each other's.
    name_ = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".bin";
    source_ = Payload(200000, 17);
    WriteWholeFile(FtpFile(name_), source_);
  }
  std::string Login() const { return Env("PARV_FTP_USER") + ":" + Env("PARV_FTP_PASSWORD") + "@"; }
  std::string name_;
  std::string source_;
};

TEST_F(VsftpdTest, AnonymousDownloadIsByteIdenticalAndLeavesATranscript) {
  const std::string transcript = parv::config::LauncherFolder() + "\\ftpinfo.txt";
  DeleteFileA(transcript.c_str());
  EXPECT_TRUE(Get(FtpUrl(name_)));
  EXPECT_TRUE(ReadWholeFile(Target()) == source_);
  const auto text = ReadWholeFile(transcript);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->rfind("220 ", 0), 0u);
  EXPECT_NE(text->find("(200000 bytes)"), std::string::npos);
}

TEST_F(VsftpdTest, UserLoginDownloadsAndTheTagNeverShowsTheCredentials) {
  EXPECT_TRUE(Get(FtpUrl(name_, Login())));
  EXPECT_TRUE(ReadWholeFile(Target()) == source_);
  EXPECT_EQ(download.TCPDownloadTag(), FtpUrl(name_));
}

TEST_F(VsftpdTest, RestContinuesAPartialFile) {
  WriteWholeFile(Target(), std::string(1000, 'X'));
  EXPECT_TRUE(Get(FtpUrl(name_), -1, true, true));
  // The whole file's size comes in the 150 reply even after REST: the file is judged whole.
  EXPECT_TRUE(ReadWholeFile(Target()) == std::string(999, 'X') + source_.substr(999));
}

TEST_F(VsftpdTest, AnEmptyFileContinuesFromTheFirstByte) {
  WriteWholeFile(Target(), "");
  EXPECT_TRUE(Get(FtpUrl(name_), -1, true, true));
  EXPECT_TRUE(ReadWholeFile(Target()) == source_);
}

TEST_F(VsftpdTest, TheTranscriptStartsAtItsOwnFirstByteWhenContinuing) {
  const std::string transcript = parv::config::LauncherFolder() + "\\ftpinfo.txt";
  DeleteFileA(transcript.c_str());
  WriteWholeFile(Target(), Payload(150000, 17));
  EXPECT_TRUE(Get(FtpUrl(name_), -1, true, true));
  EXPECT_TRUE(ReadWholeFile(Target()) == source_);
  const auto text = ReadWholeFile(transcript);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->rfind("220 ", 0), 0u);
  EXPECT_LT(text->size(), 4096u) << "no filler before the replies";
}

TEST_F(VsftpdTest, ResumeQuestionOverFtpAsksWithoutAHeadRequest) {
  WriteWholeFile(Target(), std::string(1000, 'X'));
  ui.answer = true;
  download.SetIdleLimitMs(5000);
  EXPECT_TRUE(Get(FtpUrl(name_)));
  EXPECT_EQ(ui.questions, 1);
  EXPECT_TRUE(ReadWholeFile(Target()) == std::string(999, 'X') + source_.substr(999));
}

TEST_F(VsftpdTest, MissingFileEndsWithError) {
  EXPECT_FALSE(Get(FtpUrl("missing.bin")));
  EXPECT_EQ(download.TCPDownloadTag(), "Error");
  EXPECT_FALSE(Exists(Target()));
}

TEST_F(VsftpdTest, WrongPasswordEndsWithError) {
  download.SetIdleLimitMs(30000);  // vsftpd answers a failed login after a delay (PAM)
  EXPECT_FALSE(Get(FtpUrl(name_, Env("PARV_FTP_USER") + ":wrong@")));
  EXPECT_EQ(download.TCPDownloadTag(), "Error");
  EXPECT_FALSE(Exists(Target()));
}

TEST_F(VsftpdTest, RestPastTwoGibibytes) {
  const std::int64_t big = (std::int64_t{1} << 31) + 32768;
  const std::string tail = Payload(40000, 19);
  ASSERT_TRUE(WriteTail(FtpFile("big.bin"), big, tail));
  ASSERT_TRUE(WriteTail(Target(), big - static_cast<std::int64_t>(tail.size()) + 9000, tail.substr(0, 9000)));
  EXPECT_TRUE(Get(FtpUrl("big.bin"), -1, true, true));
  EXPECT_EQ(parv::transfer::FileLength(Target()), big);
  EXPECT_TRUE(ReadTail(Target(), big, tail.size()) == tail);
  DeleteFileA(Target().c_str());
  DeleteFileA(FtpFile("big.bin").c_str());
}

TEST_F(TransferTest, PipelinedRepliesAndAPassiveReplyNamingAnotherMachine) {
  // The fault server answers the whole script in one write, and its 227 names
  // 10.255.255.1: the data connection must still go to the control peer.
  EXPECT_TRUE(Get(FaultFtpUrl("small")));
  EXPECT_TRUE(ReadWholeFile(Target()) == Small());
  EXPECT_EQ(LastRequest("ftp-script"),
            "USER anonymous\nPASS guest@parvelle.example\ntype i\npasv\nrest 0\nretr /small\n");
}

TEST_F(TransferTest, AnFtpReplyWithoutSizeIsWholeAfterTheCompletionReply) {
  EXPECT_TRUE(Get(FaultFtpUrl("nosize")));
  EXPECT_TRUE(ReadWholeFile(Target()) == Small());
  EXPECT_TRUE(download.LastResult().Succeeded()) << DescribeTransferResult(download.LastResult());
}

TEST_F(TransferTest, RetriesOfACutFtpTransferLogInAgain) {
  DeleteFileA((WinPath(Env("PARV_FAULT_DIR")) + "\\requests\\ftp-logins").c_str());
  EXPECT_TRUE(Get(FaultFtpUrl("cut", "joe:pw@")));
  EXPECT_TRUE(ReadWholeFile(Target()) == Small());
  // Other tests may log in to the same server meanwhile: only this test's login is counted.
  const std::string logins =
      ReadWholeFile(WinPath(Env("PARV_FAULT_DIR")) + "\\requests\\ftp-logins").value_or("");
  EXPECT_EQ(Occurrences(logins, "USER joe\n"), 3u) << logins;
  EXPECT_EQ(LastRequest("ftp-script-joe").find("pw@"), std::string::npos);
  EXPECT_NE(LastRequest("ftp-script-joe").find("rest 20000\n"), std::string::npos);
}

}  // namespace
}  // namespace transfer_test
