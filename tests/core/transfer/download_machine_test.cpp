// The download machine by tables: what it has always done, kept (the mends are in
// download_machine_mends_test.cpp).
#include "machine_cases.h"

namespace machine_test {

// Runs one table row and checks the whole outcome: no violation recorded by the driver, the
// machine finished with exactly one finish, the end reason and code, the file left behind, and the
// requests sent.
TEST_P(Machine, EndsWithItsReasonAndTheFileAsExpected) {
  const Case& c = GetParam();
  const Driver d = RunCase(c);
  EXPECT_EQ(d.violation, "");
  ASSERT_TRUE(d.machine.Finished()) << "connections: " << d.connects.size();
  EXPECT_EQ(d.finishes, 1);
  // Compared as ints so a mismatch prints numbers, with the result's description next to them.
  EXPECT_EQ(static_cast<int>(d.machine.Result().end), static_cast<int>(c.end))
      << DescribeTransferResult(d.machine.Result());
  // code holds the HTTP or FTP status behind the end, such as 404 or 530, and stays 0 in rows that
  // give none.
  EXPECT_EQ(d.machine.Result().code, c.code);
  // std::nullopt means no file may remain, as after the 404 in not_found_deletes_the_file; a
  // 5-byte "0123X" resumed from 4 has its last byte fetched again, so the X is replaced.
  EXPECT_EQ(d.file, c.file);
  // Asserted first so the loop reads only requests that were sent; the exact count is checked
  // after the loop, so a wrong count still shows which requests differ.
  ASSERT_LE(c.requests.size(), d.sent.size());
  for (std::size_t i = 0; i < c.requests.size(); ++i) {
    // Expected requests are substrings: kNoRange and Range(n) pick out the range part, while
    // fresh_download spells out a whole request with an empty User-Agent and the closing blank
    // line.
    EXPECT_NE(d.sent[i].find(c.requests[i]), std::string::npos) << "request " << i << ":\n" << d.sent[i];
  }
  // Equal counts mean no extra connection: five_retries_then_cut_short expects exactly six
  // requests, the first unranged and five from byte 2, before ending kCutShort with 01 kept.
  EXPECT_EQ(c.requests.size(), d.sent.size()) << "connections made";
}

// Replies the launcher has always handled, kept as they were.
INSTANTIATE_TEST_SUITE_P(
    Keeps, Machine,
    testing::Values(
        Case{.name = "fresh_download",
             .steps = {{Ev::kConnected}, {Ev::kReply, Ok(kTen)}, {Ev::kClose}},
             .end = TransferEnd::kComplete,
             .file = kTen,
             .requests = {"GET /f.bin HTTP/1.0\nHost: h\nUser-Agent: \n\n"}},
        Case{.name = "headers_and_body_in_pieces",
             .steps = {{Ev::kConnected},
                       {Ev::kReply, "HTTP/1.1 200 OK\r\nContent-Le"},
                       {Ev::kReply, "ngth: 10\r\n\r"},
                       {Ev::kReply, "\n01234"},
                       {Ev::kReply, "56789"},
                       {Ev::kClose}},
             .end = TransferEnd::kComplete,
             .file = kTen,
             .requests = {kNoRange}},
        Case{.name = "no_length_ends_with_the_close",
             .steps = {{Ev::kConnected}, {Ev::kReply, Head("200 OK") + "abc"}, {Ev::kClose}},
             .end = TransferEnd::kComplete,
             .file = "abc",
             .requests = {kNoRange}},
        Case{.name = "chunked_body",
             .steps = {{Ev::kConnected},
                       {Ev::kReply, Head("200 OK", "Transfer-Encoding: chunked\r\n") + "3\r\nabc\r\n"},
                       {Ev::kReply, "2\r\nde\r\n0\r\n\r\n"}},
             .end = TransferEnd::kComplete,
             .file = "abcde",
             .requests = {kNoRange}},
        Case{.name = "continued_with_a_range_refetches_the_last_byte",
             .existing = "0123X",
             .silent = true,
             .steps = {{Ev::kConnected}, {Ev::kReply, Partial(4, 10, "456789")}, {Ev::kClose}},
             .end = TransferEnd::kComplete,
             .file = "0123456789",
             .requests = {Range(4)}},
        Case{.name = "cut_bodies_are_retried_from_the_write_position",
             .steps = {{Ev::kConnected},
                       {Ev::kReply, Head("200 OK", Length(10)) + "0123"},
                       {Ev::kClose},
                       {Ev::kConnected},
                       {Ev::kReply, Partial(4, 10, "456")},
                       {Ev::kClose},
                       {Ev::kConnected},
                       {Ev::kReply, Partial(7, 10, "789")},
                       {Ev::kClose}},
             .end = TransferEnd::kComplete,
             .file = kTen,
             .requests = {kNoRange, Range(4), Range(7)}},
        Case{.name = "five_retries_then_cut_short",
             .steps = {{Ev::kConnected},
                       {Ev::kReply, Head("200 OK", Length(10)) + "01"},
                       {Ev::kClose},
                       {Ev::kConnected},
                       {Ev::kClose},
                       {Ev::kConnected},
                       {Ev::kClose},
                       {Ev::kConnected},
                       {Ev::kClose},
                       {Ev::kConnected},
                       {Ev::kClose},
                       {Ev::kConnected},
                       {Ev::kClose}},
             .end = TransferEnd::kCutShort,
             .file = "01",
             .requests = {kNoRange, Range(2), Range(2), Range(2), Range(2), Range(2)}},
        Case{.name = "body_redirect_is_followed_from_the_first_byte",
             .steps = {{Ev::kConnected},
                       {Ev::kReply,
                        Html("200 OK", "<h1>has moved</h1><a href=\"http://other:81/g.bin\">x</a>")},
                       {Ev::kConnected},
                       {Ev::kReply, Ok(kTen)},
                       {Ev::kClose}},
             .end = TransferEnd::kComplete,
             .file = kTen,
             .requests = {"GET /f.bin", "GET /g.bin HTTP/1.0\nHost: other:81\nUser-Agent: \n\n"}},
        Case{.name = "not_found_deletes_the_file",
             .existing = "0123",
             .silent = true,
             .steps = {{Ev::kConnected}, {Ev::kReply, Head("404 Not Found", Length(0))}},
             .end = TransferEnd::kFileMissing,
             .code = 404,
             .file = std::nullopt,
             .requests = {Range(3)}},
        Case{.name = "no_resume_allowed_starts_over",
             .existing = "old old",
             .allowResume = false,
             .steps = {{Ev::kConnected}, {Ev::kReply, Ok("new")}, {Ev::kClose}},
             .end = TransferEnd::kComplete,
             .file = "new",
             .requests = {kNoRange}},
        Case{.name = "stall_times_out_and_keeps_the_partial",
             .steps = {{Ev::kConnected}, {Ev::kReply, Head("200 OK", Length(10)) + "0123"}, {Ev::kTimeout}},
             .end = TransferEnd::kTimedOut,
             .file = "0123",
             .requests = {kNoRange}},
        Case{.name = "redirect_chain_stops_after_ten",
             .steps =
                 [] {
                   // Eleven connections, each answered by a page that redirects to the same
                   // address; ten redirects are followed, and the eleventh page ends
                   // kRedirectLimit with no file and eleven unranged requests.
                   std::vector<Step> steps;
                   for (int i = 0; i < 11; ++i) {
                     // Each round adds two steps, the connect and its redirect page.
                     steps.push_back({Ev::kConnected});
                     steps.push_back({Ev::kReply, Html("200 OK", "has moved <a href=\"http://h/f.bin\">")});
                   }
                   return steps;
                 }(),
             .end = TransferEnd::kRedirectLimit,
             .file = std::nullopt,
             .requests = std::vector<std::string>(11, kNoRange)},
        Case{.name = "ftp_download_with_its_size",
             .url = "ftp://h/pub/f.bin",
             .steps = {{Ev::kConnected},
                       {Ev::kReply,
                        "227 Entering Passive Mode (127,0,0,1,19,137).\r\n"
                        "150 Opening BINARY mode data connection (10 bytes).\r\n"},
                       {Ev::kData, "01234"},
                       {Ev::kData, "56789"},
                       {Ev::kDataClose}},
             .end = TransferEnd::kComplete,
             .file = kTen,
             .requests =
                 {"USER anonymous\nPASS guest@parvelle.example\ntype i\npasv\nrest 0\nretr /pub/f.bin\n"}},
        Case{.name = "ftp_wrong_login",
             .url = "ftp://u:p@h/f.bin",
             .steps = {{Ev::kConnected}, {Ev::kReply, "331 ok\r\n530 Login incorrect.\r\n"}},
             .end = TransferEnd::kFtpReply,
             .code = 530,
             .file = std::nullopt,
             .requests = {"USER u\nPASS p\n"}}),
    CaseName);

}  // namespace machine_test
