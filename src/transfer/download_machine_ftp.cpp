// The FTP side of the download machine: the script, the control replies (copied to the
// transcript from its own start) and the data connection.
#include "transfer/download_machine.h"

namespace parv::transfer {

void DownloadMachine::SendFtpScript(const std::string& peer) {
  FtpLogin login = LoginOfFtpUrl(url_);
  if (!login.credentials.empty()) {
    // The status text never shows the credentials; a retry takes them from here.
    login_ = login;
    url_ = WithoutCredentials(url_, login.credentials);
    tag_ = url_;
    Emit(ActionKind::kSetTag, tag_);
  } else if (!login_.credentials.empty()) {
    login = login_;
  }
  controlPeer_ = peer;
  outgoing_ = BuildFtpScript(login, FtpPathOf(url_), pos_ - 1);
  EmitBytes(ActionKind::kSend, outgoing_, 0);
  Enter(State::kFtpTransfer);
}

void DownloadMachine::OnFtpReplies(std::string_view bytes) {
  EmitBytes(ActionKind::kWriteTranscript, bytes, transcriptPos_);
  transcriptPos_ += static_cast<std::int64_t>(bytes.size());

  const FtpReplies replies = ftpReplies_.Feed(bytes, controlPeer_);
  if (replies.failed) {
    const bool gone = replies.failedCode == 550;
    Finish(Failure(gone ? TransferEnd::kFileMissing : TransferEnd::kFtpReply, replies.failedCode));
    return;
  }
  if (replies.errorCode != 0) {
    // A transient refusal (4xx) is retried like a cut; a permanent one (5xx) ends the download.
    const TransferResult failure = Failure(TransferEnd::kFtpReply, replies.errorCode);
    if (replies.errorCode < 500) {
      EndAttempt(failure);
    } else {
      Finish(failure);
    }
    return;
  }
  if (replies.size) {
    gotFileReply_ = true;
    expected_ = *replies.size;
    if (!SpaceFor(*replies.size)) return;
  }
  if (replies.transferComplete) {
    if (state_ == State::kFtpFinalReply) {
      Finish(Failure(TransferEnd::kComplete));
      return;
    }
    serverSaidComplete_ = true;
  }
  if (replies.passivePort) {
    // The data connection goes where the control connection goes: a reply cannot
    // send the client to another machine.
    Emit(ActionKind::kConnectData, controlPeer_, *replies.passivePort);
  }
}

const DownloadMachine::Actions& DownloadMachine::OnDataBytes(std::string_view bytes) {
  Begin();
  if (state_ != State::kFtpTransfer) return actions_;
  gotFileReply_ = true;
  if (!bodyStarted_) {
    bodyStarted_ = true;
    EmitPhase(TransferPhase::kReceiving);
  }
  WriteFileBytes(bytes);
  return actions_;
}

const DownloadMachine::Actions& DownloadMachine::OnDataClosed() {
  Begin();
  if (state_ != State::kFtpTransfer) return actions_;
  if ((expected_ && *expected_ >= 0) || serverSaidComplete_) {
    Verdict();
  } else {
    // No size named: whole when the server's completion reply follows without an error.
    Enter(State::kFtpFinalReply);
  }
  return actions_;
}

const DownloadMachine::Actions& DownloadMachine::OnDataFailed() {
  Begin();
  if (state_ == State::kFtpTransfer) {
    EndAttempt(Failure(TransferEnd::kNoReply, 0, "the data connection failed"));
  }
  return actions_;
}

}  // namespace parv::transfer
