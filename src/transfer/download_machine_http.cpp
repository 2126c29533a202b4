// The HTTP side of the download machine: the request, the status, the headers, the
// body redirects and the body. Only a 200 or a 206 that continues at the asked position
// brings the file's bytes; every other reply writes nothing.
#include "config/string_helpers.h"
#include "transfer/download_machine.h"
#include "transfer/http_request.h"
#include "transfer/url.h"

namespace parv::transfer {

namespace {

// An address that names a page rather than a file: an HTML reply is then what was asked for.
bool NamesAWebPage(std::string_view url) {
  std::string path = config::ToLowerAscii(url.substr(0, url.find_first_of("?#")));
  for (const char* ending : {".htm", ".html", ".shtml", ".php", ".asp", ".aspx", "/"}) {
    if (EndsWith(path, ending)) return true;
  }
  return false;
}

}  // namespace

void DownloadMachine::SendHttpRequest() {
  HttpRequestInput input;
  input.tag = start_.post ? "POST " + url_ : url_;
  input.writePos = pos_;
  input.postData = start_.postData;
  input.makerHost = start_.makerHost;
  input.agentText = start_.agentText;
  input.absoluteTarget = route_ && route_->absoluteTarget;
  outgoing_ = BuildHttpRequest(input);
  EmitBytes(ActionKind::kSend, outgoing_, 0);
  Enter(State::kHttpHeaders);
}

void DownloadMachine::OnHttpBytes(std::string_view bytes) {
  const HttpArrival arrival = reply_.Feed(bytes);
  if (reply_.Failed()) {
    Finish(Failure(TransferEnd::kMalformedReply, 0, "header block too large"));
    return;
  }
  if (state_ == State::kHttpHeaders && arrival.statusLineDone) {
    status_ = arrival.status;
    const int status = status_.value_or(0);
    if (status == 200) {
      // The whole file follows, also when a range was asked for.
      pos_ = 1;
      Emit(ActionKind::kProgressCounter, "", 0);
    } else if (status == 407 && route_ && route_->proxy) {
      Finish(Failure(TransferEnd::kProxyAuthRequired, status, route_->proxy->Authority()));
      return;
    } else if (status / 10 == 40 || status == 410 || status == 500) {
      const bool gone = !start_.post && (status == 404 || status == 410);
      Finish(Failure(gone ? TransferEnd::kFileMissing : TransferEnd::kHttpStatus, status));
      return;
    } else if (status == 206 && askedPos_ >= 2) {
      Emit(ActionKind::kProgressCounter, "", pos_);
    }
  }
  if (state_ == State::kHttpHeaders) {
    if (!arrival.headersDone) return;
    AcceptHeaders();
  }
  if (state_ == State::kHttpDeciding) {
    // The body redirect scan runs on the first body bytes; an empty body has none.
    const bool noBody = reply_.ContentLength() == 0;
    if (reply_.RedirectScanned() || noBody) Decide(arrival.redirect);
    return;
  }
  if (state_ == State::kHttpBody) OnHttpBody(arrival, bytes.size());
}

void DownloadMachine::AcceptHeaders() {
  const int status = status_.value_or(0);
  if ((status != 200 && status != 206) || HtmlInsteadOfFile()) {
    Enter(State::kHttpDeciding);
    return;
  }
  if (reply_.HasContentLengthHeader() && !reply_.ContentLength()) {
    Finish(Failure(TransferEnd::kMalformedReply, 0, "unreadable Content-Length"));
    return;
  }
  const std::int64_t base = pos_ - 1;
  std::optional<std::int64_t> size;
  if (reply_.ContentLength()) size = base + *reply_.ContentLength();
  if (status == 206) {
    // Only a range that starts where the file goes on, for the file whose size is known.
    const auto& range = reply_.Range();
    const bool known = expected_ && *expected_ >= 0;
    if (!range || range->first != askedPos_ - 1 || (range->total && known && *range->total != *expected_)) {
      Finish(Failure(TransferEnd::kRangeMismatch, 206));
      return;
    }
    // The file's size is the range's total; a shorter range is written and the rest retried.
    if (range->total) size = range->total;
  }
  expected_ = size.value_or(-1);
  gotFileReply_ = true;
  if (*expected_ >= 0 && !SpaceFor(*expected_)) return;
  Enter(State::kHttpBody);
  EmitPhase(TransferPhase::kReceiving);
}

bool DownloadMachine::HtmlInsteadOfFile() const {
  // A sign-in page answering a range request: the partial file is not replaced by it.
  return !start_.post && askedPos_ >= 2 && status_ == 200 && reply_.ContentType() == "text/html" &&
         !NamesAWebPage(url_);
}

void DownloadMachine::Decide(const std::optional<std::string>& redirect) {
  if (redirect) {
    FollowRedirect(*redirect);
  } else if (!status_) {
    Finish(Failure(TransferEnd::kMalformedReply, 0, "no status line"));
  } else if (*status_ == 200) {
    Finish(Failure(TransferEnd::kWebPage, 0, url_));
  } else if (*status_ == 416) {
    Finish(Failure(TransferEnd::kRangeMismatch, 416));
  } else {
    Finish(Failure(TransferEnd::kHttpStatus, *status_));
  }
}

void DownloadMachine::OnHttpBody(const HttpArrival& arrival, std::size_t rawSize) {
  if (arrival.redirect) {
    FollowRedirect(*arrival.redirect);
    return;
  }
  // The dialog's counter: raw bytes of every arrival after the one that ended the headers.
  if (arrival.startedInBody && expected_ && *expected_ >= 1) {
    Emit(ActionKind::kProgressArrival, "", static_cast<std::int64_t>(rawSize), *expected_);
  }
  std::string_view body = arrival.body;
  if (reply_.Chunked()) {
    decoded_.clear();
    decoder_.Feed(arrival.body, decoded_);
    body = decoded_;
  }
  WriteFileBytes(body);
  if (reply_.Chunked() && decoder_.Failed()) {
    Finish(Failure(TransferEnd::kMalformedReply, 0, "bad chunk"));
    return;
  }
  // Everything announced has come: the verdict need not wait for the server's close.
  const bool allThere = reply_.Chunked() ? decoder_.Complete() : (expected_ >= 0 && FileComplete());
  if (allThere) Verdict();
}

void DownloadMachine::OnHttpClosed() {
  if (state_ == State::kHttpDeciding) {
    Decide(std::nullopt);
  } else {
    Verdict();
  }
}

}  // namespace parv::transfer
