// The transfer object: its sockets, its public operations and the close operations.
// What a download does is decided by the download machine; download_actions_win32.cpp
// carries out its actions.
#include <windows.h>

#include "config/file_system.h"
#include "config/string_helpers.h"
#include "transfer/channel_failure.h"
#include "transfer/download_impl.h"
#include "transfer/url.h"

namespace parv::transfer {

namespace {

// Free space of the drive that holds `path`, for the machine's check.
std::optional<std::int64_t> FreeBytesFor(const std::string& path) {
  // Asks for the bytes available to the caller on the drive of the file's folder; an empty folder
  // passes null, which makes the call use the current drive, and a failed call gives no figure at
  // all.
  ULARGE_INTEGER available{};
  const std::string folder = config::FolderOfPath(path);
  if (!GetDiskFreeSpaceExA(folder.empty() ? nullptr : folder.c_str(), &available, nullptr, nullptr)) {
    return std::nullopt;
  }
  // Clamped so that the cast to a signed 64-bit value can never come out negative.
  constexpr std::uint64_t kMax = 0x7FFFFFFFFFFFFFFFull;
  return static_cast<std::int64_t>(available.QuadPart > kMax ? kMax : available.QuadPart);
}

}  // namespace

// Milliseconds since the system started, in 32 bits, so the value wraps after about 49.7 days.
std::uint32_t Now() {
  return GetTickCount();
}

// The trace sink: traces are kept out of the product on purpose.
void LogVerbose(const std::string&) {}

// Name-lookup errors mean the host was not found; refusals, unreachable networks, connect
// time-outs and unusable addresses count as refused; any other number, a reset among them, falls
// to kReset.
SocketFailure FailureOfSocketError(int number) {
  switch (number) {
    case WSAHOST_NOT_FOUND:
    case WSATRY_AGAIN:
    case WSANO_RECOVERY:
    case WSANO_DATA:
      return SocketFailure::kHostNotFound;
    case WSAECONNREFUSED:
    case WSAENETUNREACH:
    case WSAEHOSTUNREACH:
    case WSAETIMEDOUT:
    case WSAEADDRNOTAVAIL:
      return SocketFailure::kRefused;
    default:
      return SocketFailure::kReset;
  }
}

// The listener is cleared and the sockets retired before the files close; eventDepth is forced to
// zero so that the final DestroyRetiredWhenIdle empties both retired lists now.
clsDownload::Impl::~Impl() {
  listener = Listener::kNone;
  DestroySockets();
  file.Close();
  transcript.Close();
  eventDepth = 0;
  DestroyRetiredWhenIdle();
}

// Closes the socket, drops its handlers and moves it into the retired list, which leaves the
// caller's pointer empty; a null socket is left alone. The object lives on until
// DestroyRetiredWhenIdle finds eventDepth at zero.
void clsDownload::Impl::Retire(std::unique_ptr<TcpClient>& socket) {
  if (!socket) return;
  socket->Close();
  socket->events = {};
  retired.push_back(std::move(socket));
}

// The same for a TLS client, kept in retiredFirst.
void clsDownload::Impl::Retire(std::unique_ptr<TlsClient>& socket) {
  if (!socket) return;
  socket->Close();
  socket->events = {};
  retiredFirst.push_back(std::move(socket));
}

void clsDownload::Impl::DestroyRetiredWhenIdle() {
  if (eventDepth != 0) return;
  retired.clear();
  retiredFirst.clear();
}

// Expects route->proxy to be set whenever route->tunnel is. A tunnel connects to the proxy and
// names the route's host and port as the far end; every other route, and no route, connects
// straight to the host and port given.
void clsDownload::Impl::Aim(const std::optional<Route>& route, const std::string& host, std::int32_t port) {
  tcp->Secure = route && route->tls;
  if (route && route->tunnel) {
    // The TLS session is with the server; the proxy only carries it.
    tcp->ProxyHost = route->proxy->host;
    tcp->ProxyPort = route->proxy->port;
    tcp->RemoteHost = route->host;
    tcp->RemotePort = route->port;
    return;
  }
  tcp->RemoteHost = host;
  tcp->RemotePort = port;
}

// Any earlier control socket is retired before the new one replaces it, and port 0 lets the system
// pick the local port. Every handler runs inside RunEvent; the head listener's events go to the
// OnHead handlers, and the others reach the machine only while Running() holds.
void clsDownload::Impl::CreateTCPDownloadSocket() {
  Retire(tcp);
  tcp = std::make_unique<TlsClient>();
  tcp->LocalPort = 0;
  TcpClient::Events& e = tcp->events;
  e.Connect = [this] {
    RunEvent([this] {
      LogVerbose("Connected successfully!");
      if (listener == Listener::kHead) return OnHeadConnect();
      if (Running()) Execute(machine.OnConnected(tcp->PeerAddress()));
    });
  };
  // lastActivity is updated before the bytes are taken. arrivalBuffer must stay unchanged until
  // Execute returns, because actions may carry views of these bytes.
  e.DataArrival = [this](std::int64_t) {
    RunEvent([this] {
      lastActivity = Now();
      if (listener == Listener::kHead) return OnHeadData();
      tcp->TakeData(arrivalBuffer);
      if (Running()) Execute(machine.OnControlBytes(arrivalBuffer));
    });
  };
  e.Close = [this] {
    RunEvent([this] {
      headDone = true;
      if (Running()) Execute(machine.OnControlClosed());
    });
  };
  // A channel failure (certificate, TLS or tunnel) is checked first and ends the download without
  // retry. Only when LastFailure names none is the socket error number mapped to a SocketFailure.
  e.Error = [this](int number, const std::string& description) {
    RunEvent([&] {
      LogVerbose("TCP ERROR: " + std::to_string(number) + "-" + description);
      headDone = true;
      const TransferResult refused = ResultOfChannelFailure(tcp->LastFailure());
      if (refused.end != TransferEnd::kNone) {
        headChannelFailure = refused;
        if (Running()) Execute(machine.OnChannelRefused(refused));
        return;
      }
      headFailure = FailureOfSocketError(number);
      if (Running()) Execute(machine.OnControlFailed(FailureOfSocketError(number)));
    });
  };
  e.SendComplete = [] { LogVerbose("Data sent successfully!"); };
  e.SendProgress = [](std::int64_t sent, std::int64_t remaining) {
    LogVerbose("Sending... (" + std::to_string(sent) + " sent, " + std::to_string(remaining) +
               " remaining)...");
  };
}

// The data socket has no Connect handler: only its bytes, its close and its errors matter to the
// machine.
void clsDownload::Impl::CreateFTPDownloadSocket() {
  Retire(ftp);
  ftp = std::make_unique<TcpClient>();
  ftp->LocalPort = 0;
  ftp->RemotePort = 21;
  TcpClient::Events& e = ftp->events;
  e.DataArrival = [this](std::int64_t) {
    RunEvent([this] {
      lastActivity = Now();
      ftp->TakeData(dataBuffer);
      if (Running()) Execute(machine.OnDataBytes(dataBuffer));
    });
  };
  e.Close = [this] {
    RunEvent([this] {
      // The size reply was sent before the data: hear the control connection out first,
      // so that a reply still waiting for its notice is not lost.
      if (tcp) tcp->PollReceive();
      if (Running()) Execute(machine.OnDataClosed());
    });
  };
  e.Error = [this](int, const std::string&) {
    RunEvent([this] {
      // The socket's tag is set to "Error" before the machine hears of the failure.
      if (ftp) ftp->Tag = "Error";
      if (Running()) Execute(machine.OnDataFailed());
    });
  };
}

void clsDownload::Impl::DestroySockets() {
  Retire(tcp);
  Retire(ftp);
  DestroyRetiredWhenIdle();
}

// A nonzero override set through SetIdleLimitMs wins; zero leaves the machine's limit for the
// address (20 s or 60 s).
std::uint32_t clsDownload::Impl::IdleLimit(std::uint32_t machineLimit) const {
  return idleOverrideMs != 0 ? idleOverrideMs : machineLimit;
}

clsDownload::clsDownload(TransferUi& ui, const MakerHost& maker) : impl_(std::make_unique<Impl>(ui, maker)) {}
clsDownload::~clsDownload() = default;

const std::string& clsDownload::TCPDownloadTag() const {
  return impl_->tag;
}

void clsDownload::SetTCPDownloadTag(const std::string& Value) {
  impl_->tag = Value;
  // The dialog's Cancel writes "Error" while a transfer runs; the wait honours it.
  if (Value == "Error" && (impl_->busy || impl_->listener != Impl::Listener::kNone)) {
    // Outside a transfer, "Error" is only stored as the tag and requests no cancel.
    impl_->cancelRequested = true;
  }
}

// Retires the control socket and ends any head wait; closedFromOutside is set only while the
// machine is running.
void clsDownload::CloseTCPDownload() {
  Impl& d = *impl_;
  d.Retire(d.tcp);
  d.headDone = true;
  if (d.Running()) d.closedFromOutside = true;
}

// Does nothing when there is no data socket. "quit" goes out only while the control connection is
// up and the machine runs FTP; the control connection is then closed as well.
void clsDownload::CloseFTPDownload() {
  Impl& d = *impl_;
  if (!d.ftp) return;
  d.Retire(d.ftp);
  if (d.tcp && d.tcp->State() == TcpClient::kConnected && d.machine.Ftp()) d.tcp->Send("quit\n");
  CloseTCPDownload();
}

void clsDownload::DestroySockets() {
  impl_->DestroySockets();
}

const TransferResult& clsDownload::LastResult() const {
  return impl_->result;
}

void clsDownload::SetProxy(const ProxyConfig& proxy) {
  impl_->proxy = proxy;
}

void clsDownload::SetIdleLimitMs(std::uint32_t milliseconds) {
  impl_->idleOverrideMs = milliseconds;
}

// One download or post, from its start to its verdict, on this object's sockets and proxy.
void clsDownload::Impl::RunDownload(DownloadStart start) {
  // This object's proxy, maker host and agent text replace whatever the caller put in `start`.
  start.proxy = proxy;
  start.makerHost = makerHostName;
  start.agentText = agentText;
  // busy makes a second GetFileFull or PostFile return kBusy while this run lasts; the cancel and
  // outside-close flags are cleared for each run.
  busy = true;
  cancelRequested = closedFromOutside = false;
  targetPath = start.target;
  // From here on, socket events go to the machine rather than to the head listener.
  listener = Listener::kMachine;
  Execute(machine.Start(start));
  RunMachine();
  busy = false;
}

bool clsDownload::GetFileFull(std::string& strFilename, const std::string& strURL, bool flgAllowResume,
                              std::int64_t lForceResume, bool flgSilentAutoResume) {
  Impl& d = *impl_;
  LogVerbose("Initialized");
  LogVerbose("Connecting to URL: " + strURL);
  // A busy object records kBusy and returns false before any folder or file is touched.
  if (d.busy) {
    LogVerbose("Bailed out due to semaphore");
    d.result = TransferResult{TransferEnd::kBusy, 0, "", 0, 0};
    return false;
  }
  const std::string folder = config::FolderOfPath(strFilename);
  // A missing folder of the target is created first; the result of the call is not checked.
  if (!folder.empty() && !config::FileExists(folder)) CreateDirectoryA(folder.c_str(), nullptr);

  DownloadStart start;
  start.url = strURL;
  start.target = strFilename;
  start.allowResume = flgAllowResume;
  start.forceResume = lForceResume;
  start.silentAutoResume = flgSilentAutoResume;
  // The file's length and the drive's free space are measured once, before the machine starts.
  start.existingLength = FileLength(strFilename);
  start.freeBytes = FreeBytesFor(strFilename);
  d.RunDownload(start);
  return d.result.Succeeded();
}

bool clsDownload::PostFile(const std::string& strFilename, const std::string& strURL,
                           const std::string& strPostData) {
  Impl& d = *impl_;
  if (d.busy) {
    d.result = TransferResult{TransferEnd::kBusy, 0, "", 0, 0};
    return false;
  }
  DownloadStart start;
  start.url = strURL;
  start.target = strFilename;
  // An empty file name means the reply's body is kept nowhere, so there is no existing length to
  // report.
  start.existingLength = strFilename.empty() ? std::nullopt : FileLength(strFilename);
  start.postData = strPostData;
  start.post = true;
  d.RunDownload(start);
  return false;  // the caller judges the reply by the file (and LastResult)
}

}  // namespace parv::transfer
