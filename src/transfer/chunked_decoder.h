#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Streaming decoder of the chunked transfer coding, fed with body bytes in any split.
//
// Grammar (lenient: a bare LF is accepted wherever CR LF is due):
//   body  = *chunk last-chunk *trailer-line
//   chunk = hex-size [ ";" ext | blanks ] CRLF data CRLF
//   last-chunk = 1*"0" [ ext ] CRLF          (everything after it is ignored)
// Recovery: none. A size line that does not start with a hex digit, a size of more
// than 15 hex digits, an over-long extension or anything but CR LF after the data
// puts the decoder in the failed state for good; it then outputs nothing more.
namespace parv::transfer {

class ChunkedDecoder {
 public:
  // Appends the data bytes found in `part` to `out`.
  void Feed(std::string_view part, std::string& out);
  bool Complete() const { return state_ == State::kDone; }
  bool Failed() const { return state_ == State::kFailed; }

 private:
  enum class State { kSize, kSizeRest, kData, kDataCr, kDataLf, kDone, kFailed };
  State state_ = State::kSize;
  std::int64_t remaining_ = 0;  // data bytes of the current chunk still due
  int sizeDigits_ = 0;
  std::size_t extensionLength_ = 0;
};

}  // namespace parv::transfer
