#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/tcp_client.h"
#include "runtime/tls_failure.h"
#include "runtime/tls_tunnel.h"

// A TLS client with the operations and events of the asynchronous TCP client, layered
// on one: the same socket notices drive the connection, an optional proxy tunnel, the
// handshake and the records, so nothing here ever waits. Connect fires once the
// handshake is done and the server's certificate was found trustworthy for RemoteHost;
// DataArrival counts plain bytes; Close follows the server's close (or close notify)
// after every byte before it was delivered; Error ends every failure, with the sentence
// of LastFailure() as its description. A refused certificate never lets data through.
// With Secure false it is a plain connection with the same operations and events, so an
// owner keeps one kind of socket for http:// and https:// addresses.
namespace parv::runtime {

class TlsSession;

class TlsClient {
 public:
  using Events = TcpClient::Events;

  TlsClient();
  ~TlsClient();
  TlsClient(const TlsClient&) = delete;
  TlsClient& operator=(const TlsClient&) = delete;

  std::string RemoteHost;  // the server: connected to, named in the handshake, checked in the certificate
  std::int32_t RemotePort = 0;
  std::int32_t LocalPort = 0;
  std::string Tag;
  bool Secure = true;  // false: no TLS, the bytes pass as they are
  // When set, the connection goes to this HTTP proxy and asks it for a tunnel (CONNECT).
  std::string ProxyHost;
  std::int32_t ProxyPort = 0;
  Events events;

  // TcpClient's numbers: connecting (also while tunnelling and shaking hands), connected
  // once Connect fired, closing after the server's close, error after a failure.
  std::int16_t State() const;
  std::string PeerAddress() const { return tcp_.PeerAddress(); }
  HWND HostWindow() const { return tcp_.HostWindow(); }

  void Connect();
  // Plain bytes; held until the handshake is done, then sealed and sent as the socket allows.
  void Send(std::string_view bytes);
  void TakeData(std::string& into);
  void PollReceive();
  void Close();  // no event follows

  // Why the last connection failed (kind kNone while none did).
  const TlsFailure& LastFailure() const { return failure_; }
  // The protocol version of the open connection ("TLS 1.3"); empty before.
  const std::string& Protocol() const { return protocol_; }

 private:
  enum class Phase { kIdle, kConnecting, kTunnel, kHandshake, kOpen, kPeerClosed, kFailed };

  void SetPhase(Phase phase) { phase_ = phase; }
  void OnTcpConnect();
  void OnTcpData();
  void OnTcpClose();
  void OnTcpError(int number, const std::string& description);
  void StartHandshake();
  void Open();
  void ContinueHandshake();
  void OpenRecords();
  void SealAndSend(std::string_view plain);
  void Fail(TlsFailureKind kind, std::int64_t code, const std::string& text, const std::string& detail = "");
  std::string ProxyAuthority() const;
  std::string TargetAuthority() const;

  TcpClient tcp_;
  std::unique_ptr<TlsSession> session_;
  TunnelReplyReader tunnel_;
  Phase phase_ = Phase::kIdle;
  bool announced_ = false;  // Connect has fired for this connection
  std::string arrival_;     // what the socket brought last
  std::string cipher_;      // received bytes not yet opened
  std::size_t cipherOffset_ = 0;
  std::string plain_;      // opened bytes not yet taken
  std::string heldPlain_;  // sent before the handshake was done
  std::string wire_;       // sealed records on their way to the socket
  std::string protocol_;
  TlsFailure failure_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace parv::runtime
