// The HTTP side of the transfer object: the request, the reply as it arrives,
// GetHTTPHeader and PostFile.
#include "transfer/download_impl.h"
#include "transfer/http_request.h"
#include "transfer/maker_host.h"
#include "transfer/progress_text.h"
#include "transfer/url.h"

namespace parv::transfer {

namespace {
constexpr int kMaxHeadRedirects = 10;

bool HeadReplyComplete(const std::string& reply) {
  return reply.find("\n\n") != std::string::npos || reply.find("\n\r\n") != std::string::npos ||
         reply.size() > kMaxHeaderBlock;
}
}  // namespace

void clsDownload::Impl::OnTcpConnect() {
  chunked = false;
  LogVerbose("Connected successfully!");
  if (StartsWith(tag, "ftp:")) {
    SendFtpScript();
    return;
  }
  LogVerbose("Preparing to send HTTP request");
  SendHttpRequest();
}

void clsDownload::Impl::SendHttpRequest() {
  replyKind = Reply::kHttp;
  // A frame redirect names a path on the host this request went to, port included.
  const std::size_t scheme = tag.find("http://");
  reply = HttpReplyReader(scheme == std::string::npos ? tcp->RemoteHost
                                                      : HostOfRemainder(tag.substr(scheme + 7)));
  decoder = ChunkedDecoder();
  startOver = false;
  HttpRequestInput input;
  input.tag = tag;
  input.writePos = writePos;
  input.postData = postData;
  input.makerHost = MakerWebHost();
  input.agentText = GetUserAgentText();
  const std::string request = BuildHttpRequest(input);
  LogVerbose("GetRequest = " + request);
  if (StartsWith(tag, "HEAD ")) {
    headReply.clear();
  } else {
    LogVerbose(StartsWith(tag, "POST ") ? "Using POST method to get data" : "Using GET method to get data");
  }
  tcp->Send(request);
  progressTotal = 0;
}

void clsDownload::Impl::OnTcpData(std::int64_t) {
  lastActivity = Now();
  if (tcp->State() != TcpClient::kConnected) {
    CloseTCPDownload();
    return;
  }
  std::string& data = arrivalBuffer;
  tcp->TakeData(data);
  if (StartsWith(tag, "HEAD ")) {
    // The header block is all a HEAD request wants, however it is split.
    headReply += data;
    if (HeadReplyComplete(headReply)) CloseTCPDownload();
    return;
  }
  if (replyKind == Reply::kFtpControl) {
    OnFtpControlReply(data);
  } else {
    OnHttpReply(data);
  }
}

void clsDownload::Impl::OnHttpReply(const std::string& data) {
  const HttpArrival arrival = reply.Feed(data);
  if (reply.Failed()) {
    // No server sends a header block this large: nothing of it is usable.
    CloseTCPDownload();
    return;
  }
  if (arrival.statusLineDone && arrival.status) {
    gotReply = true;
    const int status = *arrival.status;
    if (status == 200) {
      // The whole file follows, also when a range was asked for.
      startOver = true;
      ui.SetProgressCounter(0);
    } else if (status / 10 == 40 || status == 500) {
      tag = "Error";
      CloseTCPDownload();
      return;
    } else if (status == 206 && ftpWritePos >= 2) {
      ui.SetProgressCounter(writePos);
    }
  }
  if (arrival.redirect) {
    tag = "redirect:" + *arrival.redirect;
    CloseFTPDownload();
    CloseTCPDownload();
    return;
  }
  if (arrival.headersDone) {
    if (!gotReply) {
      // No status line: whatever this is, it is not the file.
      CloseTCPDownload();
      return;
    }
    const std::int64_t base = startOver ? 0 : writePos - 1;
    if (reply.ContentLength()) {
      httpSize = base + *reply.ContentLength();
      if (ui.ProgressVisible()) progressTotal = *httpSize;
    } else if (!reply.HasContentLengthHeader()) {
      httpSize = -1;  // "unknown"
      progressTotal = -1;
    }
    chunked = reply.Chunked();
  }
  if (arrival.startedInBody) ShowProgress(static_cast<std::int64_t>(data.size()));

  std::string decoded;
  std::string_view body = arrival.body;
  if (chunked) {
    decoder.Feed(arrival.body, decoded);
    body = decoded;
  }
  if (body.empty()) return;
  if (startOver) {
    writePos = 1;
    file.Truncate();
    startOver = false;
  }
  if (file.IsOpen() && !file.WriteAt(writePos, body)) {
    // A file that cannot take the bytes (disk full): stop rather than leave a hole.
    tag = "Error";
    CloseTCPDownload();
    return;
  }
  writePos += static_cast<std::int64_t>(body.size());
}

void clsDownload::Impl::ShowProgress(std::int64_t bytes) {
  if (!ui.ProgressVisible()) return;
  if (progressTotal == 0 && httpSize && *httpSize > 0) progressTotal = *httpSize;
  if (progressTotal < 1) return;
  const std::int64_t counter = ui.ProgressCounter() + bytes;
  ui.SetProgressCounter(counter);
  ui.SetProgressCaption(PercentCaption(counter, progressTotal));
}

std::string clsDownload::GetHTTPHeader(const std::string& strURL, const std::string& strHeaderField,
                                       bool flgForceRefresh) {
  Impl& d = *impl_;
  if (flgForceRefresh || strURL != d.lastHeadURL) {
    d.tag = strURL;
    bool found = false;
    for (int hop = 0; hop <= kMaxHeadRedirects && !found; ++hop) {
      if (!StartsWith(d.tag, "http://")) return "";
      // The request goes to the address's own host and port.
      const HostPort hp = ExtractPort(d.tag.substr(7));
      d.CloseTCPDownload();
      d.CreateTCPDownloadSocket();
      d.tcp->RemoteHost = hp.host;
      d.tcp->RemotePort = hp.port;
      d.tcpDone = false;
      d.headReply.clear();
      const std::string url = d.tag;
      d.tag = "HEAD " + url;
      d.lastActivity = Now();
      d.tcp->Connect();
      d.WaitUntil([&d] { return d.tcpDone; }, d.IdleLimit(url));
      const auto status = GetHTTPStatus(d.headReply);
      if (status && *status != 302 && *status != 307) {
        found = true;
      } else {
        const std::string location = GetHeaderValue(d.headReply, "Location");
        if (location.empty()) return "";
        d.tag = location;
      }
    }
    if (!found) return "";
    d.lastHeadReply = d.headReply;
    d.lastHeadURL = strURL;
    d.tcpDone = false;
    d.DestroySockets();
    d.ResetTransferState();
    d.CreateTCPDownloadSocket();
  }
  return GetHeaderValue(d.lastHeadReply, strHeaderField);
}

bool clsDownload::PostFile(const std::string& strFilename, const std::string& strURL,
                           const std::string& strPostData) {
  Impl& d = *impl_;
  d.ResetTransferState();
  d.CreateTCPDownloadSocket();
  d.CreateFTPDownloadSocket();
  if (!StartsWith(strURL, "http://")) return false;
  d.postData = strPostData;
  d.tag = strURL;
  d.tcpDone = false;
  d.writePos = 1;  // a reply body is never a continuation
  const HostPort hp = ExtractPort(strURL.substr(7));
  d.tcp->RemotePort = hp.port;
  d.tcp->RemoteHost = hp.host;
  d.tag = "POST " + d.tag;
  d.lastActivity = Now();
  d.tcp->Connect();
  d.file.Close();
  if (!strFilename.empty()) {
    DeleteTargetFile(strFilename);
    d.file.Open(strFilename);
  }
  // Bounded like a download: silence for the idle limit ends the wait.
  d.WaitUntil([&d] { return d.tcpDone; }, d.IdleLimit(strURL));
  d.CloseTCPDownload();
  d.file.Close();
  return false;
}

}  // namespace parv::transfer
