#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The reply to one HTTP request, read as it arrives, in any split.
//
// Grammar (lenient about line ends: LF or CR LF):
//   reply       = status-line *header-line empty-line body
//   status-line = "HTTP/" version SP 3DIGIT [ SP reason ] LF
//   header-line = name ":" *blank value LF
// A first line that is not a status line gives no status; its block is still read
// as headers. Recovery: none. A header block longer than kMaxHeaderBlock bytes
// puts the reader in the failed state for good: no headers, no body.
namespace parv::transfer {

inline constexpr std::size_t kMaxHeaderBlock = 64 * 1024;

// "Content-Range: bytes first-last/total" (total "*" when the server does not know it).
struct ContentRange {
  std::int64_t first = 0;
  std::int64_t last = 0;
  std::optional<std::int64_t> total;
};

// The value of a Content-Range header; nothing when it does not read as above.
std::optional<ContentRange> ParseContentRange(std::string_view value);

// What one arrival brought. Each "once" item is set on exactly one arrival.
struct HttpArrival {
  bool statusLineDone = false;          // once: the first line is complete (or the block ended)
  std::optional<int> status;            // with statusLineDone, when the line carried one
  bool headersDone = false;             // once: the empty line ending the headers was in this arrival
  bool startedInBody = false;           // the whole arrival is body
  std::optional<std::string> redirect;  // once: a new address announced by the body text
  // Raw body bytes of this arrival (chunk framing included): a view into the arrival
  // passed to Feed, or into the reader for the arrival that ended the headers; valid
  // until the next Feed. A view, so that a large arrival is not copied once more.
  std::string_view body;
};

class HttpReplyReader {
 public:
  // `remoteHost` completes the path of a frame redirect.
  explicit HttpReplyReader(std::string remoteHost = "") : remoteHost_(std::move(remoteHost)) {}

  HttpArrival Feed(std::string_view arrival);

  bool Failed() const { return phase_ == Phase::kFailed; }
  bool HeadersComplete() const { return phase_ == Phase::kBody; }
  // Valid once the headers are complete:
  std::optional<std::int64_t> ContentLength() const { return contentLength_; }
  // A Content-Length header was there, readable or not.
  bool HasContentLengthHeader() const { return contentLengthSeen_; }
  bool Chunked() const { return chunked_; }
  // The Content-Range header: absent, or present and readable or not.
  bool HasContentRangeHeader() const { return contentRangeSeen_; }
  const std::optional<ContentRange>& Range() const { return contentRange_; }
  // The media type of the body in lower case, without parameters ("text/html").
  const std::string& ContentType() const { return contentType_; }
  // The body redirect scan has run (it runs on the first body bytes).
  bool RedirectScanned() const { return redirectScanned_; }
  const std::string& HeaderBlock() const { return block_; }

 private:
  enum class Phase { kHeaders, kBody, kFailed };
  void ReadHeaderLines();
  void ScanForRedirect(HttpArrival& out);

  std::string remoteHost_;
  Phase phase_ = Phase::kHeaders;
  std::string block_;      // status line and headers received so far
  std::string firstBody_;  // body bytes of the arrival that ended the headers
  bool statusLineDone_ = false;
  bool redirectScanned_ = false;
  std::optional<std::int64_t> contentLength_;
  bool contentLengthSeen_ = false;
  bool chunked_ = false;
  bool contentRangeSeen_ = false;
  std::optional<ContentRange> contentRange_;
  std::string contentType_;
};

// The three-digit status of a reply text: the characters 9 after its first "HTTP/".
std::optional<int> GetHTTPStatus(std::string_view reply);

// The value of header `name` (matched case-sensitively with its ":"): from 2 characters
// after the colon up to the nearer CR or LF, without surrounding blanks. Empty when the
// header is absent or no CR follows the value.
std::string GetHeaderValue(std::string_view reply, std::string_view name);

// The address a redirect page announces in its text, if any (see the .cpp for the four forms).
std::optional<std::string> FindBodyRedirect(std::string_view text, std::string_view remoteHost);

}  // namespace parv::transfer
