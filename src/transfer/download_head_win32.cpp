// GetHTTPHeader: HEAD requests, their redirects and the one-entry cache. What a reply
// means is JudgeHeadReply's (core); this sends, waits and keeps the cache.
#include "transfer/download_impl.h"
#include "transfer/http_request.h"
#include "transfer/proxy_route.h"
#include "transfer/remote_time.h"
#include "transfer/url.h"

namespace parv::transfer {

namespace {
// With hops 0 through 10, at most 11 HEAD requests are sent, so 10 redirects are followed; an
// eleventh redirect ends in kRedirectLimit.
constexpr int kMaxHeadRedirects = 10;

// The header block ends at a blank line, with LF or CRLF line ends ("\r\n\r\n" contains "\n\r\n").
// Past kMaxHeaderBlock the reply also counts as done, so it stops growing.
bool HeadReplyComplete(const std::string& reply) {
  return reply.find("\n\n") != std::string::npos || reply.find("\n\r\n") != std::string::npos ||
         reply.size() > kMaxHeaderBlock;
}
}  // namespace

void clsDownload::Impl::OnHeadConnect() {
  HttpRequestInput input;
  input.tag = tag;
  input.makerHost = makerHostName;
  input.agentText = agentText;
  input.absoluteTarget = headAbsoluteTarget;
  tcp->Send(BuildHttpRequest(input));
}

void clsDownload::Impl::OnHeadData() {
  // The header block is all a HEAD request wants, however it is split.
  tcp->TakeData(arrivalBuffer);
  // Arrivals accumulate until the block is complete; retiring the socket then lets the wait in
  // RunHead see headDone.
  headReply += arrivalBuffer;
  if (HeadReplyComplete(headReply)) {
    headDone = true;
    Retire(tcp);
  }
}

bool clsDownload::Impl::RunHead(const std::string& url) {
  // The request goes to the address's own host and port (or the proxy's), over TLS for https.
  const std::optional<Route> route = PlanRoute(url, proxy);
  if (!route) return false;
  CreateTCPDownloadSocket();
  Aim(route, route->connectHost, route->connectPort);
  headAbsoluteTarget = route->absoluteTarget;
  headReply.clear();
  headDone = false;
  headFailure.reset();
  headChannelFailure.reset();
  tag = "HEAD " + url;
  listener = Listener::kHead;
  lastActivity = Now();
  tcp->Connect();
  // Unsigned subtraction below keeps idle right across a wrap of Now().
  const std::uint32_t limit = IdleLimit(IdleLimitMsFor(url));
  bool ended = true;
  // Each round dispatches events, frees retired sockets, checks for a cancel, and then sleeps only
  // for the rest of the limit. For example, with limit 30000 and idle 12000, it pumps for at most
  // 18000 ms.
  while (!headDone) {
    const bool running = runtime::DispatchPendingEvents();
    DestroyRetiredWhenIdle();
    if (!running || cancelRequested) {
      result = TransferResult{TransferEnd::kCancelled, 0, "", 0, 0};
      ended = false;
      break;
    }
    // A reply completed during this round must not be judged by the idle check.
    if (headDone) break;
    const std::uint32_t idle = Now() - lastActivity;
    if (idle >= limit) {
      result = TransferResult{TransferEnd::kTimedOut, 0,
                              "no reply for " + std::to_string(limit / 1000) + " s", 0, 0};
      ended = false;
      break;
    }
    runtime::PumpEvents(limit - idle);
  }
  listener = Listener::kNone;
  Retire(tcp);
  // When the wait ended but nothing arrived, a recorded channel refusal outranks a plain socket
  // failure.
  if (ended && headReply.empty() && headChannelFailure) {
    result = *headChannelFailure;
    return false;
  }
  if (ended && headReply.empty() && headFailure) {
    result = ResultOfSocketFailure(*headFailure, route->connectHost, route->connectPort, true);
    return false;
  }
  return ended;
}

std::string clsDownload::Impl::GetHTTPHeader(const std::string& strURL, const std::string& strHeaderField,
                                             bool flgForceRefresh) {
  // Only one reply is cached, keyed by the address as asked, not by the last redirect target.
  if (!flgForceRefresh && strURL == lastHeadURL) {
    result = TransferResult{TransferEnd::kComplete, 0, "", 0, 0};
    return GetHeaderValue(lastHeadReply, strHeaderField);
  }
  std::string url = strURL;
  tag = url;
  for (int hop = 0; hop <= kMaxHeadRedirects; ++hop) {
    if (!StartsWith(url, "http://") && !StartsWith(url, "https://")) {
      result = TransferResult{TransferEnd::kInvalidUrl, 0, url, 0, 0};
      return "";
    }
    if (!RunHead(url)) return "";
    const HeadVerdict verdict = JudgeHeadReply(headReply);
    // A redirect from https to anything else is refused, with the target named in the detail.
    if (verdict.follow && StartsWith(url, "https:") && !StartsWith(*verdict.follow, "https:")) {
      result = TransferResult{TransferEnd::kRedirectLimit, 0, *verdict.follow, 0, 0};  // no downgrade
      return "";
    }
    if (verdict.follow) {
      url = *verdict.follow;
      tag = url;
      continue;
    }
    result = verdict.result;
    // A reply without a readable status line is not cached, and result keeps the verdict.
    if (!GetHTTPStatus(headReply)) return "";
    lastHeadReply = headReply;
    lastHeadURL = strURL;
    DestroySockets();
    return GetHeaderValue(lastHeadReply, strHeaderField);
  }
  result = TransferResult{TransferEnd::kRedirectLimit, 0, url, 0, 0};
  return "";
}

DateTime clsDownload::Impl::RemoteTimeOf(const std::string& url) {
  // Only HTTP can say when the server's copy changed.
  if (!StartsWith(url, "http:") && !StartsWith(url, "https:")) return 0;
  // Forcing a refresh keeps a cached reply out of the resume decision.
  return ParseHTTPDate(GetHTTPHeader(url, "Last-Modified", true));
}

std::string clsDownload::GetHTTPHeader(const std::string& strURL, const std::string& strHeaderField,
                                       bool flgForceRefresh) {
  Impl& d = *impl_;
  // Clearing this keeps a cancel left over from an earlier operation from ending this one.
  d.cancelRequested = false;
  return d.GetHTTPHeader(strURL, strHeaderField, flgForceRefresh);
}

}  // namespace parv::transfer
