// The transfer object: its sockets, the download with its resume, time-out, redirect
// and retry rules, and the close operations. The HTTP and FTP exchanges are in
// download_http_win32.cpp and download_ftp_win32.cpp.
#include <windows.h>

#include "config/file_system.h"
#include "config/string_helpers.h"
#include "transfer/download_impl.h"
#include "transfer/maker_host.h"
#include "transfer/remote_time.h"
#include "transfer/url.h"

namespace parv::transfer {

namespace {
constexpr int kMaxRetries = 5;
constexpr int kMaxRedirects = 10;

// Keeps the nesting depth of GetFileFull (retries and redirects are nested calls).
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};
}  // namespace

std::uint32_t Now() {
  return GetTickCount();
}

// The trace sink: traces are kept out of the product on purpose.
void LogVerbose(const std::string&) {}

clsDownload::Impl::~Impl() {
  TerminateTransfers();
  eventDepth = 0;
  DestroyRetiredWhenIdle();
}

void clsDownload::Impl::Retire(std::unique_ptr<TcpClient>& socket) {
  if (!socket) return;
  socket->Close();
  socket->events = {};
  retired.push_back(std::move(socket));
}

void clsDownload::Impl::DestroyRetiredWhenIdle() {
  if (eventDepth == 0) retired.clear();
}

void clsDownload::Impl::CreateTCPDownloadSocket() {
  Retire(tcp);
  tcp = std::make_unique<TcpClient>();
  const HostPort maker = ExtractPort(MakerWebHost());
  tcp->LocalPort = 0;
  tcp->RemoteHost = maker.host;
  tcp->RemotePort = maker.port;
  TcpClient::Events& e = tcp->events;
  e.Connect = [this] { RunEvent([this] { OnTcpConnect(); }); };
  e.DataArrival = [this](std::int64_t bytes) { RunEvent([this, bytes] { OnTcpData(bytes); }); };
  e.Close = [this] { RunEvent([this] { CloseTCPDownload(); }); };
  e.Error = [this](int number, const std::string& description) {
    RunEvent([&] {
      LogVerbose("TCP ERROR: " + std::to_string(number) + "-" + description);
      CloseTCPDownload();
    });
  };
  e.SendComplete = [] { LogVerbose("Data sent successfully!"); };
  e.SendProgress = [](std::int64_t sent, std::int64_t remaining) {
    LogVerbose("Sending... (" + std::to_string(sent) + " sent, " + std::to_string(remaining) +
               " remaining)...");
  };
}

void clsDownload::Impl::CreateFTPDownloadSocket() {
  Retire(ftp);
  ftp = std::make_unique<TcpClient>();
  ftp->LocalPort = 0;
  ftp->RemotePort = 21;
  TcpClient::Events& e = ftp->events;
  e.DataArrival = [this](std::int64_t bytes) { RunEvent([this, bytes] { OnFtpData(bytes); }); };
  e.Close = [this] { RunEvent([this] { OnFtpDataClose(); }); };
  e.Error = [this](int, const std::string&) { RunEvent([this] { OnFtpDataError(); }); };
}

void clsDownload::Impl::DestroySockets() {
  Retire(tcp);
  Retire(ftp);
  DestroyRetiredWhenIdle();
}

void clsDownload::Impl::ResetTransferState() {
  ftpSize.reset();
  tcpDone = false;
}

void clsDownload::Impl::CloseTCPDownload() {
  if (!tcp) return;
  tcp->Close();
  file.Close();
  ftpFile.Close();
  tcpDone = true;
  Retire(tcp);
}

void clsDownload::Impl::CloseFTPDownload() {
  if (!ftp) return;
  ftp->Close();
  ftpDone = true;
  if (tcp && tcp->State() == TcpClient::kConnected && replyKind == Reply::kFtpControl) tcp->Send("quit\n");
  ftpFile.Close();
  file.Close();
  CloseTCPDownload();
}

void clsDownload::Impl::TerminateTransfers() {
  if (tcp) tag = "Error";
  CloseFTPDownload();
  CloseTCPDownload();
  DestroySockets();
}

std::uint32_t clsDownload::Impl::IdleLimit(const std::string& url) const {
  return idleOverrideMs != 0 ? idleOverrideMs : IdleLimitMsFor(url);
}

clsDownload::clsDownload(TransferUi& ui) : impl_(std::make_unique<Impl>(ui)) {}
clsDownload::~clsDownload() = default;

const std::string& clsDownload::TCPDownloadTag() const {
  return impl_->tag;
}
void clsDownload::SetTCPDownloadTag(const std::string& Value) {
  impl_->tag = Value;
}
void clsDownload::CloseTCPDownload() {
  impl_->CloseTCPDownload();
}
void clsDownload::CloseFTPDownload() {
  impl_->CloseFTPDownload();
}
void clsDownload::DestroySockets() {
  impl_->DestroySockets();
}
const TransferResult& clsDownload::LastResult() const {
  return impl_->result;
}
void clsDownload::SetIdleLimitMs(std::uint32_t milliseconds) {
  impl_->idleOverrideMs = milliseconds;
}

bool clsDownload::GetFileFull(std::string& strFilename, const std::string& strURL, bool flgAllowResume,
                              std::int64_t lForceResume, bool flgSilentAutoResume) {
  Impl& d = *impl_;
  const DepthGuard nested(d.depth);
  LogVerbose("Initialized");
  LogVerbose("Connecting to URL: " + strURL);
  d.decoder = ChunkedDecoder();
  d.ResetTransferState();
  d.CreateTCPDownloadSocket();
  d.CreateFTPDownloadSocket();
  const std::string url = EscapeSpacesForHttp(strURL);

  d.lastActivity = Now();
  const std::string folder = config::FolderOfPath(strFilename);
  if (!folder.empty() && !config::FileExists(folder)) CreateDirectoryA(folder.c_str(), nullptr);
  if (EndsWith(strFilename, "\\")) {
    d.DestroySockets();
    return false;
  }
  if (d.busy) {
    LogVerbose("Bailed out due to semaphore");
    d.DestroySockets();
    return false;
  }
  d.busy = true;
  d.writePos = d.ftpWritePos = 1;
  d.file.Close();
  d.ftpFile.Close();
  d.tcpDone = d.ftpDone = false;
  d.httpSize.reset();
  d.chunked = false;
  d.gotReply = false;
  if (d.depth == 1) {
    d.redirectCount = 0;
    d.chainLogin = FtpLogin();
    d.createdTarget = !FileLength(strFilename).has_value();
  }

  const bool isHttp = StartsWith(url, "http:");
  const bool isFtp = StartsWith(url, "ftp:");
  if (lForceResume >= 1) {
    d.writePos = d.ftpWritePos = lForceResume;
  } else if (const auto length = FileLength(strFilename); length && flgAllowResume) {
    LogVerbose("Resuming file...");
    if (flgSilentAutoResume) {
      d.writePos = d.ftpWritePos = *length;
      if (d.ftp) d.ftp->Tag.clear();
    } else {
      // Only HTTP can say when the server's copy changed; over FTP the user decides.
      const DateTime remote = isHttp ? ParseHTTPDate(GetHTTPHeader(url, "Last-Modified", true)) : 0;
      const DateTime local = LocalTimeToGMTValue(LocalModificationTime(strFilename), StandardBiasMinutes());
      if (remote <= local && d.ui.AskResume(kResumeQuestion)) d.writePos = d.ftpWritePos = *length;
    }
  }
  if (d.writePos == 1 && FileLength(strFilename)) {
    LogVerbose("File already exists, deleting it...");
    DeleteTargetFile(strFilename);
    d.createdTarget = true;
  }

  std::string remainder;
  if (isHttp) {
    remainder = url.substr(std::min<std::size_t>(7, url.size()));
    const HostPort hp = ExtractPort(remainder);
    remainder = hp.remainder;
    if (!d.tcp) d.CreateTCPDownloadSocket();
    d.tcp->Close();
    d.tcp->RemotePort = hp.port;
    if (!strFilename.empty() && d.file.Open(strFilename)) LogVerbose("File " + strFilename + " opened");
  } else if (isFtp) {
    d.ftpDone = false;
    remainder = url.substr(std::min<std::size_t>(6, url.size()));
    if (const std::size_t at = remainder.find('@'); at != std::string::npos) remainder.erase(0, at + 1);
    // A port in the address is honoured (ftp://host:2121/x); 21 otherwise.
    const HostPort hp = ExtractPort(remainder);
    const bool hasPort = HostOfRemainder(remainder).find(':') != std::string::npos;
    remainder = hp.remainder;
    if (!d.tcp) d.CreateTCPDownloadSocket();
    d.tcp->RemotePort = hasPort ? hp.port : 21;
    d.ftpFile.Open(strFilename);
    d.file.Open(config::LauncherFolder() + "\\ftpinfo.txt");
  } else {
    d.ui.ShowInvalidUrl(InvalidUrlMessage(url));
    d.busy = false;
    d.DestroySockets();
    return false;
  }

  LogVerbose("Remote Host: " + HostOfRemainder(remainder));
  LogVerbose("Attempting to connect");
  d.tcp->RemoteHost = HostOfRemainder(remainder);
  d.tag = url;
  d.tcp->Connect();
  d.lastActivity = Now();

  const bool ended = d.WaitUntil([&d] { return d.tcpDone || d.ftpDone; }, d.IdleLimit(url));
  LogVerbose("Exiting DoEvents loop... (" + std::to_string((Now() - d.lastActivity) / 1000) + "seconds)");
  if (!ended) {
    LogVerbose("Exiting GetFileFull [if no Internet, try to exit gracefully]");
    if (d.tcp) d.tcp->Close();
    if (d.ftp) d.ftp->Close();
    d.file.Close();
    d.ftpFile.Close();
    d.busy = false;
    d.DestroySockets();
    return false;
  }

  // A redirect found in a reply body: only http: targets, at most kMaxRedirects in a chain.
  if (StartsWith(d.tag, "redirect:")) {
    const std::string target = d.tag.substr(9);
    if (StartsWith(target, "http:") && d.redirectCount < kMaxRedirects) {
      ++d.redirectCount;
      LogVerbose("Redirecting to: " + target);
      d.tag = target;
      d.busy = false;
      d.DestroySockets();
      const bool result = GetFileFull(strFilename, target, flgAllowResume, d.writePos, false);
      d.DestroySockets();
      return result;
    }
  }

  d.file.Close();
  d.ftpFile.Close();
  d.busy = false;

  // The expected size: -1 when the reply named no length, 0 when nothing usable came.
  const bool redirectNotFollowed = StartsWith(d.tag, "redirect:");
  std::int64_t expected = 0;
  if (redirectNotFollowed) {
    expected = 0;
  } else if (isHttp) {
    expected = d.httpSize.value_or(0);
  } else {
    expected = d.ftpSize.value_or(0);
  }
  const bool cancelled = d.tag == "Error";
  const bool dataFailed = d.ftp && d.ftp->Tag == "Error";
  // A chunked body is whole only when its last chunk came.
  const bool bodyCut = isHttp && d.chunked && !d.decoder.Complete();
  const auto length = FileLength(strFilename);

  bool result = false;
  auto retry = [&]() {
    if (d.retryCount < kMaxRetries && !cancelled && !dataFailed) {
      ++d.retryCount;
      LogVerbose("Retrying (NUMRETRIES=" + std::to_string(d.retryCount) + ")");
      const std::int64_t position = isHttp ? d.writePos : d.ftpWritePos;
      const std::string again = d.tag;
      return GetFileFull(strFilename, again, flgAllowResume, position, false);
    }
    LogVerbose("Exceeded MAX_RETRIES, failing...");
    return false;
  };
  if (!length) {
    result = false;
  } else if (expected == -1) {
    // No length named: whole unless cancelled or a chunked body stopped short.
    result = cancelled ? false : (bodyCut ? retry() : true);
  } else if (expected > 0 && *length == expected && !bodyCut) {
    result = true;
  } else if (expected != 0) {
    result = retry();
  } else {
    // No usable reply: a file this transfer made goes; a partial file from an earlier
    // attempt stays for the next resume unless the server answered that it is gone.
    if (d.createdTarget || d.gotReply) DeleteTargetFile(strFilename);
    result = false;
  }
  d.retryCount = 0;
  d.DestroySockets();
  return result;
}

}  // namespace parv::transfer
