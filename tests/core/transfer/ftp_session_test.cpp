#include <gtest/gtest.h>

#include "transfer/ftp_session.h"

namespace {

using namespace parv::transfer;

TEST(BuildFtpScript, SendsTheWholeScriptWithLineFeeds) {
  const FtpLogin anonymous = LoginOfFtpUrl("ftp://host/pub/file.zip");
  EXPECT_EQ(BuildFtpScript(anonymous, FtpPathOf("ftp://host/pub/file.zip"), 0),
            "USER anonymous\nPASS guest@parvelle.example\ntype i\npasv\nrest 0\nretr /pub/file.zip\n");
  const FtpLogin user = LoginOfFtpUrl("ftp://joe:s3cret@host/a b.zip");
  EXPECT_EQ(user.user, "joe");
  EXPECT_EQ(user.password, "s3cret");
  EXPECT_EQ(user.credentials, "joe:s3cret@");
  EXPECT_EQ(BuildFtpScript(user, FtpPathOf("ftp://host/a b.zip"), 999),
            "USER joe\nPASS s3cret\ntype i\npasv\nrest 999\nretr /a b.zip\n");
  EXPECT_EQ(BuildFtpScript(user, "/big", 3000000000LL).find("rest 3000000000\n") != std::string::npos, true);
  EXPECT_EQ(WithoutCredentials("ftp://joe:s3cret@host/x", user.credentials), "ftp://host/x");
}

struct ReplyCase {
  const char* name;
  std::string replies;
  bool failed;
  std::optional<std::int64_t> size;
  std::optional<std::int32_t> port;
  bool otherHost;
};

TEST(FtpReplyReader, ReadsPipelinedRepliesInEverySplit) {
  // vsftpd's answer to the whole script: 227, 350 and 150 often share one arrival,
  // and each of them has parentheses.
  const std::string replies =
      "220 (vsFTPd 3.0.3)\r\n331 Please specify the password.\r\n230 Login successful.\r\n"
      "200 Switching to Binary mode.\r\n227 Entering Passive Mode (127,0,0,1,82,108).\r\n"
      "350 Restart position accepted (999).\r\n"
      "150 Opening BINARY mode data connection for /f.bin (123456 bytes).\r\n";
  for (std::size_t cut = 0; cut <= replies.size(); ++cut) {
    SCOPED_TRACE(cut);
    FtpReplyReader reader;
    FtpReplies total;
    for (auto part : {replies.substr(0, cut), replies.substr(cut)}) {
      const FtpReplies r = reader.Feed(part, "127.0.0.1");
      if (r.size) total.size = r.size;
      if (r.passivePort) total.passivePort = r.passivePort;
      total.failed |= r.failed;
      total.passiveNamedOtherHost |= r.passiveNamedOtherHost;
    }
    EXPECT_EQ(total.size, 123456);
    EXPECT_EQ(total.passivePort, 82 * 256 + 108);
    EXPECT_FALSE(total.failed);
    EXPECT_FALSE(total.passiveNamedOtherHost);
  }
}

TEST(FtpReplyReader, JudgesReplyLines) {
  const ReplyCase cases[] = {
      {"530 at the start of an arrival", "530 Login incorrect.\r\n", true, std::nullopt, std::nullopt, false},
      {"550 after other lines", "230 ok\r\n550 Failed to open file.\r\n", true, std::nullopt, std::nullopt,
       false},
      {"login incorrect anywhere", "421 login incorrect, bye\r\n", true, std::nullopt, std::nullopt, false},
      {"ok to send data", "150 Ok to send data (77 bytes)\r\n", false, 77, std::nullopt, false},
      {"size with garbage", "150 Opening BINARY mode data connection (12x bytes)\r\n", false, std::nullopt,
       std::nullopt, false},
      {"size past 2 GiB", "150 Opening BINARY mode data connection for b (3000000001 bytes).\r\n", false,
       3000000001LL, std::nullopt, false},
      {"passive reply naming another host", "227 Entering Passive Mode (192,168,1,2,19,137).\r\n", false,
       std::nullopt, 5001, true},
      {"passive numbers out of range", "227 Entering Passive Mode (127,0,0,1,300,1).\r\n", false,
       std::nullopt, std::nullopt, false},
      {"passive reply with five numbers", "227 Entering Passive Mode (127,0,0,1,9).\r\n", false, std::nullopt,
       std::nullopt, false},
      {"passive port 0", "227 Entering Passive Mode (127,0,0,1,0,0).\r\n", false, std::nullopt, std::nullopt,
       false},
      {"incomplete line waits", "150 Opening BINARY mode data connection (5 bytes)", false, std::nullopt,
       std::nullopt, false},
      {"550 inside a line is no failure", "226 done 550 files\r\n", false, std::nullopt, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FtpReplyReader reader;
    const FtpReplies r = reader.Feed(c.replies, "127.0.0.1");
    EXPECT_EQ(r.failed, c.failed);
    EXPECT_EQ(r.size, c.size);
    EXPECT_EQ(r.passivePort, c.port);
    EXPECT_EQ(r.passiveNamedOtherHost, c.otherHost);
  }
}

TEST(FtpReplyReader, CutsOverlongLines) {
  FtpReplyReader reader;
  const std::string longLine =
      "150 Opening BINARY mode data connection (" + std::string(10000, '9') + " bytes)\n";
  EXPECT_EQ(reader.Feed(longLine, "127.0.0.1").size, std::nullopt);
  EXPECT_EQ(reader.Feed("150 ok to send data (5 bytes)\n", "127.0.0.1").size, 5);
}

}  // namespace

namespace {

TEST(FtpReplyReader, TellsFailuresErrorsAndCompletionByTheirCodes) {
  struct Case {
    const char* replies;
    int failedCode;
    int errorCode;
    bool complete;
  } cases[] = {
      {"550 Failed to open file.\r\n", 550, 0, false},
      {"331 ok\r\n530 Login incorrect.\r\n", 530, 0, false},
      {"230 ok\r\n426 Connection closed; transfer aborted.\r\n", 0, 426, false},
      {"502 REST not implemented.\r\n", 0, 502, false},
      {"226 Transfer complete.\r\n", 0, 0, true},
      {"250-still going\r\n250 done\r\n", 0, 0, true},
      {"426-continued line only\r\n", 0, 0, false},
      {"150 Opening (426 bytes)\r\n", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replies);
    parv::transfer::FtpReplyReader reader;
    const auto replies = reader.Feed(c.replies, "127.0.0.1");
    EXPECT_EQ(replies.failed, c.failedCode != 0);
    EXPECT_EQ(replies.failedCode, c.failedCode);
    EXPECT_EQ(replies.errorCode, c.errorCode);
    EXPECT_EQ(replies.transferComplete, c.complete);
  }
}

}  // namespace
