// The data-safety rules of the download machine, one table row or test each: a download
// never loses the bytes it has, and only the file's own bytes enter the file.
#include "machine_cases.h"

namespace machine_test {

namespace {

// Builds a case that resumes an existing partial file silently over one connection and expects the
// partial untouched and a single ranged request, Range(4). The StatusesWriteNothing rows use it:
// 416, a 206 starting at 0 or lacking Content-Range end kRangeMismatch; 503, 429, 500, 403 and a
// 301 page without a link end kHttpStatus with that code; a sign-in page ends kWebPage; 70000
// header bytes with no blank line end kMalformedReply; and a link to ftp ends kRedirectLimit.
Case Continued(const char* name, const std::string& reply, TransferEnd end, int code) {
  return Case{.name = name,
              .existing = kPartial,
              .silent = true,
              .steps = {{Ev::kConnected}, {Ev::kReply, reply}, {Ev::kClose}},
              .end = end,
              .code = code,
              .file = kPartial,
              .requests = {Range(4)}};
}
}  // namespace

// Statuses that are not the file: nothing written, the partial kept, no retry.
INSTANTIATE_TEST_SUITE_P(
    StatusesWriteNothing, Machine,
    testing::Values(
        Continued("range_refused_416", Html("416 Range Not Satisfiable", "<p>no</p>"),
                  TransferEnd::kRangeMismatch, 416),
        Continued("unavailable_503", Html("503 Service Unavailable", "<p>busy</p>"), TransferEnd::kHttpStatus,
                  503),
        Continued("too_many_429", Html("429 Too Many Requests", "<p>slow</p>"), TransferEnd::kHttpStatus,
                  429),
        Continued("moved_301_page_without_redirect_text", Html("301 Moved", "<p>see there</p>"),
                  TransferEnd::kHttpStatus, 301),
        Continued("server_error_500_keeps_the_partial", Html("500 Oops", "<p>oops</p>"),
                  TransferEnd::kHttpStatus, 500),
        Continued("forbidden_403_keeps_the_partial", Html("403 Forbidden", "<p>no</p>"),
                  TransferEnd::kHttpStatus, 403),
        Continued("range_starting_elsewhere", Partial(0, 10, kTen), TransferEnd::kRangeMismatch, 206),
        Continued("range_without_content_range", Head("206 Partial Content", Length(6)) + "456789",
                  TransferEnd::kRangeMismatch, 206),
        Continued("sign_in_page_instead_of_the_file", Html("200 OK", "<html>sign in</html>"),
                  TransferEnd::kWebPage, 0),
        Continued("oversized_header_block", "HTTP/1.1 200 OK\r\nX: " + std::string(70000, 'x'),
                  TransferEnd::kMalformedReply, 0),
        Continued("redirect_to_ftp_not_followed", Html("200 OK", "has moved <a href=\"ftp://h/f\">"),
                  TransferEnd::kRedirectLimit, 0)),
    CaseName);

// After a cut body, attempts that get no reply (refused, closed at once, reset) keep the known
// size of 10, so a later 206 from 4 of 10 completes; five such failures in a row end kCutShort
// with the partial kept. A 206 whose total disagrees with the known size writes nothing. A
// redirect page met while resuming is followed from the first byte. A reset never ends a body
// without length, bytes past Content-Length are dropped, and a 200 to a ranged request makes the
// next try unranged. An HTML reply is the file when the address names a page.
INSTANTIATE_TEST_SUITE_P(
    Mends, Machine,
    testing::Values(
        Case{.name = "size_survives_retries_that_get_no_reply",
             .steps = {{Ev::kConnected},
                       {Ev::kReply, Head("200 OK", Length(10)) + "0123"},
                       {Ev::kClose},
                       {Ev::kRefused},
                       {Ev::kConnected},
                       {Ev::kClose},
                       {Ev::kConnected},
                       {Ev::kReset},
                       {Ev::kConnected},
                       {Ev::kReply, Partial(4, 10, "456789")},
                       {Ev::kClose}},
             .end = TransferEnd::kComplete,
             .file = kTen,
             .requests = {kNoRange, "", Range(4), Range(4), Range(4)}},
        Case{.name = "retries_that_get_no_reply_keep_the_partial",
             .steps = {{Ev::kConnected},
                       {Ev::kReply, Head("200 OK", Length(10)) + "0123"},
                       {Ev::kClose},
                       {Ev::kRefused},
                       {Ev::kRefused},
                       {Ev::kNoHost},
                       {Ev::kRefused},
                       {Ev::kRefused}},
             .end = TransferEnd::kCutShort,
             .file = "0123",
             .requests = {kNoRange, "", "", "", "", ""}},
        Case{.name = "range_total_disagreeing_with_the_known_size",
             .steps = {{Ev::kConnected},
                       {Ev::kReply, Head("200 OK", Length(10)) + "0123"},
                       {Ev::kClose},
                       {Ev::kConnected},
                       {Ev::kReply, Partial(4, 20, "456789")}},
             .end = TransferEnd::kRangeMismatch,
             .code = 206,
             .file = "0123",
             .requests = {kNoRange, Range(4)}},
        Case{.name = "redirect_page_sent_with_200_continues_from_the_first_byte",
             .existing = kPartial,
             .silent = true,
             .steps = {{Ev::kConnected},
                       {Ev::kReply, Html("200 OK", "<h1>has moved</h1><a href=\"http://h/g.bin\">x</a>")},
                       {Ev::kConnected},
                       {Ev::kReply, Ok(kTen)}},
             .end = TransferEnd::kComplete,
             .file = kTen,
             .requests = {Range(4), "GET /g.bin HTTP/1.0\nHost: h\n" + kNoRange}},
        Case{.name = "redirect_page_of_another_status_continues_from_the_first_byte",
             .existing = kPartial,
             .silent = true,
             .steps = {{Ev::kConnected},
                       {Ev::kReply,
                        Html("302 Found", "<h1>Object moved</h1><a href=\"http://h/g.bin\">x</a>")},
                       {Ev::kConnected},
                       {Ev::kReply, Ok(kTen)}},
             .end = TransferEnd::kComplete,
             .file = kTen,
             .requests = {Range(4), "GET /g.bin HTTP/1.0\nHost: h\n" + kNoRange}},
        Case{.name = "reset_is_never_the_end_of_a_body_without_length",
             .steps = {{Ev::kConnected},
                       {Ev::kReply, Head("200 OK") + "abc"},
                       {Ev::kReset},
                       {Ev::kConnected},
                       {Ev::kReply, Partial(3, 6, "def")},
                       {Ev::kClose}},
             .end = TransferEnd::kComplete,
             .file = "abcdef",
             .requests = {kNoRange, Range(3)}},
        Case{.name = "reset_without_length_and_no_more_replies",
             .steps = {{Ev::kConnected},
                       {Ev::kReply, Head("200 OK") + "abc"},
                       {Ev::kReset},
                       {Ev::kRefused},
                       {Ev::kRefused},
                       {Ev::kRefused},
                       {Ev::kRefused},
                       {Ev::kRefused}},
             .end = TransferEnd::kCutShort,
             .file = "abc",
             .requests = {kNoRange, "", "", "", "", ""}},
        Case{.name = "bytes_past_the_length_are_not_written",
             .steps = {{Ev::kConnected}, {Ev::kReply, Head("200 OK", Length(4)) + "0123EXTRA"}},
             .end = TransferEnd::kComplete,
             .file = "0123",
             .requests = {kNoRange}},
        Case{.name = "a_200_moves_the_write_position_to_1_at_once",
             .existing = kPartial,
             .silent = true,
             .steps = {{Ev::kConnected},
                       {Ev::kReply, Head("200 OK", Length(10))},
                       {Ev::kReset},
                       {Ev::kConnected},
                       {Ev::kReply, Ok(kTen)}},
             .end = TransferEnd::kComplete,
             .file = kTen,
             .requests = {Range(4), kNoRange}},
        Case{.name = "an_html_reply_for_a_web_page_address_is_the_page",
             .url = "http://h/page.html",
             .existing = "<html>old",
             .silent = true,
             .steps = {{Ev::kConnected}, {Ev::kReply, Html("200 OK", "<html>new</html>")}},
             .end = TransferEnd::kComplete,
             .file = "<html>new</html>",
             .requests = {Range(8)}}),
    CaseName);

// A frame src of /g.bin on a page from h:8080 is followed on the same host and port; the case ends
// kNone because it stops at that second connection.
TEST(MachineMends, FrameRedirectKeepsThePagesPort) {
  Driver d =
      RunCase(Case{.name = "frame",
                   .url = "http://h:8080/f.bin",
                   .steps = {{Ev::kConnected},
                             {Ev::kReply, Html("200 OK", "<frameset><frame name=wsg_top src=\"/g.bin\">")},
                             {Ev::kConnected}},
                   .end = TransferEnd::kNone});
  ASSERT_EQ(d.connects.size(), 2u);
  EXPECT_EQ(d.connects[1], "h:8080");
  // The Host header of the followed request carries the port as well as the connect does.
  EXPECT_EQ(d.sent[1].rfind("GET /g.bin HTTP/1.0\nHost: h:8080\n", 0), 0u) << d.sent[1];
}

// With 3000 existing bytes the FTP restart point is 2999, one byte back, yet d.transcript must
// equal the two control replies exactly, with none of the existing bytes before them.
TEST(MachineMends, FtpTranscriptStartsAtItsOwnFirstByte) {
  const std::string reply = kFtpOpenTen;
  Driver d = RunCase(Case{.name = "transcript",
                          .url = "ftp://h/f.bin",
                          .existing = std::string(3000, 'p'),
                          .silent = true,
                          .steps = {{Ev::kConnected}, {Ev::kReply, "220 hi\r\n"}, {Ev::kReply, reply}},
                          .end = TransferEnd::kNone});
  EXPECT_EQ(d.transcript, "220 hi\r\n" + reply);
  EXPECT_NE(d.sent[0].find("rest 2999\n"), std::string::npos);
}

// Cancelling while the remote time is being checked (timeChecks is 1) ends kCancelled without
// asking the user, connecting or touching the partial; each late answer is fed to a fresh run.
TEST(MachineMends, CancelDuringTheResumeCheckAsksNothingAndDeletesNothing) {
  for (const Ev after : {Ev::kRemoteOlder, Ev::kNo, Ev::kYes}) {
    Driver d = RunCase(
        Case{.name = "cancel", .existing = kPartial, .steps = {{Ev::kCancel}}, .end = TransferEnd::kNone});
    EXPECT_EQ(d.timeChecks, 1);
    Feed(d, {after});  // a late answer to a question never asked changes nothing
    EXPECT_EQ(d.questions, 0);
    EXPECT_EQ(d.file, kPartial);
    EXPECT_EQ(d.machine.Result().end, TransferEnd::kCancelled);
    EXPECT_TRUE(d.connects.empty());
  }
}

// An upper-case scheme is refused as invalid: one message names the address, and the partial stays
// even though resume is not allowed.
TEST(MachineMends, InvalidAddressTouchesNoFile) {
  Driver d = RunCase(Case{.name = "invalid",
                          .url = "HTTP://h/f.bin",
                          .existing = kPartial,
                          .allowResume = false,
                          .end = TransferEnd::kNone});
  EXPECT_EQ(d.machine.Result().end, TransferEnd::kInvalidUrl);
  ASSERT_EQ(d.messages.size(), 1u);
  EXPECT_EQ(d.messages[0], "Sorry, cannot download HTTP://h/f.bin, it does not appear to be a valid URL.");
  EXPECT_EQ(d.file, kPartial);
}

// counter starts at 777 so a reset is visible. After the piece holding the headers and 2 body
// bytes it reads 0 while lastDone is 2 of 10; the next two 4-byte pieces bring it to 8 and
// lastDone to 10, and the body succeeds without a close.
TEST(MachineMends, ProgressCountsArrivalsAfterTheHeadersAgainstTheSize) {
  Driver d;
  d.counter = 777;
  DownloadStart start;
  start.url = "http://h/f.bin";
  start.target = "f.bin";
  d.Run(d.machine.Start(start));
  d.Run(d.machine.OnConnected("127.0.0.1"));
  d.Run(d.machine.OnControlBytes(Head("200 OK", Length(10)) + "01"));
  EXPECT_EQ(d.counter, 0);
  EXPECT_EQ(d.lastDone, 2);
  EXPECT_EQ(d.lastTotal, 10);
  d.Run(d.machine.OnControlBytes("2345"));
  d.Run(d.machine.OnControlBytes("6789"));
  EXPECT_EQ(d.counter, 8);
  EXPECT_EQ(d.lastDone, 10);
  EXPECT_TRUE(d.machine.Result().Succeeded());
}

}  // namespace machine_test
