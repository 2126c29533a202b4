// GetHTTPHeader (HEAD, redirects, the cache, the idle bound) and PostFile.
#include <windows.h>

#include "transfer/remote_time.h"
#include "transfer_fixture.h"

namespace transfer_test {
namespace {

using parv::transfer::MakeDateTime;
using parv::transfer::ParseHTTPDate;

TEST_F(TransferTest, HeadReadsLastModifiedFromNginx) {
  WriteWholeFile(WwwFile("h.bin"), "hello");
  SetModified(WwwFile("h.bin"), 2021, 3, 4, 5, 6, 7);
  const std::string value = download.GetHTTPHeader(HttpUrl("h.bin"), "Last-Modified", true);
  EXPECT_EQ(value, "Thu, 04 Mar 2021 05:06:07 GMT");
  EXPECT_EQ(ParseHTTPDate(value), MakeDateTime(2021, 3, 4, 5, 6, 7));
}

// The fault server's `head-redirect` scenario sends a 302 to `head-final` on the same host. The
// reply is then kept under the first address, not the final one.
TEST_F(TransferTest, HeadFollowsA302ToItsOwnHostAndCachesUnderTheFirstUrl) {
  const std::string first = FaultUrl("head-redirect");
  EXPECT_EQ(download.GetHTTPHeader(first, "Last-Modified", true), "Tue, 15 Nov 1994 08:12:31 GMT");
  // `rfind` with position 0 only matches at the start, so this is a prefix test. The request line
  // ends in a bare `\n`.
  EXPECT_EQ(LastRequest("head-final").rfind("HEAD /head-final HTTP/1.0\nHost: 127.0.0.1:", 0), 0u);
  // Removing the recorded request lets the last check prove that the second call sent nothing.
  DeleteFileA((WinPath(Env("PARV_FAULT_DIR")) + "\\requests\\head-final").c_str());
  // A different header name than the first call still comes back. This means the cached entry
  // holds the whole reply, and a `false` third argument is answered from it.
  EXPECT_EQ(download.GetHTTPHeader(first, "Server", false), "fault") << "served from the cache";
  EXPECT_FALSE(Exists(WinPath(Env("PARV_FAULT_DIR")) + "\\requests\\head-final"));
}

TEST_F(TransferTest, HeadGivesUpOnALoopAndOnSilence) {
  using parv::transfer::TransferEnd;
  EXPECT_EQ(download.GetHTTPHeader(FaultUrl("head-loop"), "Location", true), "");
  EXPECT_EQ(download.LastResult().end, TransferEnd::kRedirectLimit);
  // The elapsed-time bound below is far above 800 ms, so only a wait that never ends would fail
  // it. The unsigned subtraction stays right across a tick wrap.
  download.SetIdleLimitMs(800);
  const DWORD start = GetTickCount();
  EXPECT_EQ(download.GetHTTPHeader(FaultUrl("head-stall"), "Last-Modified", true), "");
  EXPECT_EQ(download.LastResult().end, TransferEnd::kTimedOut);
  EXPECT_LT(GetTickCount() - start, 10000u);
}

TEST_F(TransferTest, PostSendsTheTextAndSavesTheReply) {
  WriteWholeFile(Target(), "an older reply that must go");
  // Success is read from `LastResult`, and `PostFile` returns false here. The target already holds
  // older text, so the exact comparison below proves it was replaced, not appended to.
  EXPECT_FALSE(download.PostFile(Target(), FaultUrl("post"), "hello world!"));
  EXPECT_EQ(ReadWholeFile(Target()), "posted:hello world!\n");
  EXPECT_TRUE(download.LastResult().Succeeded()) << DescribeTransferResult(download.LastResult());
  const std::string request = LastRequest("post");
  EXPECT_EQ(request.rfind("POST /post HTTP/1.0\nHost: 127.0.0.1:", 0), 0u);
  // Content-Length 12 is the length of "hello world!". Only the Content-Type line ends in `\r\n`.
  EXPECT_NE(request.find("\nUser-Agent: \nContent-Type: text/plain\r\nContent-Length: 12\n\nhello world!\n"),
            std::string::npos);
}

TEST_F(TransferTest, PostWithoutAFileStoresNothing) {
  // With an empty file name the request is still sent, with Content-Length 1 for "x", but no reply
  // file appears.
  EXPECT_FALSE(download.PostFile("", FaultUrl("post"), "x"));
  EXPECT_FALSE(Exists(Target()));
  EXPECT_NE(LastRequest("post").find("Content-Length: 1\n\nx\n"), std::string::npos);
}

// The maker's host is given to the transfer object by its creator: a download from that host
// carries the agent text it was given, one from elsewhere carries none. A HEAD or POST tag
// begins with its method word, not with "http://", so those requests never carry it.
TEST_F(TransferTest, TheMakerHostGivenAtCreationDecidesWhichRequestsCarryTheAgentText) {
  using parv::transfer::clsDownload;
  using parv::transfer::MakerHost;
  const std::string faultHost = "127.0.0.1:" + Env("PARV_FAULT_PORT");
  const std::string noAgent = "\nUser-Agent: \n";
  struct Case {
    const char* name;
    MakerHost maker;
    std::string getAgentLine;
  } cases[] = {
      {"bare host:port", {faultHost, "Agent/7"}, "\nUser-Agent: Agent/7\n"},
      {"written as an address", {"http://" + faultHost + "/", "Agent/8"}, "\nUser-Agent: Agent/8\n"},
      {"another host", {"downloads.parvelle.example", "Agent/9"}, noAgent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object per case, so each case's `MakerHost` alone decides the agent line.
    clsDownload maker(ui, c.maker);
    std::string target = Target();
    // Starting without a target keeps `GetFileFull` from finding a partial file to resume.
    DeleteFileA(target.c_str());
    ASSERT_TRUE(maker.GetFileFull(target, FaultUrl("small"), false, -1, false));
    EXPECT_NE(LastRequest("small").find(c.getAgentLine), std::string::npos) << LastRequest("small");
    EXPECT_NE(maker.GetHTTPHeader(FaultUrl("head-final"), "Last-Modified", true), "");
    EXPECT_NE(LastRequest("head-final").find(noAgent), std::string::npos) << LastRequest("head-final");
    maker.PostFile("", FaultUrl("post"), "x");
    EXPECT_NE(LastRequest("post").find(noAgent), std::string::npos) << LastRequest("post");
  }
}

}  // namespace
}  // namespace transfer_test

namespace transfer_test {
namespace {

// `ReadWholeFile` yields an optional, so comparing it with "" needs the file to exist and be
// empty. The reply file is made even though nothing arrived.
TEST_F(TransferTest, PostGivesUpOnSilence) {
  download.SetIdleLimitMs(800);
  const DWORD start = GetTickCount();
  EXPECT_FALSE(download.PostFile(Target(), FaultUrl("head-stall"), "x"));
  EXPECT_LT(GetTickCount() - start, 10000u);
  EXPECT_EQ(ReadWholeFile(Target()), "") << "the reply file was made and nothing came";
}

}  // namespace
}  // namespace transfer_test
