/*
 * Checks the decoder that turns a chunked HTTP body into its data bytes: every way of splitting
 * the input must give the same output, each sample body must end complete or failed as listed, and
 * a failure must last. DecodeInPieces feeds the pieces in order into one decoder that appends to a
 * single string, and reads Complete and Failed only after the last piece.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transfer/chunked_decoder.h"

namespace {

using parv::transfer::ChunkedDecoder;

const std::string kData26 = "abcdefghijklmnopqrstuvwxyz";
// 26 bytes is 1a in hex; the body is 37 bytes: size line, data, CR LF, the zero-size last chunk
// and the empty line that ends it.
const std::string kBody = "1a\r\n" + kData26 + "\r\n0\r\n\r\n";

struct Outcome {
  std::string out;
  bool complete;
  bool failed;
};

// cuts are ascending offsets into body; equal cuts, or a cut at 0 or at the end, feed an empty
// piece, which must change nothing.
Outcome DecodeInPieces(const std::string& body, const std::vector<std::size_t>& cuts) {
  ChunkedDecoder decoder;
  Outcome o;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    decoder.Feed(std::string_view(body).substr(from, cut - from), o.out);
    from = cut;
  }
  decoder.Feed(std::string_view(body).substr(from), o.out);
  o.complete = decoder.Complete();
  o.failed = decoder.Failed();
  return o;
}

TEST(ChunkedDecoder, WritesExactlyTheDataBytesInEverySplit) {
  // Every single cut and every pair of cuts: inside the size line, inside the data,
  // between the data and its CR LF, inside the last chunk.
  for (std::size_t a = 0; a <= kBody.size(); ++a) {
    // b starts at a, so 741 splits of the 37 bytes are tried, empty pieces among them.
    for (std::size_t b = a; b <= kBody.size(); ++b) {
      SCOPED_TRACE(testing::Message() << "cuts " << a << "," << b);
      const Outcome o = DecodeInPieces(kBody, {a, b});
      EXPECT_EQ(o.out, kData26);
      EXPECT_TRUE(o.complete);
      EXPECT_FALSE(o.failed);
    }
  }
}

TEST(ChunkedDecoder, JudgesBodies) {
  struct Case {
    const char* name;
    std::string body;
    std::string out;
    bool complete;
    bool failed;
  } cases[] = {
      {"two chunks and an extension", "3;x=y\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", "abcde", true, false},
      {"bare LF line ends", "3\nabc\n0\n\n", "abc", true, false},
      {"upper-case hex", "A\r\n0123456789\r\n0\r\n\r\n", "0123456789", true, false},
      {"ends before its last chunk", "3\r\nabc\r\n", "abc", false, false},
      {"cut inside data", "a\r\n01234", "01234", false, false},
      {"size line not hex", "zz\r\nabc\r\n", "", false, true},
      {"garbage after data", "3\r\nabcXY0\r\n\r\n", "abc", false, true},
      {"size of 16 hex digits", "1000000000000000\r\nx", "", false, true},
      {"trailer lines ignored", "1\r\nq\r\n0\r\nX-T: 1\r\n\r\nmore", "q", true, false},
      {"empty line as size", "\r\n", "", false, true},
  };
  // Output already written stays written: "garbage after data" keeps abc yet fails, and bytes
  // after the trailer's empty line, here "more", are not written.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = DecodeInPieces(c.body, {});
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.complete, c.complete);
    EXPECT_EQ(o.failed, c.failed);
  }
}

TEST(ChunkedDecoder, StaysFailed) {
  ChunkedDecoder decoder;
  std::string out;
  // "x" is not a hex size, so the very first line fails.
  decoder.Feed("x\r\n", out);
  ASSERT_TRUE(decoder.Failed());
  // A whole valid body after the failure writes nothing and does not clear it.
  decoder.Feed("3\r\nabc\r\n0\r\n\r\n", out);
  EXPECT_TRUE(decoder.Failed());
  EXPECT_EQ(out, "");
}

}  // namespace
