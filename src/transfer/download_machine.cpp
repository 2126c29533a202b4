// The download as a whole: attempts, retries, redirects, the verdict and the file's fate.
// The start and the resume choice are in download_machine_start.cpp, the HTTP and FTP
// replies in download_machine_http.cpp and download_machine_ftp.cpp.
#include "transfer/download_machine.h"

#include <algorithm>

#include "transfer/url.h"

namespace parv::transfer {

void DownloadMachine::Enter(State next) {
  state_ = next;
}

DownloadMachine::Actions& DownloadMachine::Begin() {
  actions_.clear();
  return actions_;
}

void DownloadMachine::Emit(ActionKind kind, std::string text, std::int64_t number, std::int64_t total) {
  Action action;
  action.kind = kind;
  action.text = std::move(text);
  action.number = number;
  action.total = total;
  actions_.push_back(std::move(action));
}

void DownloadMachine::EmitBytes(ActionKind kind, std::string_view bytes, std::int64_t position) {
  Action action;
  action.kind = kind;
  action.bytes = bytes;
  action.number = position;
  actions_.push_back(std::move(action));
}

void DownloadMachine::EmitPhase(TransferPhase phase) {
  Emit(ActionKind::kPhase, host_ + ":" + std::to_string(port_));
  actions_.back().phase = phase;
}

TransferResult DownloadMachine::Failure(TransferEnd end, int code, std::string detail) const {
  TransferResult result;
  result.end = end;
  result.code = code;
  result.detail = std::move(detail);
  return result;
}

std::uint32_t DownloadMachine::IdleLimitMs() const {
  return IdleLimitMsFor(url_);
}

void DownloadMachine::Connect() {
  if (!opened_) {
    opened_ = true;
    if (!start_.target.empty() || ftp_) Emit(ActionKind::kOpenTarget);
    if (!start_.target.empty() && !length_) length_ = 0;
  }
  const std::size_t schemeLength = ftp_ ? 6 : (StartsWith(url_, "https:") ? 8 : 7);
  std::string remainder = url_.substr(std::min<std::size_t>(schemeLength, url_.size()));
  if (ftp_) {
    if (const std::size_t at = remainder.find('@'); at != std::string::npos) remainder.erase(0, at + 1);
  }
  const HostPort hp = ExtractPort(remainder);
  host_ = hp.host;
  // FTP honours a port in the address (ftp://host:2121/x) and uses 21 otherwise.
  port_ = (ftp_ && HostOfRemainder(remainder).find(':') == std::string::npos) ? 21 : hp.port;
  // HTTP and HTTPS may go through the user's proxy; https uses 443 unless a port is written.
  route_ = ftp_ ? std::nullopt : PlanRoute(url_, start_.proxy);
  if (route_) {
    host_ = route_->connectHost;
    port_ = route_->connectPort;
  }

  askedPos_ = pos_;
  connected_ = false;
  // A frame redirect names a path on the host this request goes to, port included.
  reply_ = HttpReplyReader(HostOfRemainder(remainder));
  decoder_ = ChunkedDecoder();
  status_.reset();
  bodyStarted_ = false;
  ftpReplies_ = FtpReplyReader();
  serverSaidComplete_ = false;
  tag_ = url_;
  Emit(ActionKind::kSetTag, tag_);
  Enter(State::kConnecting);
  EmitPhase(TransferPhase::kConnecting);
  Emit(ActionKind::kConnect, host_, port_);
  actions_.back().route = route_;
}

void DownloadMachine::CloseConnections() {
  if (ftp_ && connected_) {
    outgoing_ = "quit\n";
    EmitBytes(ActionKind::kSend, outgoing_, 0);
  }
  connected_ = false;
  Emit(ActionKind::kCloseConnections);
}

const DownloadMachine::Actions& DownloadMachine::OnConnected(const std::string& peer) {
  Begin();
  if (state_ != State::kConnecting) return actions_;
  connected_ = true;
  if (ftp_) {
    SendFtpScript(peer);
  } else {
    SendHttpRequest();
  }
  EmitPhase(TransferPhase::kWaitingForReply);
  return actions_;
}

const DownloadMachine::Actions& DownloadMachine::OnControlBytes(std::string_view bytes) {
  Begin();
  if (state_ == State::kFtpTransfer || state_ == State::kFtpFinalReply) {
    OnFtpReplies(bytes);
  } else if (state_ == State::kHttpHeaders || state_ == State::kHttpDeciding || state_ == State::kHttpBody) {
    OnHttpBytes(bytes);
  }
  return actions_;
}

const DownloadMachine::Actions& DownloadMachine::OnControlClosed() {
  Begin();
  switch (state_) {
    case State::kConnecting:
    case State::kHttpHeaders:
    case State::kFtpTransfer:
      if (state_ == State::kFtpTransfer && FileComplete()) {
        Finish(Failure(TransferEnd::kComplete));
      } else {
        EndAttempt(Failure(TransferEnd::kNoReply, 0, host_ + ":" + std::to_string(port_)));
      }
      break;
    case State::kHttpDeciding:
    case State::kHttpBody:
      OnHttpClosed();
      break;
    case State::kFtpFinalReply:
      // The data connection closed normally and no error reply came.
      Finish(Failure(TransferEnd::kComplete));
      break;
    default:
      break;
  }
  return actions_;
}

TransferResult ResultOfSocketFailure(SocketFailure failure, const std::string& host, std::int32_t port,
                                     bool connected) {
  TransferResult result;
  if (failure == SocketFailure::kHostNotFound) {
    result.end = TransferEnd::kHostNotFound;
    result.detail = host;
    return result;
  }
  // A reset is never the end of a body, whether its length was named or not.
  result.end = (failure == SocketFailure::kRefused || !connected) ? TransferEnd::kConnectionRefused
                                                                  : TransferEnd::kNoReply;
  result.detail = host + ":" + std::to_string(port);
  return result;
}

const DownloadMachine::Actions& DownloadMachine::OnControlFailed(SocketFailure failure) {
  Begin();
  if (state_ == State::kFtpFinalReply) {
    Finish(Failure(TransferEnd::kComplete));
    return actions_;
  }
  if (state_ == State::kHttpDeciding) {
    Decide(std::nullopt);
    return actions_;
  }
  if (state_ < State::kConnecting || state_ == State::kDone) return actions_;
  EndAttempt(ResultOfSocketFailure(failure, host_, port_, connected_));
  return actions_;
}

const DownloadMachine::Actions& DownloadMachine::OnTimedOut(std::uint32_t idleMs) {
  Begin();
  if (state_ == State::kFtpFinalReply) {
    Finish(Failure(TransferEnd::kComplete));
  } else if (state_ != State::kDone && state_ != State::kIdle) {
    Finish(Failure(TransferEnd::kTimedOut, 0, "no data for " + std::to_string(idleMs / 1000) + " s"));
  }
  return actions_;
}

const DownloadMachine::Actions& DownloadMachine::OnCancel() {
  Begin();
  if (state_ == State::kDone || state_ == State::kIdle) return actions_;
  // A file that is already whole still counts as complete.
  const bool whole = FileComplete() && (!reply_.Chunked() || decoder_.Complete());
  Finish(whole ? Failure(TransferEnd::kComplete) : Failure(TransferEnd::kCancelled));
  return actions_;
}

const DownloadMachine::Actions& DownloadMachine::OnChannelRefused(const TransferResult& why) {
  Begin();
  if (state_ >= State::kConnecting && state_ != State::kDone) Finish(why);
  return actions_;
}

const DownloadMachine::Actions& DownloadMachine::OnWriteFailed() {
  Begin();
  if (state_ != State::kDone) Finish(Failure(TransferEnd::kWriteFailed, 0, start_.target));
  return actions_;
}

void DownloadMachine::EndAttempt(const TransferResult& failure) {
  CloseConnections();
  // Retries continue from the write position, but only for a file the server has been
  // serving: an address that never answered with the file fails at once.
  if (!start_.post && gotFileReply_ && retries_ < kMaxRetries) {
    ++retries_;
    Connect();
    return;
  }
  if (!gotFileReply_ || start_.post) {
    Finish(failure);
    return;
  }
  std::string detail = std::to_string(pos_ - 1);
  if (expected_ && *expected_ >= 0) detail += " of " + std::to_string(*expected_);
  Finish(Failure(TransferEnd::kCutShort, 0, detail + " bytes; last: " + DescribeTransferResult(failure)));
}

void DownloadMachine::FollowRedirect(const std::string& target) {
  tag_ = "redirect:" + target;
  Emit(ActionKind::kSetTag, tag_);
  CloseConnections();
  // http: may lead to https:, never back: a secure address is not given up for a plain one.
  const bool secureNow = StartsWith(url_, "https:");
  const bool allowed = StartsWith(target, "https:") || (StartsWith(target, "http:") && !secureNow);
  if (start_.post || !allowed || redirects_ >= kMaxRedirects) {
    Finish(Failure(TransferEnd::kRedirectLimit, 0, target));
    return;
  }
  ++redirects_;
  url_ = target;
  pos_ = 1;  // another address: its bytes start the file over
  Connect();
}

void DownloadMachine::Verdict() {
  const bool unknownSize = !expected_ || *expected_ < 0;
  const bool bodyWhole = !reply_.Chunked() || decoder_.Complete();
  if ((unknownSize && (ftp_ || bodyWhole)) || (!unknownSize && FileComplete() && bodyWhole)) {
    Finish(Failure(TransferEnd::kComplete));
    return;
  }
  EndAttempt(Failure(TransferEnd::kCutShort));
}

bool DownloadMachine::FileComplete() const {
  if (!expected_ || *expected_ < 0) return false;
  const std::int64_t have = start_.target.empty() ? pos_ - 1 : length_.value_or(-1);
  return have == *expected_;
}

bool DownloadMachine::SpaceFor(std::int64_t size) {
  if (!start_.freeBytes || start_.target.empty()) return true;
  const std::int64_t current = length_.value_or(0);
  const std::int64_t needed = size - current;
  // Free space measured at the start, less what this download has added since.
  const std::int64_t available = *start_.freeBytes - (current - lengthAtStart_);
  if (needed <= available) return true;
  TransferResult full = Failure(TransferEnd::kDiskFull);
  full.bytesNeeded = needed;
  full.bytesAvailable = std::max<std::int64_t>(0, available);
  Finish(full);
  return false;
}

void DownloadMachine::WriteFileBytes(std::string_view bytes) {
  if (expected_ && *expected_ >= 0) {
    // Bytes past the announced size are not the file's.
    const std::int64_t room = *expected_ - (pos_ - 1);
    if (room <= 0) return;
    if (static_cast<std::int64_t>(bytes.size()) > room)
      bytes = bytes.substr(0, static_cast<std::size_t>(room));
  }
  if (bytes.empty()) return;
  const auto size = static_cast<std::int64_t>(bytes.size());
  if (!start_.target.empty()) {
    // Writing from the first byte makes a new copy: nothing of an older one may stay behind it.
    if (pos_ == 1 && length_.value_or(0) > 0) {
      Emit(ActionKind::kTruncate);
      length_ = 0;
    }
    EmitBytes(ActionKind::kWrite, bytes, pos_);
    length_ = std::max(length_.value_or(0), pos_ - 1 + size);
  }
  pos_ += size;
  written_ += size;
  Emit(ActionKind::kBytes, "", pos_ - 1, expected_.value_or(-1));
}

void DownloadMachine::Finish(TransferResult result) {
  if (state_ == State::kDone) return;
  if (state_ != State::kIdle) CloseConnections();
  const bool failed = !result.Succeeded();
  if (failed && !start_.post && length_) {
    const bool serverSaysGone = result.end == TransferEnd::kFileMissing;
    const bool emptyAndOurs = createdTarget_ && written_ == 0;
    if (serverSaysGone || emptyAndOurs) {
      Emit(ActionKind::kDeleteTarget);
      length_.reset();
    }
  }
  const TransferEnd end = result.end;
  if (end == TransferEnd::kHttpStatus || end == TransferEnd::kFileMissing || end == TransferEnd::kFtpReply ||
      end == TransferEnd::kCancelled) {
    tag_ = "Error";
    Emit(ActionKind::kSetTag, tag_);
  }
  result_ = std::move(result);
  Enter(State::kDone);
  Emit(ActionKind::kFinish);
}

}  // namespace parv::transfer
