// The FTP side of the transfer object: the script, the control replies (copied to the
// transcript) and the passive data connection.
#include "transfer/download_impl.h"
#include "transfer/url.h"

namespace parv::transfer {

void clsDownload::Impl::SendFtpScript() {
  replyKind = Reply::kFtpControl;
  ftpReplies = FtpReplyReader();
  controlPeer = tcp->PeerAddress();
  FtpLogin login = LoginOfFtpUrl(tag);
  if (!login.credentials.empty()) {
    // The status text never shows the credentials; a retry takes them from here.
    chainLogin = login;
    tag = WithoutCredentials(tag, login.credentials);
  } else if (!chainLogin.credentials.empty()) {
    login = chainLogin;
  }
  tcp->Send(BuildFtpScript(login, FtpPathOf(tag), ftpWritePos - 1));
  progressTotal = 0;
}

void clsDownload::Impl::OnFtpControlReply(const std::string& data) {
  gotReply = true;
  // The transcript keeps every control byte as it came.
  file.WriteAt(writePos, data);
  writePos += static_cast<std::int64_t>(data.size());

  const FtpReplies replies = ftpReplies.Feed(data, controlPeer);
  if (replies.failed) {
    tag = "Error";
    CloseFTPDownload();
    CloseTCPDownload();
    return;
  }
  if (replies.size) ftpSize = replies.size;
  if (replies.passivePort) {
    // The data connection goes where the control connection goes: a reply cannot
    // send the client to another machine.
    if (replies.passiveNamedOtherHost)
      LogVerbose("Passive reply named another address; using " + controlPeer);
    if (!ftp) CreateFTPDownloadSocket();
    ftp->RemoteHost = controlPeer;
    ftp->RemotePort = *replies.passivePort;
    ftp->Connect();
  }
}

void clsDownload::Impl::OnFtpData(std::int64_t) {
  lastActivity = Now();
  if (ftp->State() != TcpClient::kConnected) {
    CloseFTPDownload();
    return;
  }
  std::string& data = dataBuffer;
  ftp->TakeData(data);
  if (!ftpFile.WriteAt(ftpWritePos, data)) {
    tag = "Error";
    CloseFTPDownload();
    return;
  }
  ftpWritePos += static_cast<std::int64_t>(data.size());
}

void clsDownload::Impl::OnFtpDataClose() {
  // The size reply was sent before the data: read what the control connection holds
  // before closing it, so that a reply still waiting for its notice is not lost.
  if (tcp && !ftpSize) tcp->PollReceive();
  CloseFTPDownload();
}

void clsDownload::Impl::OnFtpDataError() {
  ftp->Tag = "Error";
  CloseFTPDownload();
}

}  // namespace parv::transfer
