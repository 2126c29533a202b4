#include "transfer/http_request.h"

#include "transfer/proxy_route.h"
#include "transfer/url.h"

namespace parv::transfer {

namespace {
void RemoveAll(std::string& text, const std::string& what) {
  if (what.empty()) return;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
    text.erase(at, what.size());
  }
}
}  // namespace

std::string BuildHttpRequest(const HttpRequestInput& input) {
  std::string target = input.tag;
  std::string host;
  // The first "https://" or "http://" names the host.
  const std::size_t secure = target.find("https://");
  const std::size_t plain = target.find("http://");
  const bool isSecure = secure != std::string::npos && (plain == std::string::npos || secure < plain);
  const std::string scheme = isSecure ? "https://" : "http://";
  const std::size_t at = isSecure ? secure : plain;
  if (at != std::string::npos) {
    host = HostOfRemainder(std::string_view(target).substr(at + scheme.size()));
    if (input.absoluteTarget) {
      target = target.substr(0, at) + AbsoluteFormTarget(std::string_view(target).substr(at));
    } else {
      RemoveAll(target, scheme + host);
    }
  }
  // An address without a path asks for the root rather than sending an empty target.
  if (target.empty() || target.back() == ' ') target += '/';

  std::string agent;
  for (const char* ownScheme : {"http://", "https://"}) {
    if (StartsWith(input.tag, ownScheme + input.makerHost) ||
        StartsWith(input.tag, ownScheme + std::string(kGameServiceHost))) {
      agent = input.agentText;
    }
  }

  std::string head = target + " HTTP/1.0\nHost: " + host + "\nUser-Agent: " + agent;
  if (input.writePos >= 2) head += "\nRange: bytes=" + std::to_string(input.writePos - 1) + "-";
  head += "\n";

  if (StartsWith(input.tag, "HEAD ")) return head + "\n";
  if (StartsWith(input.tag, "POST ")) {
    return head + "Content-Type: text/plain\r\nContent-Length: " + std::to_string(input.postData.size()) +
           "\n\n" + input.postData + "\n";
  }
  return "GET " + head + "\n";
}

}  // namespace parv::transfer
