#include "transfer/ftp_session.h"

#include <cctype>

#include "config/string_helpers.h"
#include "transfer/bounded_number.h"

namespace parv::transfer {

FtpLogin LoginOfFtpUrl(std::string_view url) {
  FtpLogin login;
  const std::size_t at = url.find('@');
  if (at == std::string_view::npos) return login;
  const std::size_t slashes = url.find("ftp://");
  const std::size_t from = slashes == std::string_view::npos ? 0 : slashes + 6;
  if (from > at) return login;
  login.credentials = std::string(url.substr(from, at + 1 - from));
  const std::string_view pair = url.substr(from, at - from);
  const std::size_t colon = pair.find(':');
  login.user = std::string(pair.substr(0, colon));
  login.password = colon == std::string_view::npos ? "" : std::string(pair.substr(colon + 1));
  return login;
}

std::string WithoutCredentials(std::string url, const std::string& credentials) {
  if (credentials.empty()) return url;
  // The search restarts at the same index, because the erase shifts the rest of the text into
  // place; every occurrence is removed.
  for (std::size_t at = url.find(credentials); at != std::string::npos; at = url.find(credentials, at)) {
    url.erase(at, credentials.size());
  }
  return url;
}

std::string FtpPathOf(std::string_view url) {
  const std::size_t slashes = url.find("//");
  const std::size_t from = slashes == std::string_view::npos ? 0 : slashes + 2;
  const std::size_t slash = url.find('/', from);
  return slash == std::string_view::npos ? "" : std::string(url.substr(slash));
}

std::string BuildFtpScript(const FtpLogin& login, std::string_view path, std::int64_t restOffset) {
  // The offset is the number of bytes already held: resuming at 1-based byte 1001 sends "rest
  // 1000". A negative offset is sent as 0.
  return "USER " + login.user + "\nPASS " + login.password + "\ntype i\npasv\nrest " +
         std::to_string(restOffset < 0 ? 0 : restOffset) + "\nretr " + std::string(path) + "\n";
}

FtpReplies FtpReplyReader::Feed(std::string_view arrival, std::string_view controlPeer) {
  FtpReplies out;
  for (char c : arrival) {
    // Characters past kMaxLine are dropped, but the line still ends at the next newline.
    if (c == '\n') {
      ReadLine(line_, controlPeer, out);
      line_.clear();
    } else if (line_.size() < kMaxLine) {
      line_ += c;
    }
  }
  return out;
}

namespace {
// "(h1,h2,h3,h4,p1,p2)" after the phrase: the six numbers, each 0..255.
bool ReadPassiveNumbers(std::string_view text, int (&numbers)[6]) {
  const std::size_t open = text.find('(');
  const std::size_t close = text.find(')', open);
  if (open == std::string_view::npos || close == std::string_view::npos) return false;
  std::string_view inside = text.substr(open + 1, close - open - 1);
  for (int k = 0; k < 6; ++k) {
    const std::size_t comma = inside.find(',');
    if ((k < 5) == (comma == std::string_view::npos)) return false;
    const auto value = ParseDecimal(inside.substr(0, comma));
    if (!value || *value > 255) return false;
    numbers[k] = static_cast<int>(*value);
    inside.remove_prefix(comma == std::string_view::npos ? inside.size() : comma + 1);
  }
  return true;
}
}  // namespace

void FtpReplyReader::ReadLine(std::string_view line, std::string_view controlPeer, FtpReplies& out) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string lower = config::ToLowerAscii(line);
  // The first failure decides failedCode. 550 means a missing file; "login incorrect" or 530 mean
  // a refused login.
  const bool missing = lower.rfind("550 ", 0) == 0;
  if (missing || lower.find("login incorrect") != std::string::npos || lower.rfind("530 ", 0) == 0) {
    if (!out.failed) out.failedCode = missing ? 550 : 530;
    out.failed = true;
    return;
  }
  // Only a final line, with three digits and a space, counts: continuation lines such as "550-" do
  // not.
  const bool coded = lower.size() >= 4 && lower[3] == ' ' &&
                     std::isdigit(static_cast<unsigned char>(lower[0])) &&
                     std::isdigit(static_cast<unsigned char>(lower[1])) &&
                     std::isdigit(static_cast<unsigned char>(lower[2]));
  if (coded && (lower[0] == '4' || lower[0] == '5')) {
    if (out.errorCode == 0) out.errorCode = std::stoi(lower.substr(0, 3));
    return;
  }
  if (coded && (lower.rfind("226", 0) == 0 || lower.rfind("250", 0) == 0)) out.transferComplete = true;
  if (lower.find("opening binary mode data connection") != std::string::npos ||
      lower.find("ok to send data") != std::string::npos) {
    // Example "150 opening binary mode data connection for f (1234 bytes)": the size is read from
    // the last '(' up to " bytes", giving 1234.
    const std::size_t open = lower.rfind('(');
    const std::size_t bytes = lower.find(" bytes", open);
    if (open != std::string::npos && bytes != std::string::npos) {
      if (const auto size = ParseDecimal(std::string_view(lower).substr(open + 1, bytes - open - 1))) {
        out.size = size;
      }
    }
    return;
  }
  constexpr std::string_view kPassive = "entering passive mode";
  const std::size_t passive = lower.find(kPassive);
  if (passive != std::string::npos) {
    int n[6];
    if (!ReadPassiveNumbers(std::string_view(lower).substr(passive + kPassive.size()), n)) return;
    const std::int32_t port = n[4] * 256 + n[5];
    // A port of 0 is ignored. The dotted address named in the reply is compared with the control
    // connection's peer only to set passiveNamedOtherHost.
    if (port == 0) return;
    out.passivePort = port;
    const std::string named = std::to_string(n[0]) + "." + std::to_string(n[1]) + "." + std::to_string(n[2]) +
                              "." + std::to_string(n[3]);
    out.passiveNamedOtherHost = named != controlPeer;
  }
}

}  // namespace parv::transfer
