#pragma once
// The transfer object's state and its socket handlers, shared by download_*_win32.cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/pump.h"
#include "runtime/tcp_client.h"
#include "transfer/chunked_decoder.h"
#include "transfer/download.h"
#include "transfer/ftp_session.h"
#include "transfer/http_reply.h"
#include "transfer/positioned_file.h"

namespace parv::transfer {

using runtime::TcpClient;

struct clsDownload::Impl {
  explicit Impl(TransferUi& userInterface) : ui(userInterface) {}
  ~Impl();

  TransferUi& ui;
  std::string tag;  // TCPDownloadTag

  // The first socket (HTTP, or FTP control) and the FTP data socket. A socket whose
  // host window is "unloaded" moves to `retired` and is destroyed only when no
  // socket event is running, since the close may come from inside its own handler.
  std::unique_ptr<TcpClient> tcp;
  std::unique_ptr<TcpClient> ftp;
  std::vector<std::unique_ptr<TcpClient>> retired;
  int eventDepth = 0;

  enum class Reply { kHttp, kFtpControl } replyKind = Reply::kHttp;  // m_iReplyState: HTTP or -1
  bool tcpDone = false;
  bool ftpDone = false;
  std::int64_t writePos = 1;     // next HTTP body byte; for FTP the transcript position
  std::int64_t ftpWritePos = 1;  // next FTP data byte
  PositionedFile file;           // m_iFile: HTTP target, or FTP transcript
  PositionedFile ftpFile;        // m_iFTPFile
  // m_strHTTPSize: nothing before a usable header block, -1 for "unknown", else the final size.
  std::optional<std::int64_t> httpSize;
  std::optional<std::int64_t> ftpSize;  // m_strFTPSize
  std::int64_t progressTotal = 0;       // 0 not known yet, -1 none
  bool chunked = false;
  bool startOver = false;  // a 200 reply: the body replaces the file from its first byte
  HttpReplyReader reply;
  ChunkedDecoder decoder;
  FtpReplyReader ftpReplies;
  std::string controlPeer;    // where the FTP data connection may go
  std::string arrivalBuffer;  // storage of the arrivals, reused (first socket)
  std::string dataBuffer;     // the same for the data socket
  std::string headReply;
  std::string postData;
  bool busy = false;
  std::uint32_t lastActivity = 0;
  int retryCount = 0;
  std::string lastHeadURL;
  std::string lastHeadReply;
  std::uint32_t idleOverrideMs = 0;
  TransferResult result;  // why the last operation ended

  // State of one top-level GetFileFull with its nested retries and redirects.
  int depth = 0;
  int redirectCount = 0;
  FtpLogin chainLogin;         // credentials of the address, for retries after they left the tag
  bool createdTarget = false;  // the target did not exist before, or was started over
  bool gotReply = false;       // a readable status line, or any FTP control reply

  // Sockets and their events (download_win32.cpp).
  void CreateTCPDownloadSocket();
  void CreateFTPDownloadSocket();
  void Retire(std::unique_ptr<TcpClient>& socket);
  void DestroySockets();
  void DestroyRetiredWhenIdle();
  void CloseTCPDownload();
  void CloseFTPDownload();
  void ResetTransferState();
  void TerminateTransfers();
  template <typename F>
  void RunEvent(F&& handler);
  // Pumps events until `done` or the idle limit; false on the idle limit.
  template <typename Done>
  bool WaitUntil(Done done, std::uint32_t idleLimitMs);
  std::uint32_t IdleLimit(const std::string& url) const;

  // HTTP (download_http_win32.cpp).
  void OnTcpConnect();
  void OnTcpData(std::int64_t bytes);
  void SendHttpRequest();
  void OnHttpReply(const std::string& data);
  void ShowProgress(std::int64_t bytes);

  // FTP (download_ftp_win32.cpp).
  void SendFtpScript();
  void OnFtpControlReply(const std::string& data);
  void OnFtpData(std::int64_t bytes);
  void OnFtpDataClose();
  void OnFtpDataError();
};

std::uint32_t Now();
void LogVerbose(const std::string& strItem);

// Socket events run through here: nothing escapes a handler, and retired sockets
// wait until the outermost event has returned.
template <typename F>
void clsDownload::Impl::RunEvent(F&& handler) {
  ++eventDepth;
  try {
    handler();
  } catch (...) {
    LogVerbose("event handler failed");
  }
  --eventDepth;
}

template <typename Done>
bool clsDownload::Impl::WaitUntil(Done done, std::uint32_t idleLimitMs) {
  for (;;) {
    // Handlers run inside the dispatch and may end the wait: look before sleeping.
    const bool running = runtime::DispatchPendingEvents();
    DestroyRetiredWhenIdle();
    if (!running) {
      // The program is quitting: the transfer ends like a Cancel.
      tag = "Error";
      CloseFTPDownload();
      CloseTCPDownload();
      return true;
    }
    if (done()) return true;
    const std::uint32_t idle = Now() - lastActivity;
    if (idle >= idleLimitMs) return false;
    // Sleeps until the next event or the idle limit (no spinning), then dispatches
    // it; a quit seen in there is seen again by the next dispatch.
    runtime::PumpEvents(idleLimitMs - idle);
  }
}

}  // namespace parv::transfer
