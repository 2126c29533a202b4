#include "transfer/http_reply.h"

#include "config/string_helpers.h"
#include "transfer/bounded_number.h"

namespace parv::transfer {

namespace {
constexpr std::size_t kMaxRedirectLength = 2048;

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<int> StatusOfLine(std::string_view line) {
  if (line.substr(0, 5) != "HTTP/") return std::nullopt;
  return GetHTTPStatus(line);
}

// The end of the header block: just past the first empty line (LF LF or LF CR LF).
std::optional<std::size_t> EndOfBlock(std::string_view text, std::size_t from) {
  for (std::size_t lf = text.find('\n', from); lf != std::string_view::npos; lf = text.find('\n', lf + 1)) {
    if (lf + 1 < text.size() && text[lf + 1] == '\n') return lf + 2;
    if (lf + 2 < text.size() && text[lf + 1] == '\r' && text[lf + 2] == '\n') return lf + 3;
  }
  return std::nullopt;
}

// The text between `open` (found after `from`) and the next `close`; empty when either is missing.
std::string Between(std::string_view text, std::string_view lower, std::size_t from, std::string_view open,
                    std::string_view close) {
  const std::size_t start = lower.find(open, from);
  if (start == std::string_view::npos) return "";
  const std::size_t begin = start + open.size();
  const std::size_t end = text.find(close, begin);
  if (end == std::string_view::npos || end - begin > kMaxRedirectLength) return "";
  return std::string(text.substr(begin, end - begin));
}

bool HasControlBytes(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}
}  // namespace

// Four forms, first match wins:
//   "has moved" / "object moved": the href="..." target, ending at the quote before ">";
//   a meta refresh ("http-equiv" then "refresh" at most 19 characters on) with url=...";
//   a frame named wsg_top: "http://" + remote host + its src="..." path.
// A form whose address cannot be read, or holds control bytes, announces nothing.
std::optional<std::string> FindBodyRedirect(std::string_view text, std::string_view remoteHost) {
  const std::string lowerText = config::ToLowerAscii(text);
  const std::string_view lower = lowerText;
  std::string target;
  const std::size_t npos = std::string_view::npos;
  const std::size_t equiv = lower.find("http-equiv");
  const std::size_t refresh = lower.find("refresh");
  if (lower.find("has moved") != npos) {
    target = Between(text, lower, 0, "href=\"", "\">");
  } else if (equiv != npos && refresh != npos && refresh > equiv && refresh - equiv <= 19 &&
             lower.find("url=") != npos) {
    target = Between(text, lower, 0, "url=", "\"");
  } else if (lower.find("frame name=wsg_top") != npos) {
    const std::string path = Between(text, lower, 0, "src=\"", "\"");
    if (!path.empty()) target = "http://" + std::string(remoteHost) + path;
  } else if (lower.find("object moved") != npos) {
    target = Between(text, lower, 0, "href=\"", "\">");
  }
  if (target.empty() || HasControlBytes(target)) return std::nullopt;
  return target;
}

HttpArrival HttpReplyReader::Feed(std::string_view arrival) {
  HttpArrival out;
  if (phase_ == Phase::kFailed) return out;
  if (phase_ == Phase::kBody) {
    out.startedInBody = true;
    out.body = arrival;
    ScanForRedirect(out);
    return out;
  }
  // Look for the end of the block from two bytes before the new ones: its empty
  // line may straddle the boundary.
  const std::size_t searchFrom = block_.size() >= 2 ? block_.size() - 2 : 0;
  block_.append(arrival);
  const auto end = EndOfBlock(block_, searchFrom);
  if ((end ? *end : block_.size()) > kMaxHeaderBlock) {
    phase_ = Phase::kFailed;
    block_.clear();
    return out;
  }
  const std::size_t firstLf = block_.find('\n');
  if (!statusLineDone_ && (firstLf != std::string::npos || end)) {
    statusLineDone_ = true;
    out.statusLineDone = true;
    out.status = StatusOfLine(std::string_view(block_).substr(0, firstLf));
  }
  if (!end) return out;

  firstBody_ = block_.substr(*end);
  out.body = firstBody_;
  block_.resize(*end);
  phase_ = Phase::kBody;
  out.headersDone = true;
  ReadHeaderLines();
  ScanForRedirect(out);
  return out;
}

void HttpReplyReader::ReadHeaderLines() {
  std::string_view rest = block_;
  rest.remove_prefix(rest.find('\n') + 1);  // the status line
  while (!rest.empty()) {
    const std::size_t lf = rest.find('\n');
    const std::string_view line = rest.substr(0, lf);
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string name = config::ToLowerAscii(TrimBlanks(line.substr(0, colon)));
    const std::string_view value = TrimBlanks(line.substr(colon + 1));
    if (name == "content-length") {
      contentLengthSeen_ = true;
      contentLength_ = ParseDecimal(value);
    } else if (name == "transfer-encoding") {
      chunked_ = config::ToLowerAscii(value) == "chunked";
    } else if (name == "content-range") {
      contentRangeSeen_ = true;
      contentRange_ = ParseContentRange(value);
    } else if (name == "content-type") {
      contentType_ = config::ToLowerAscii(TrimBlanks(value.substr(0, value.find(';'))));
    }
  }
}

void HttpReplyReader::ScanForRedirect(HttpArrival& out) {
  // A page that announces a move says so in its first bytes: one look at the
  // header block with the first body bytes decides.
  if (redirectScanned_ || out.body.empty()) return;
  redirectScanned_ = true;
  out.redirect = FindBodyRedirect(block_ + std::string(out.body), remoteHost_);
}

// Grammar: "bytes" 1*blank first "-" last "/" ( total | "*" ), first <= last < total.
std::optional<ContentRange> ParseContentRange(std::string_view value) {
  const std::string lower = config::ToLowerAscii(TrimBlanks(value));
  std::string_view text = lower;
  if (text.substr(0, 5) != "bytes") return std::nullopt;
  text = TrimBlanks(text.substr(5));
  const std::size_t dash = text.find('-');
  const std::size_t slash = text.find('/');
  if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash) return std::nullopt;
  const auto first = ParseDecimal(text.substr(0, dash));
  const auto last = ParseDecimal(text.substr(dash + 1, slash - dash - 1));
  if (!first || !last || *last < *first) return std::nullopt;
  ContentRange range{*first, *last, std::nullopt};
  const std::string_view total = text.substr(slash + 1);
  if (total != "*") {
    range.total = ParseDecimal(total);
    if (!range.total || *range.total <= *last) return std::nullopt;
  }
  return range;
}

std::optional<int> GetHTTPStatus(std::string_view reply) {
  const std::size_t at = reply.find("HTTP/");
  if (at == std::string_view::npos || reply.size() < at + 12) return std::nullopt;
  const std::string_view code = reply.substr(at + 9, 3);
  for (char c : code) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
}

std::string GetHeaderValue(std::string_view reply, std::string_view name) {
  const std::size_t at = reply.find(std::string(name) + ":");
  if (at == std::string_view::npos) return "";
  const std::size_t start = at + name.size() + 2;
  if (start > reply.size()) return "";
  const std::size_t cr = reply.find('\r', start);
  if (cr == std::string_view::npos) return "";
  const std::size_t lf = reply.find('\n', start);
  const std::size_t end = lf < cr ? lf : cr;
  std::string_view value = reply.substr(start, end - start);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return std::string(value);
}

}  // namespace parv::transfer
