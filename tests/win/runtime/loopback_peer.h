#pragma once
// A listening socket on a loopback port (a free one unless given) whose one accepted
// connection is handed to a peer function on a thread of the test: a small blocking
// server for socket tests.
#include <winsock2.h>

#include <string>
#include <thread>

namespace parv::test {

class LoopbackPeer {
 public:
  template <typename F>
  explicit LoopbackPeer(F peer, int port = 0) {
    if (port != 0) {
      // A given port is shared by tests that may run at once in other processes: one at a time.
      lock_ = CreateMutexA(nullptr, FALSE, ("parv-loopback-port-" + std::to_string(port)).c_str());
      WaitForSingleObject(lock_, 120000);  // an abandoned lock is ours as well
    }
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    const BOOL reuse = TRUE;  // a given port may still hold the last run's closed connection
    if (port != 0)
      setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse), sizeof reuse);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_, 1);
    thread_ = std::thread([this, peer] {
      const SOCKET s = accept(listener_, nullptr, nullptr);
      if (s != INVALID_SOCKET) peer(s);
      closesocket(s);
    });
  }
  ~LoopbackPeer() {
    closesocket(listener_);
    thread_.join();
    if (lock_ != nullptr) {
      ReleaseMutex(lock_);
      CloseHandle(lock_);
    }
  }
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;
  int Port() const { return port_; }

 private:
  HANDLE lock_ = nullptr;
  SOCKET listener_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace parv::test
