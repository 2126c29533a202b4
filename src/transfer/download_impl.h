#pragma once
// The transfer object's wiring, shared by download_win32.cpp (sockets, files, the
// download machine's actions and the wait) and download_head_win32.cpp (HEAD requests).
// Every decision is the machine's (download_machine.h); this only moves bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/pump.h"
#include "runtime/tcp_client.h"
#include "runtime/tls_client.h"
#include "transfer/download.h"
#include "transfer/download_machine.h"
#include "transfer/positioned_file.h"

namespace parv::transfer {

using runtime::TcpClient;
using runtime::TlsClient;

struct clsDownload::Impl {
  Impl(TransferUi& userInterface, const MakerHost& maker)
      : ui(userInterface), makerHostName(MakerHostName(maker.webHost)), agentText(maker.agentText) {}
  ~Impl();

  TransferUi& ui;
  const std::string makerHostName;  // requests to it carry agentText
  const std::string agentText;
  std::string tag;  // TCPDownloadTag

  // The first socket (HTTP or HTTPS, or FTP control; TLS only for https) and the FTP data
  // socket. A socket that is closed moves to `retired` and is destroyed only when no socket
  // event is running, since the close may come from inside its own handler.
  std::unique_ptr<TlsClient> tcp;
  std::unique_ptr<TcpClient> ftp;
  std::vector<std::unique_ptr<TlsClient>> retiredFirst;
  std::vector<std::unique_ptr<TcpClient>> retired;
  int eventDepth = 0;

  // Who hears the first socket's events: the download machine, or a HEAD request.
  enum class Listener { kNone, kMachine, kHead } listener = Listener::kNone;
  DownloadMachine machine;
  PositionedFile file;        // the target
  PositionedFile transcript;  // ftpinfo.txt
  std::string targetPath;
  bool busy = false;
  bool cancelRequested = false;  // "Error" written into the tag while something runs
  bool closedFromOutside = false;
  std::uint32_t lastActivity = 0;
  std::uint32_t idleOverrideMs = 0;
  std::string arrivalBuffer;  // storage of the arrivals, reused (first socket)
  std::string dataBuffer;     // the same for the data socket
  TransferResult result;      // why the last operation ended
  ProxyConfig proxy;          // for http:// and https:// addresses

  // The HEAD request of GetHTTPHeader.
  std::string headReply;
  bool headDone = false;
  std::optional<SocketFailure> headFailure;
  std::optional<TransferResult> headChannelFailure;  // a refused certificate, a proxy's refusal ...
  bool headAbsoluteTarget = false;                   // the HEAD request goes through an http proxy
  std::string lastHeadURL;
  std::string lastHeadReply;

  // Sockets (download_win32.cpp).
  void CreateTCPDownloadSocket();
  void CreateFTPDownloadSocket();
  void Retire(std::unique_ptr<TcpClient>& socket);
  void Retire(std::unique_ptr<TlsClient>& socket);
  // Sets where the first socket connects: a route of an http(s) address, or host and port.
  void Aim(const std::optional<Route>& route, const std::string& host, std::int32_t port);
  void DestroySockets();
  void DestroyRetiredWhenIdle();
  template <typename F>
  void RunEvent(F&& handler);

  // The machine's actions and the wait (download_win32.cpp).
  bool Running() const { return listener == Listener::kMachine && !machine.Finished(); }
  void Execute(const DownloadMachine::Actions& actions);
  // `checkUrl`: the address whose Last-Modified decides first; empty: just ask.
  void AskAboutResume(const std::string& checkUrl);
  void RunMachine();
  void RunDownload(DownloadStart start);
  std::uint32_t IdleLimit(std::uint32_t machineLimit) const;

  // A HEAD request for one address, waited for (download_head_win32.cpp).
  std::string GetHTTPHeader(const std::string& strURL, const std::string& strHeaderField,
                            bool flgForceRefresh);
  bool RunHead(const std::string& url);  // false: cancelled or timed out (`result` says which)
  void OnHeadConnect();
  void OnHeadData();
  // The Last-Modified time of `url` (0 when unknown), for the resume decision.
  DateTime RemoteTimeOf(const std::string& url);
};

std::uint32_t Now();
void LogVerbose(const std::string& strItem);
SocketFailure FailureOfSocketError(int number);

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

}  // namespace parv::transfer
