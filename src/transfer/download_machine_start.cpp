// The start of a download: the address check and the resume choice (continue, ask,
// or start over), up to the first connection.
#include <algorithm>

#include "transfer/download_machine.h"
#include "transfer/url.h"

namespace parv::transfer {

const DownloadMachine::Actions& DownloadMachine::Start(const DownloadStart& start) {
  *this = DownloadMachine();
  start_ = start;
  url_ = EscapeSpacesForHttp(start.url);
  ftp_ = StartsWith(url_, "ftp:");
  length_ = start.existingLength;
  lengthAtStart_ = length_.value_or(0);
  createdTarget_ = !length_.has_value();
  // The address is checked first: a file is neither asked about nor deleted for an address
  // that cannot be fetched.
  const bool web = StartsWith(url_, "http:") || StartsWith(url_, "https:");
  if (start_.post && !StartsWith(url_, "http://") && !StartsWith(url_, "https://")) {
    Finish(Failure(TransferEnd::kInvalidUrl, 0, url_));  // a post asks nobody
    return actions_;
  }
  if (!ftp_ && !web) {
    Emit(ActionKind::kShowInvalidUrl, InvalidUrlMessage(url_));
    Finish(Failure(TransferEnd::kInvalidUrl, 0, url_));
    return actions_;
  }
  if (start_.post) {
    StartOver(length_.has_value());  // the reply replaces an older one
    Connect();
    return actions_;
  }
  if (start_.target.empty() || EndsWith(start_.target, "\\")) {
    Finish(Failure(TransferEnd::kWriteFailed, 0, start_.target));
    return actions_;
  }
  ChooseResume();
  return actions_;
}

void DownloadMachine::ChooseResume() {
  if (start_.forceResume >= 1) {
    pos_ = start_.forceResume;
    Connect();
    return;
  }
  if (!length_ || !start_.allowResume) {
    StartOver(length_.has_value());
    Connect();
    return;
  }
  if (start_.silentAutoResume) {
    pos_ = std::max<std::int64_t>(1, *length_);  // an empty file continues from its first byte
    Connect();
    return;
  }
  if (ftp_) {
    // Only HTTP can say when the server's copy changed; over FTP the user decides.
    Enter(State::kAskingResume);
    Emit(ActionKind::kAskResume);
    return;
  }
  Enter(State::kCheckingRemoteTime);
  Emit(ActionKind::kCheckRemoteTime, url_);
}

const DownloadMachine::Actions& DownloadMachine::OnResumeTimes(DateTime remote, DateTime local) {
  Begin();
  if (state_ != State::kCheckingRemoteTime) return actions_;
  if (remote > local) {
    // The server's copy is newer: fetch it whole. The old file is replaced only when
    // the new bytes come, so a failure leaves it as it was.
    StartOver(false);
    Connect();
    return actions_;
  }
  Enter(State::kAskingResume);
  Emit(ActionKind::kAskResume);
  return actions_;
}

const DownloadMachine::Actions& DownloadMachine::OnAnswer(bool yes) {
  Begin();
  if (state_ != State::kAskingResume) return actions_;
  if (yes) {
    pos_ = std::max<std::int64_t>(1, length_.value_or(1));
  } else {
    StartOver(true);
  }
  Connect();
  return actions_;
}

void DownloadMachine::StartOver(bool deleteFile) {
  pos_ = 1;
  if (deleteFile && length_) {
    Emit(ActionKind::kDeleteTarget);
    length_.reset();
    createdTarget_ = true;
  }
}

}  // namespace parv::transfer
