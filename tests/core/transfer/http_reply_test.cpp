#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transfer/http_reply.h"

namespace {

using namespace parv::transfer;

// Everything a whole reply told the reader, however it was split.
struct Summary {
  std::optional<int> status;
  int statusLines = 0;
  bool headersDone = false;
  std::optional<std::int64_t> length;
  bool chunked = false;
  std::optional<std::string> redirect;
  std::string body;
  bool failed = false;
};

Summary Read(const std::string& reply, const std::vector<std::size_t>& cuts) {
  HttpReplyReader reader("origin.example");
  Summary s;
  std::size_t from = 0;
  auto feed = [&](std::string_view part) {
    const HttpArrival a = reader.Feed(part);
    if (a.statusLineDone) {
      ++s.statusLines;
      s.status = a.status;
    }
    if (a.headersDone) s.headersDone = true;
    if (a.redirect) s.redirect = a.redirect;
    s.body += a.body;
  };
  for (std::size_t cut : cuts) {
    feed(std::string_view(reply).substr(from, cut - from));
    from = cut;
  }
  feed(std::string_view(reply).substr(from));
  s.length = reader.ContentLength();
  s.chunked = reader.Chunked();
  s.failed = reader.Failed();
  return s;
}

TEST(HttpReplyReader, ReadsTheSameReplyInEverySplit) {
  const std::string reply =
      "HTTP/1.1 206 Partial Content\r\nServer: t\r\nContent-Length: 10\r\n"
      "Transfer-Encoding: chunked\r\n\r\n0123456789";
  for (std::size_t a = 0; a <= reply.size(); ++a) {
    for (std::size_t b = a; b <= reply.size(); b += 7) {
      SCOPED_TRACE(testing::Message() << "cuts " << a << "," << b);
      const Summary s = Read(reply, {a, b});
      EXPECT_EQ(s.statusLines, 1);
      EXPECT_EQ(s.status, 206);
      EXPECT_TRUE(s.headersDone);
      EXPECT_EQ(s.length, 10);
      EXPECT_TRUE(s.chunked);
      EXPECT_EQ(s.body, "0123456789");
    }
  }
}

TEST(HttpReplyReader, JudgesReplies) {
  struct Case {
    const char* name;
    std::string reply;
    std::optional<int> status;
    bool headersDone;
    std::optional<std::int64_t> length;
    std::string body;
  } cases[] = {
      {"header ended by a bare LF keeps its last digit", "HTTP/1.0 200 OK\nContent-Length: 5000\n\nxyz", 200,
       true, 5000, "xyz"},
      {"lower-case name, no blank", "HTTP/1.0 200 OK\r\ncontent-length:42\r\n\r\n", 200, true, 42, ""},
      {"length only in the body is not a header", "HTTP/1.0 200 OK\r\n\r\nContent-Length: 9\r\n", 200, true,
       std::nullopt, "Content-Length: 9\r\n"},
      {"unreadable length", "HTTP/1.0 200 OK\r\nContent-Length: 12x\r\n\r\n", 200, true, std::nullopt, ""},
      {"over-long length", "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", 200, true,
       std::nullopt, ""},
      {"404", "HTTP/1.1 404 Not Found\r\n\r\n", 404, true, std::nullopt, ""},
      {"no status line", "garbage\r\n\r\nbody", std::nullopt, true, std::nullopt, "body"},
      {"status with letters", "HTTP/1.1 2x0 OK\r\n\r\n", std::nullopt, true, std::nullopt, ""},
      {"headers never end", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", 200, false, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Summary s = Read(c.reply, {});
    EXPECT_EQ(s.status, c.status);
    EXPECT_EQ(s.headersDone, c.headersDone);
    EXPECT_EQ(s.length, c.length);
    EXPECT_EQ(s.body, c.body);
  }
}

TEST(HttpReplyReader, EndOfHeadersSplitAcrossArrivals) {
  // Content-Length in the first arrival, the empty line in the second: the length counts.
  const Summary s = Read("HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nabcd", {37, 38});
  EXPECT_TRUE(s.headersDone);
  EXPECT_EQ(s.length, 4);
  EXPECT_EQ(s.body, "abcd");
}

TEST(HttpReplyReader, FailsForGoodOnAnOversizedHeaderBlock) {
  HttpReplyReader reader;
  reader.Feed("HTTP/1.0 200 OK\r\n");
  const std::string filler(kMaxHeaderBlock, 'x');
  reader.Feed(filler);
  EXPECT_TRUE(reader.Failed());
  const HttpArrival later = reader.Feed("\r\n\r\nbody");
  EXPECT_TRUE(later.body.empty());
  EXPECT_FALSE(later.headersDone);
}

TEST(FindBodyRedirect, ReadsTheFourForms) {
  struct Case {
    const char* name;
    const char* text;
    std::optional<std::string> target;
  } cases[] = {
      {"has moved", "<h1>Document has moved</h1><a href=\"http://host2/x.exe\">here</a>",
       "http://host2/x.exe"},
      {"object moved", "<title>Object moved</title><a HREF=\"http://h/y\">", "http://h/y"},
      {"meta refresh", "<meta http-equiv=\"refresh\" content=\"0; url=http://h/z.exe\">", "http://h/z.exe"},
      {"meta refresh with empty url", "<meta http-equiv=\"refresh\" content=\"0; url=\">", std::nullopt},
      {"refresh too far from http-equiv",
       "<meta http-equiv=\"x\" content=\"............refresh url=http://h/\">", std::nullopt},
      {"frame", "<frame name=wsg_top src=\"/real/file.exe\">", "http://origin.example/real/file.exe"},
      {"has moved without a link end", "has moved href=\"http://h/never-closed", std::nullopt},
      {"control bytes in the address", "has moved <a href=\"http://h/a\r\nb\">", std::nullopt},
      {"plain page", "<html>hello</html>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindBodyRedirect(c.text, "origin.example"), c.target);
  }
}

TEST(HttpReplyReader, FindsARedirectPageAfterHeadersThatEndedAnArrival) {
  const std::string reply = "HTTP/1.0 200 OK\r\n\r\n<p>has moved <a href=\"http://h/n.exe\">";
  const Summary s = Read(reply, {19});
  EXPECT_EQ(s.redirect, "http://h/n.exe");
}

TEST(GetHeaderValue, NeedsTheExactNameAndACr) {
  const std::string reply = "HTTP/1.1 200 OK\r\nLast-Modified: Tue, 15 Nov 1994 08:12:31 GMT  \r\n\r\n";
  EXPECT_EQ(GetHeaderValue(reply, "Last-Modified"), "Tue, 15 Nov 1994 08:12:31 GMT");
  EXPECT_EQ(GetHeaderValue("HTTP/1.1 200 OK\r\nlast-modified: x\r\n", "Last-Modified"), "");
  EXPECT_EQ(GetHeaderValue("HTTP/1.1 200 OK\nLast-Modified: x\n", "Last-Modified"), "");
  EXPECT_EQ(GetHeaderValue("Location:", "Location"), "");
  EXPECT_EQ(GetHeaderValue("HTTP/1.1 302 Found\r\nLocation: http://h/b\r\n", "Location"), "http://h/b");
}

TEST(GetHTTPStatus, ReadsThreeDigitsAfterTheVersion) {
  EXPECT_EQ(GetHTTPStatus("HTTP/1.1 307 Temporary Redirect\r\n"), 307);
  EXPECT_EQ(GetHTTPStatus("xx HTTP/1.0 200"), 200);
  EXPECT_EQ(GetHTTPStatus("HTTP/1.1 20"), std::nullopt);
  EXPECT_EQ(GetHTTPStatus(""), std::nullopt);
}

}  // namespace

namespace {

TEST(ParseContentRange, ReadsTheRangeAndRefusesWhatDoesNotRead) {
  using parv::transfer::ParseContentRange;
  struct Case {
    const char* value;
    bool reads;
    std::int64_t first, last, total;  // total -1: "*"
  } cases[] = {
      {"bytes 4-9/10", true, 4, 9, 10},
      {"Bytes  0-0/1", true, 0, 0, 1},
      {"bytes 5-9/*", true, 5, 9, -1},
      {"bytes 9-4/10", false, 0, 0, 0},
      {"bytes 4-9/9", false, 0, 0, 0},
      {"bytes */10", false, 0, 0, 0},
      {"items 4-9/10", false, 0, 0, 0},
      {"bytes 4-/10", false, 0, 0, 0},
      {"", false, 0, 0, 0},
      {"bytes 1-2/99999999999999999999", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const auto range = ParseContentRange(c.value);
    ASSERT_EQ(range.has_value(), c.reads);
    if (!range) continue;
    EXPECT_EQ(range->first, c.first);
    EXPECT_EQ(range->last, c.last);
    EXPECT_EQ(range->total.value_or(-1), c.total);
  }
}

}  // namespace
