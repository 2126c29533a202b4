/*
 * Builds the CONNECT request that opens a tunnel through an HTTP proxy, and parses the proxy's
 * reply. TunnelReplyReader gathers fed bytes in head_ until the empty line that ends the reply's
 * header block appears. Decide then reads the status line from what came before that line, and any
 * bytes after it go to leftover_. The first outcome other than kIncomplete is kept and returned by
 * every later Feed.
 */
#include "runtime/tls_tunnel.h"

namespace parv::runtime {

std::string BuildConnectRequest(std::string_view host, std::int32_t port) {
  // A literal IPv6 address needs brackets before its port.
  const bool v6 = host.find(':') != std::string_view::npos;
  // For host "::1" and port 443 the authority is "[::1]:443", and the same text goes into both the
  // request line and the Host header.
  std::string authority;
  if (v6) authority += '[';
  authority += host;
  if (v6) authority += ']';
  authority += ':';
  authority += std::to_string(port);
  return "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n";
}

TunnelReplyReader::Outcome TunnelReplyReader::Feed(std::string_view bytes) {
  if (outcome_ != Outcome::kIncomplete) return outcome_;
  const std::size_t before = head_.size();
  head_.append(bytes);
  // The empty line may straddle the old and the new bytes: look a little behind.
  const std::size_t from = before >= 3 ? before - 3 : 0;
  std::size_t end = std::string::npos;
  std::size_t endLength = 0;
  for (std::size_t at = head_.find('\n', from); at != std::string::npos; at = head_.find('\n', at + 1)) {
    if (at >= 1 && head_[at - 1] == '\n') {
      end = at - 1;
      endLength = 2;
      break;
    }
    if (at >= 3 && head_.compare(at - 3, 3, "\r\n\r") == 0) {
      end = at - 3;
      endLength = 4;
      break;
    }
  }
  if (end == std::string::npos) {
    if (head_.size() > kMaxReplyBytes) outcome_ = Outcome::kMalformed;
    return outcome_;
  }
  // One call can hand over many bytes at once, so a terminator found in the buffer can still end
  // past the limit.
  if (end + endLength > kMaxReplyBytes) {
    outcome_ = Outcome::kMalformed;
    return outcome_;
  }
  leftover_ = head_.substr(end + endLength);
  head_.resize(end);
  outcome_ = Decide();
  return outcome_;
}

TunnelReplyReader::Outcome TunnelReplyReader::Decide() {
  // "HTTP/" then a version without blanks, one space and three digits.
  if (head_.compare(0, 5, "HTTP/") != 0) return Outcome::kMalformed;
  const std::size_t space = head_.find(' ');
  if (space == std::string::npos || head_.size() < space + 4) return Outcome::kMalformed;
  int status = 0;
  for (std::size_t i = space + 1; i < space + 4; ++i) {
    if (head_[i] < '0' || head_[i] > '9') return Outcome::kMalformed;
    status = status * 10 + (head_[i] - '0');
  }
  const std::size_t after = space + 4;
  if (after < head_.size() && head_[after] != ' ' && head_[after] != '\r' && head_[after] != '\n') {
    return Outcome::kMalformed;
  }
  status_ = status;
  if (status >= 200 && status <= 299) return Outcome::kEstablished;
  return status == 407 ? Outcome::kAuthRequired : Outcome::kRefused;
}

}  // namespace parv::runtime
