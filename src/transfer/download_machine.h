#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "transfer/chunked_decoder.h"
#include "transfer/ftp_session.h"
#include "transfer/http_reply.h"
#include "transfer/proxy_route.h"
#include "transfer/remote_time.h"
#include "transfer/transfer_result.h"
#include "transfer/transfer_ui.h"

// Every decision of one download (GetFileFull) or text post (PostFile): the resume
// choice, each reply's status, where the bytes go, the verdict when a connection ends,
// retries, redirects, and what happens to the file. It owns no socket, file or clock:
// the shell feeds it events (a reply's bytes, a close, a reset, a time-out, a Cancel,
// the user's answer) and carries out the actions it returns, in order.
//
// States (Enter() is the only place that changes them):
//   kIdle -> [kCheckingRemoteTime -> kAskingResume] -> kConnecting -> kHttpHeaders
//         -> [kHttpDeciding] -> kHttpBody            (one HTTP attempt)
//   kConnecting -> kFtpTransfer -> [kFtpFinalReply]   (one FTP attempt)
//   any -> kConnecting (retry or redirect: a loop, never a nested call) | kDone
//
// File rules: the file is deleted only when the user chose to start over, when the server
// says it does not exist (HTTP 404/410, FTP 550), or when this download created it and put
// not one byte into it. Only the file's own bytes are written, and never past its size.
namespace parv::transfer {

enum class SocketFailure : std::uint8_t { kHostNotFound, kRefused, kReset };

// Why a connection to host:port failed; a reset before it was up counts as refused.
TransferResult ResultOfSocketFailure(SocketFailure failure, const std::string& host, std::int32_t port,
                                     bool connected);

// What the reply to a HEAD request means: another address to ask (a 302 or 307 with a
// Location, or no readable status with one), or the end with its reason.
struct HeadVerdict {
  std::optional<std::string> follow;
  TransferResult result;
};
HeadVerdict JudgeHeadReply(std::string_view reply);

enum class ActionKind : std::uint8_t {
  kSetTag,            // text: the new TCPDownloadTag
  kShowInvalidUrl,    // text: the message
  kCheckRemoteTime,   // text: the URL whose Last-Modified decides; answer with OnResumeTimes
  kAskResume,         // the resume question; answer with OnAnswer
  kDeleteTarget,      // clear the target's attributes and delete it (files are closed)
  kOpenTarget,        // open the target for positioned writing; FTP also the transcript
  kConnect,           // text: host, number: port (the control connection); route: for http(s)
  kSend,              // bytes, on the control connection while it is connected
  kConnectData,       // number: port of the data connection, on the control connection's peer
  kWrite,             // bytes at 1-based position `number` of the target
  kTruncate,          // the target becomes empty
  kWriteTranscript,   // bytes at 1-based position `number` of the FTP transcript
  kCloseConnections,  // both sockets and both files
  kProgressCounter,   // number: the dialog's byte counter
  kProgressArrival,   // number: raw bytes of an arrival, total: the counter's total (>= 1)
  kPhase,             // phase, text: the host (and port) reached
  kBytes,             // number: the target's bytes so far, total: its final size (-1 unknown)
  kFinish,            // the end: Result() says why
};

struct Action {
  ActionKind kind = ActionKind::kFinish;
  std::string text;
  std::string_view bytes;  // valid until the next event
  std::int64_t number = 0;
  std::int64_t total = 0;
  TransferPhase phase = TransferPhase::kConnecting;
  std::optional<Route> route;  // kConnect of an http:// or https:// address: TLS, proxy, tunnel
};

struct DownloadStart {
  std::string url;                             // strURL as given
  std::string target;                          // strFilename ("" = keep no reply body: posts only)
  bool allowResume = true;                     // flgAllowResume
  std::int64_t forceResume = -1;               // lForceResume
  bool silentAutoResume = false;               // flgSilentAutoResume
  std::optional<std::int64_t> existingLength;  // the target file's length, when it exists
  std::optional<std::int64_t> freeBytes;       // free space on the target's drive, when known
  std::string makerHost;                       // the requests' agent text goes to these hosts
  std::string agentText;
  std::string postData;  // PostFile: the text; with `post` the machine runs a post
  bool post = false;
  ProxyConfig proxy;  // the proxy for http:// and https:// addresses (FTP goes direct)
};

class DownloadMachine {
 public:
  static constexpr int kMaxRetries = 5;
  static constexpr int kMaxRedirects = 10;
  using Actions = std::vector<Action>;

  const Actions& Start(const DownloadStart& start);
  // Remote = the URL's Last-Modified (0 when unknown), local = the file's time in Greenwich time.
  const Actions& OnResumeTimes(DateTime remote, DateTime local);
  const Actions& OnAnswer(bool yes);
  // The control connection is up; `peer` is its dotted address (FTP data goes there).
  const Actions& OnConnected(const std::string& peer);
  const Actions& OnControlBytes(std::string_view bytes);
  const Actions& OnControlClosed();
  const Actions& OnControlFailed(SocketFailure failure);
  const Actions& OnDataBytes(std::string_view bytes);
  const Actions& OnDataClosed();
  const Actions& OnDataFailed();
  // `idleMs`: the silence that ended the wait.
  const Actions& OnTimedOut(std::uint32_t idleMs);
  const Actions& OnCancel();
  const Actions& OnWriteFailed();
  // The connection could not carry the exchange safely: a certificate that is not trusted,
  // a failed TLS handshake, a proxy that refused the tunnel. Ends at once, never retried.
  const Actions& OnChannelRefused(const TransferResult& why);

  bool Finished() const { return state_ == State::kDone; }
  const TransferResult& Result() const { return result_; }
  // The idle limit of the address being fetched (20 s for .txt and .shtml, 60 s otherwise).
  std::uint32_t IdleLimitMs() const;
  bool Ftp() const { return ftp_; }

 private:
  enum class State {
    kIdle,
    kCheckingRemoteTime,
    kAskingResume,
    kConnecting,
    kHttpHeaders,
    kHttpDeciding,
    kHttpBody,
    kFtpTransfer,
    kFtpFinalReply,
    kDone
  };
  void Enter(State next);
  Actions& Begin();
  void Emit(ActionKind kind, std::string text = "", std::int64_t number = 0, std::int64_t total = 0);
  void EmitBytes(ActionKind kind, std::string_view bytes, std::int64_t position);
  void EmitPhase(TransferPhase phase);

  // download_machine.cpp: the download as a whole.
  void ChooseResume();
  void StartOver(bool deleteFile);
  void Connect();
  void CloseConnections();
  void Verdict();                                  // the body or the data connection ended normally
  void EndAttempt(const TransferResult& failure);  // retry while allowed, else finish
  void FollowRedirect(const std::string& target);
  void Finish(TransferResult result);
  bool FileComplete() const;
  bool SpaceFor(std::int64_t size);
  void WriteFileBytes(std::string_view bytes);
  TransferResult Failure(TransferEnd end, int code = 0, std::string detail = "") const;

  // download_machine_http.cpp
  void SendHttpRequest();
  void OnHttpBytes(std::string_view bytes);
  void AcceptHeaders();
  void Decide(const std::optional<std::string>& redirect);
  void OnHttpBody(const HttpArrival& arrival, std::size_t rawSize);
  void OnHttpClosed();
  bool HtmlInsteadOfFile() const;

  // download_machine_ftp.cpp
  void SendFtpScript(const std::string& peer);
  void OnFtpReplies(std::string_view bytes);

  State state_ = State::kIdle;
  Actions actions_;
  DownloadStart start_;
  TransferResult result_;
  std::string tag_;
  std::string url_;  // the address of this attempt (redirects change it)
  bool ftp_ = false;
  std::string host_;  // where the control connection goes, as "host" or "host:port"
  std::int32_t port_ = 80;
  std::optional<Route> route_;  // how an http(s) attempt connects

  // The whole download.
  std::int64_t pos_ = 1;                  // the next byte of the file goes here (1-based)
  std::optional<std::int64_t> expected_;  // final size; -1 when the reply named none
  std::optional<std::int64_t> length_;    // the file's length as written so far
  std::int64_t lengthAtStart_ = 0;
  bool createdTarget_ = false;  // the target did not exist, or the user chose to start over
  std::int64_t written_ = 0;    // bytes of the file received into it by this download
  bool gotFileReply_ = false;   // some attempt was answered with the file's bytes
  int retries_ = 0;
  int redirects_ = 0;
  std::int64_t transcriptPos_ = 1;
  bool opened_ = false;
  FtpLogin login_;

  // One attempt.
  std::int64_t askedPos_ = 1;  // the position this attempt asked for
  bool connected_ = false;
  HttpReplyReader reply_;
  ChunkedDecoder decoder_;
  std::string decoded_;
  std::string outgoing_;
  std::optional<int> status_;
  bool bodyStarted_ = false;
  FtpReplyReader ftpReplies_;
  std::string controlPeer_;
  bool serverSaidComplete_ = false;  // a 226 or 250 came before the data connection closed
};

}  // namespace parv::transfer
