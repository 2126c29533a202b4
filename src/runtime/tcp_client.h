#pragma once
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/handles.h"
#include "runtime/hidden_window.h"
#include "runtime/receive_drain.h"

// The asynchronous TCP client of the transfer object. Each client lives on its own
// hidden host window (WSAAsyncSelect): its events run only while the program pumps
// window messages (runtime/pump.h), one at a time, on the user-interface thread.
namespace parv::runtime {

class TcpClient {
 public:
  // The states a caller can observe; only kConnected (7) allows reading.
  static constexpr std::int16_t kClosed = 0;
  static constexpr std::int16_t kResolvingHost = 4;
  static constexpr std::int16_t kConnecting = 6;
  static constexpr std::int16_t kConnected = 7;
  static constexpr std::int16_t kClosing = 8;
  static constexpr std::int16_t kError = 9;

  struct Events {
    std::function<void()> Connect;
    std::function<void(std::int64_t bytes)> DataArrival;
    std::function<void()> Close;  // the peer closed; every byte before it was delivered first
    std::function<void(int number, const std::string& description)> Error;
    std::function<void()> SendComplete;
    std::function<void(std::int64_t sent, std::int64_t remaining)> SendProgress;
  };

  TcpClient();
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  std::string RemoteHost;
  std::int32_t RemotePort = 0;
  std::int32_t LocalPort = 0;
  std::string Tag;  // free text for the owner ("Error" marks a failed data connection)
  Events events;

  std::int16_t State() const { return state_; }
  // The dotted address of the connected peer; empty when not connected.
  std::string PeerAddress() const;

  // Starts connecting; Connect or Error follows as an event. Name resolution is
  // synchronous (getaddrinfo): loopback and unknown reserved names answer at once.
  void Connect();
  // Queues bytes for sending, one byte per character; sent as the socket allows.
  void Send(std::string_view bytes);
  // Takes every byte received so far into `into` (what it held is dropped; its storage
  // is reused for later arrivals, so a caller that keeps one buffer copies nothing twice).
  void TakeData(std::string& into);
  // Reads what has already arrived without waiting for its notice (DataArrival follows
  // when there was something): lets an owner hear a connection out before closing it.
  void PollReceive();
  // Closes the connection; harmless on a closed socket. No event follows.
  void Close();

  HWND HostWindow() const { return window_.Handle(); }

 private:
  bool OnSocketMessage(WPARAM wParam, LPARAM lParam);
  void TryNextAddress();
  void ReadSome();
  ReadOutcome ReadOnce(std::string& into);
  void FlushSend();
  void Fail(int number);

  struct Address {
    sockaddr_storage storage;
    int length;
  };

  HiddenWindow window_;
  SocketHandle socket_;
  std::int16_t state_ = kClosed;
  std::string received_;
  std::string outgoing_;
  std::int64_t sentTotal_ = 0;
  std::vector<Address> addresses_;   // the resolved addresses not tried yet
  WPARAM pendingToken_ = 0;          // tells a queued resolve failure from a later connect's
  std::unique_ptr<char[]> scratch_;  // the one receive buffer, made on first use
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace parv::runtime
