#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The tunnel through an HTTP proxy that a TLS connection starts with: the CONNECT
// request and the proxy's reply to it. Portable, so it is tested natively with tables.
namespace parv::runtime {

// "CONNECT host:port HTTP/1.1" with its Host line and the empty line (CR LF line ends).
std::string BuildConnectRequest(std::string_view host, std::int32_t port);

// Reads the proxy's reply to a CONNECT, fed with bytes in any split.
// Grammar: "HTTP/" version SP 3DIGIT [SP reason] line-end, header lines, an empty line;
// line ends are CR LF or a bare LF. A 2xx status opens the tunnel; every other status
// refuses it (407: the proxy wants a login). Recovery: none; a reply that breaks the
// grammar, or whose header block passes kMaxReplyBytes, leaves the reader failed for good.
class TunnelReplyReader {
 public:
  enum class Outcome { kIncomplete, kEstablished, kRefused, kAuthRequired, kMalformed };
  static constexpr std::size_t kMaxReplyBytes = 16 * 1024;

  // Takes the next bytes; once the outcome is known, later bytes are left alone.
  Outcome Feed(std::string_view bytes);
  Outcome Result() const { return outcome_; }
  int Status() const { return status_; }  // the three-digit status, 0 before it is read
  // Bytes that came after the reply's empty line: the start of the tunnelled stream.
  std::string& Leftover() { return leftover_; }

 private:
  Outcome Decide();
  Outcome outcome_ = Outcome::kIncomplete;
  int status_ = 0;
  std::string head_;
  std::string leftover_;
};

}  // namespace parv::runtime
