/*
 * Builds the text of one HTTP/1.0 request from the download tag. The scheme and host are cut out
 * of the tag, which leaves the method and target. The host goes into a Host line, and a Range line
 * asks to continue a partial file. HEAD, POST and plain tags differ only in how the text is put
 * together at the end.
 */
#include "transfer/http_request.h"

#include "transfer/url.h"

namespace parv::transfer {

namespace {
void RemoveAll(std::string& text, const std::string& what) {
  if (what.empty()) return;
  // The search resumes at the erase point, so copies that sit side by side are all removed. An
  // empty `what` would match everywhere, which is why the function returns early for it.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
    text.erase(at, what.size());
  }
}
}  // namespace

std::string BuildHttpRequest(const HttpRequestInput& input) {
  constexpr std::string_view kScheme = "http://";
  std::string target = input.tag;
  std::string host;
  const std::size_t scheme = target.find(kScheme);
  if (scheme != std::string::npos) {
    host = HostOfRemainder(std::string_view(target).substr(scheme + kScheme.size()));
    RemoveAll(target, std::string(kScheme) + host);
  }
  // An address without a path asks for the root rather than sending an empty target.
  if (target.empty() || target.back() == ' ') target += '/';

  std::string agent;
  // Only tags aimed at the maker's host or the game-service host get the agent text; every other
  // request sends an empty User-Agent value.
  if (StartsWith(input.tag, std::string(kScheme) + input.makerHost) ||
      StartsWith(input.tag, std::string(kScheme) + kGameServiceHost)) {
    agent = input.agentText;
  }

  std::string head = target + " HTTP/1.0\nHost: " + host + "\nUser-Agent: " + agent;
  // A writePos of 101 means 100 bytes are already held, so the request asks for "bytes=100-". A
  // writePos of 1 asks for the whole file.
  if (input.writePos >= 2) head += "\nRange: bytes=" + std::to_string(input.writePos - 1) + "-";
  head += "\n";

  if (StartsWith(input.tag, "HEAD ")) return head + "\n";
  if (StartsWith(input.tag, "POST ")) {
    return head + "Content-Type: text/plain\r\nContent-Length: " + std::to_string(input.postData.size()) +
           "\n\n" + input.postData + "\n";
  }
  // A plain address tag carries no method, so GET is put in front of it.
  return "GET " + head + "\n";
}

}  // namespace parv::transfer
