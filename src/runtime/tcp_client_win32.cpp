#include "runtime/tcp_client.h"

#include <cstring>

#include "runtime/receive_drain.h"

namespace parv::runtime {

namespace {
constexpr UINT kSocketMessage = WM_APP + 1;  // WSAAsyncSelect notices
constexpr UINT kResolveFailed = WM_APP + 2;  // a connect that failed before reaching the network
// One receive: small enough that its bytes are still in the processor's cache when the
// owner writes them on (one receive of several megabytes made the write to disk several
// times slower), large enough that a fast stream needs few receives (each is a round trip
// to the Wine server). Measured on 1 GiB over loopback: 1 MB beat 128 KB to 4 MB.
constexpr int kReadBuffer = 1024 * 1024;
// What one notice reads at most: a notice costs a fixed fraction of a millisecond under
// Wine, so a busy socket is read in several pieces per notice, but not so many that
// the window's other messages wait behind it.
constexpr std::size_t kMostPerNotice = 8 * 1024 * 1024;

void StartWinsockOnce() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  (void)started;
}

std::string DescribeError(int number) {
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                      static_cast<DWORD>(number), 0, text, sizeof text, nullptr);
  std::string description(text, length);
  while (!description.empty() && (description.back() == '\n' || description.back() == '\r')) {
    description.pop_back();
  }
  return description.empty() ? "socket error " + std::to_string(number) : description;
}
}  // namespace

TcpClient::TcpClient() : window_("frmSocket") {
  StartWinsockOnce();
  window_.SetHandler([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    if (message == kSocketMessage) return OnSocketMessage(wParam, lParam);
    if (message == kResolveFailed) {
      if (wParam == pendingToken_ && state_ == kError) {
        if (events.Error) events.Error(static_cast<int>(lParam), DescribeError(static_cast<int>(lParam)));
      }
      return true;
    }
    return false;
  });
}

TcpClient::~TcpClient() {
  *alive_ = false;
  Close();
}

void TcpClient::Close() {
  socket_.Reset();  // closing also cancels the pending notices of this socket
  ++pendingToken_;
  addresses_.clear();
  outgoing_.clear();
  state_ = kClosed;
}

std::string TcpClient::PeerAddress() const {
  if (!socket_ || state_ != kConnected) return "";
  sockaddr_storage peer{};
  int length = sizeof peer;
  if (getpeername(socket_.Get(), reinterpret_cast<sockaddr*>(&peer), &length) != 0) return "";
  char host[NI_MAXHOST] = {};
  if (getnameinfo(reinterpret_cast<sockaddr*>(&peer), length, host, sizeof host, nullptr, 0,
                  NI_NUMERICHOST) != 0) {
    return "";
  }
  return host;
}

void TcpClient::Connect() {
  Close();
  received_.clear();
  sentTotal_ = 0;
  state_ = kResolvingHost;
  // getaddrinfo blocks while it resolves: loopback and the reserved .example names
  // answer at once here; a slow resolver would hold the window for its own timeout.
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(RemotePort);
  const int failure = (RemotePort <= 0 || RemotePort > 65535)
                          ? WSAEADDRNOTAVAIL
                          : getaddrinfo(RemoteHost.c_str(), port.c_str(), &hints, &found);
  if (failure == 0) {
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
      Address address{};
      std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
      address.length = static_cast<int>(a->ai_addrlen);
      addresses_.push_back(address);
    }
    freeaddrinfo(found);
  }
  if (addresses_.empty()) {
    // Reported as an event, like every other outcome of a connect.
    state_ = kError;
    PostMessageA(window_.Handle(), kResolveFailed, pendingToken_, failure == 0 ? WSAHOST_NOT_FOUND : failure);
    return;
  }
  state_ = kConnecting;
  TryNextAddress();
}

void TcpClient::TryNextAddress() {
  while (!addresses_.empty()) {
    const Address address = addresses_.front();
    addresses_.erase(addresses_.begin());
    socket_.Reset(socket(address.storage.ss_family, SOCK_STREAM, IPPROTO_TCP));
    if (!socket_) continue;
    if (LocalPort > 0) {
      sockaddr_storage local{};
      local.ss_family = address.storage.ss_family;
      reinterpret_cast<sockaddr_in*>(&local)->sin_port = htons(static_cast<u_short>(LocalPort));
      bind(socket_.Get(), reinterpret_cast<sockaddr*>(&local), address.length);
    }
    const int receiveBuffer = 4 * 1024 * 1024;  // room for the peer while an arrival is handled
    setsockopt(socket_.Get(), SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&receiveBuffer),
               sizeof receiveBuffer);
    WSAAsyncSelect(socket_.Get(), window_.Handle(), kSocketMessage,
                   FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE);
    if (connect(socket_.Get(), reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0 ||
        WSAGetLastError() == WSAEWOULDBLOCK) {
      return;  // FD_CONNECT tells how it went
    }
  }
  Fail(WSAECONNREFUSED);
}

void TcpClient::Fail(int number) {
  socket_.Reset();
  addresses_.clear();
  state_ = kError;
  if (events.Error) events.Error(number, DescribeError(number));
}

bool TcpClient::OnSocketMessage(WPARAM wParam, LPARAM lParam) {
  // Notices of an older socket of this client may still be queued: ignore them.
  if (!socket_ || static_cast<SOCKET>(wParam) != socket_.Get()) return true;
  const int error = WSAGETSELECTERROR(lParam);
  const std::shared_ptr<bool> alive = alive_;
  switch (WSAGETSELECTEVENT(lParam)) {
    case FD_CONNECT:
      if (error != 0) {
        if (!addresses_.empty()) {
          TryNextAddress();
        } else {
          Fail(error);
        }
        break;
      }
      state_ = kConnected;
      if (events.Connect) events.Connect();
      if (*alive && state_ == kConnected) FlushSend();
      break;
    case FD_READ:
      ReadSome();
      break;
    case FD_WRITE:
      FlushSend();
      break;
    case FD_CLOSE: {
      const SOCKET closing = socket_.Get();
      // A reset is not a close: the owner must not take a cut body for a whole one.
      int failure = error;
      DrainThenClose(
          [&](std::string& into) {
            const ReadOutcome outcome = ReadOnce(into);
            if (outcome == ReadOutcome::Failed && failure == 0) failure = WSAGetLastError();
            return outcome;
          },
          received_,
          [&](std::size_t count) {
            if (events.DataArrival) events.DataArrival(static_cast<std::int64_t>(count));
            return *alive && socket_.Get() == closing;
          },
          [&] {
            if (failure != 0) return Fail(failure);
            state_ = kClosing;
            if (events.Close) events.Close();
          });
      break;
    }
    default:
      break;
  }
  return true;
}

ReadOutcome TcpClient::ReadOnce(std::string& into) {
  // One receive buffer, never cleared: only the bytes that came are copied on.
  if (!scratch_) scratch_ = std::make_unique<char[]>(kReadBuffer);
  const int got = recv(socket_.Get(), scratch_.get(), kReadBuffer, 0);
  if (got > 0) {
    into.append(scratch_.get(), static_cast<std::size_t>(got));
    return ReadOutcome::Data;
  }
  if (got == 0) return ReadOutcome::PeerClosed;
  return WSAGetLastError() == WSAEWOULDBLOCK ? ReadOutcome::WouldBlock : ReadOutcome::Failed;
}

void TcpClient::ReadSome() {
  // Each piece is its own arrival, so that the owner handles it while it is fresh. A
  // piece shorter than the buffer means the socket had no more: the next notice comes
  // with new bytes. WSAEWOULDBLOCK is ignored quietly: a notice may still come after
  // a PollReceive or an earlier piece took everything. A close or a failure arrives
  // as its own notice.
  const std::shared_ptr<bool> alive = alive_;
  const SOCKET reading = socket_.Get();
  for (std::size_t total = 0; total < kMostPerNotice;) {
    const std::size_t before = received_.size();
    ReadOnce(received_);
    const std::size_t got = received_.size() - before;
    if (got == 0) return;
    if (events.DataArrival) events.DataArrival(static_cast<std::int64_t>(got));
    // The owner may have closed or destroyed this client meanwhile.
    if (!*alive || socket_.Get() != reading || got < static_cast<std::size_t>(kReadBuffer)) return;
    total += got;
  }
}

void TcpClient::PollReceive() {
  if (state_ == kConnected) ReadSome();
}

void TcpClient::Send(std::string_view bytes) {
  outgoing_.append(bytes);
  if (state_ == kConnected) FlushSend();
}

void TcpClient::FlushSend() {
  const std::shared_ptr<bool> alive = alive_;
  bool sentSome = false;
  while (!outgoing_.empty() && socket_) {
    const int chunk = outgoing_.size() > 65536 ? 65536 : static_cast<int>(outgoing_.size());
    const int sent = send(socket_.Get(), outgoing_.data(), chunk, 0);
    if (sent <= 0) break;  // WSAEWOULDBLOCK: FD_WRITE comes back; a failure shows as FD_CLOSE
    outgoing_.erase(0, static_cast<std::size_t>(sent));
    sentTotal_ += sent;
    sentSome = true;
    if (events.SendProgress) events.SendProgress(sentTotal_, static_cast<std::int64_t>(outgoing_.size()));
    if (!*alive) return;
  }
  if (sentSome && outgoing_.empty() && events.SendComplete) events.SendComplete();
}

void TcpClient::TakeData(std::string& into) {
  into.swap(received_);
  received_.clear();  // keeps the storage the caller handed back
}

}  // namespace parv::runtime
