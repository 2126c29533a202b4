/*
 * Decodes the chunked coding with a state machine whose state, remaining count and counters
 * persist between Feed calls, so a size line or CR LF split across parts resumes where it stopped.
 */
#include "transfer/chunked_decoder.h"

#include <algorithm>

namespace parv::transfer {

namespace {
constexpr int kMaxSizeDigits = 15;
constexpr std::size_t kMaxExtension = 4096;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void ChunkedDecoder::Feed(std::string_view part, std::string& out) {
  std::size_t i = 0;
  while (i < part.size()) {
    const char c = part[i];
    switch (state_) {
      case State::kSize: {
        const int digit = HexValue(c);
        if (digit >= 0 && sizeDigits_ < kMaxSizeDigits) {
          remaining_ = remaining_ * 16 + digit;
          ++sizeDigits_;
        } else if (digit < 0 && sizeDigits_ > 0) {
          state_ = State::kSizeRest;
          continue;  // the same byte starts the rest of the line
        } else {
          // Reached for a first byte that is not a hex digit, or for a 16th digit; 15 digits keep
          // remaining_ below 16^15, inside int64.
          state_ = State::kFailed;
        }
        ++i;
        break;
      }
      case State::kSizeRest:
        if (c == '\n') {
          // A size of 0 ends the body at the LF of its line; trailer lines are never read.
          state_ = remaining_ == 0 ? State::kDone : State::kData;
          sizeDigits_ = 0;
          extensionLength_ = 0;
        } else if (++extensionLength_ > kMaxExtension) {
          state_ = State::kFailed;
        }
        ++i;
        break;
      case State::kData: {
        // Takes what is due or what this part holds, whichever is smaller: a 10-byte chunk fed 4
        // bytes appends 4 and leaves 6 due.
        const std::size_t take = static_cast<std::size_t>(
            std::min<std::int64_t>(remaining_, static_cast<std::int64_t>(part.size() - i)));
        out.append(part.substr(i, take));
        remaining_ -= static_cast<std::int64_t>(take);
        i += take;
        if (remaining_ == 0) state_ = State::kDataCr;
        break;
      }
      case State::kDataCr:
        if (c == '\r') {
          state_ = State::kDataLf;
          ++i;
        } else {
          // No byte is consumed, so the same byte is then checked for LF.
          state_ = State::kDataLf;  // a bare LF is accepted
        }
        break;
      case State::kDataLf:
        state_ = c == '\n' ? State::kSize : State::kFailed;
        ++i;
        break;
      case State::kDone:
      case State::kFailed:
        return;
    }
  }
}

}  // namespace parv::transfer
