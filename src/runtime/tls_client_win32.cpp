/*
 * Layers TLS over TcpClient by routing its events through a phase machine. Connect goes to the
 * proxy or to the server. OnTcpConnect then sends a CONNECT request, starts the handshake, or
 * opens a plain connection. OnTcpData feeds arriving bytes to the tunnel reader, the handshake or
 * record decryption, depending on the phase. Plain bytes sent early wait in heldPlain_, and
 * ciphertext waits in cipher_ until whole records open into plain_. Each failure goes through
 * Fail, which records a TlsFailure, closes the socket and raises Error. The shared alive_ flag
 * lets code that fired an owner event notice when the owner destroyed this client inside the
 * handler.
 */
#include "runtime/tls_client.h"

#include "runtime/tls_session.h"

namespace parv::runtime {

TlsClient::TlsClient() {
  tcp_.events.Connect = [this] { OnTcpConnect(); };
  tcp_.events.DataArrival = [this](std::int64_t) { OnTcpData(); };
  tcp_.events.Close = [this] { OnTcpClose(); };
  tcp_.events.Error = [this](int number, const std::string& description) { OnTcpError(number, description); };
  // Send progress and completion are passed on only while open, so the owner never sees the proxy
  // request or the handshake bytes.
  tcp_.events.SendComplete = [this] {
    if (phase_ == Phase::kOpen && events.SendComplete) events.SendComplete();
  };
  // Counted in bytes on the wire (records with their framing).
  tcp_.events.SendProgress = [this](std::int64_t sent, std::int64_t remaining) {
    if (phase_ == Phase::kOpen && events.SendProgress) events.SendProgress(sent, remaining);
  };
}

TlsClient::~TlsClient() {
  *alive_ = false;
  Close();
}

std::int16_t TlsClient::State() const {
  switch (phase_) {
    case Phase::kIdle:
      return TcpClient::kClosed;
    case Phase::kConnecting:
      return tcp_.State() == TcpClient::kResolvingHost ? TcpClient::kResolvingHost : TcpClient::kConnecting;
    case Phase::kTunnel:
    case Phase::kHandshake:
      return announced_ ? TcpClient::kConnected : TcpClient::kConnecting;  // a renegotiation stays connected
    case Phase::kOpen:
      return TcpClient::kConnected;
    case Phase::kPeerClosed:
      return TcpClient::kClosing;
    case Phase::kFailed:
      return TcpClient::kError;
  }
  return TcpClient::kClosed;
}

std::string TlsClient::ProxyAuthority() const {
  return ProxyHost + ":" + std::to_string(ProxyPort);
}
std::string TlsClient::TargetAuthority() const {
  return RemoteHost + ":" + std::to_string(RemotePort);
}

void TlsClient::Connect() {
  // Any previous connection is reset first, so a new connection never mixes in buffers from the
  // old one.
  Close();
  failure_ = {};
  const bool proxied = !ProxyHost.empty();
  // With a proxy, the socket goes to the proxy. RemoteHost still names the target in the CONNECT
  // request, the handshake and the certificate check.
  tcp_.RemoteHost = proxied ? ProxyHost : RemoteHost;
  tcp_.RemotePort = proxied ? ProxyPort : RemotePort;
  tcp_.LocalPort = LocalPort;
  SetPhase(Phase::kConnecting);
  tcp_.Connect();
}

void TlsClient::Close() {
  tcp_.Close();
  session_.reset();
  tunnel_ = TunnelReplyReader();
  announced_ = false;
  cipher_.clear();
  cipherOffset_ = 0;
  plain_.clear();
  heldPlain_.clear();
  protocol_.clear();
  SetPhase(Phase::kIdle);
}

void TlsClient::Fail(TlsFailureKind kind, std::int64_t code, const std::string& text,
                     const std::string& detail) {
  // Example: a refused certificate for host h stores the sentence as text and "h: why" as detail.
  // When no detail is given, both fields hold the sentence.
  failure_ = TlsFailure{kind, code, text, detail.empty() ? text : detail};
  tcp_.Close();
  session_.reset();
  // The phase is already kFailed when Error fires, so State() reads error inside the handler.
  SetPhase(Phase::kFailed);
  if (events.Error) events.Error(static_cast<int>(code), text);
}

void TlsClient::OnTcpConnect() {
  if (!ProxyHost.empty()) {
    SetPhase(Phase::kTunnel);
    tcp_.Send(BuildConnectRequest(RemoteHost, RemotePort));
  } else if (Secure) {
    StartHandshake();
  } else {
    Open();
  }
}

void TlsClient::StartHandshake() {
  // This is reached after a tunnel when Secure is false; the tunnel then carries plain bytes.
  if (!Secure) return Open();  // a plain tunnel
  session_ = std::make_unique<TlsSession>(RemoteHost);
  SetPhase(Phase::kHandshake);
  ContinueHandshake();
}

// The plain connection is up: it carries the bytes as they come.
void TlsClient::Open() {
  SetPhase(Phase::kOpen);
  announced_ = true;
  // The flag is copied so it outlives this object if the Connect handler destroys the client. The
  // phase check also catches a handler that closed or reconnected.
  const std::shared_ptr<bool> alive = alive_;
  if (events.Connect) events.Connect();
  if (!*alive || phase_ != Phase::kOpen) return;
  if (!heldPlain_.empty()) {
    tcp_.Send(heldPlain_);
    heldPlain_.clear();
  }
  // In a plain tunnel, bytes that came right after the proxy's reply sit in cipher_ and are
  // delivered here as data.
  if (!cipher_.empty()) {
    plain_.append(cipher_);
    const auto count = static_cast<std::int64_t>(cipher_.size());
    cipher_.clear();
    if (events.DataArrival) events.DataArrival(count);
  }
}

void TlsClient::OnTcpData() {
  tcp_.TakeData(arrival_);
  switch (phase_) {
    case Phase::kTunnel:
      switch (tunnel_.Feed(arrival_)) {
        case TunnelReplyReader::Outcome::kIncomplete:
          return;
        case TunnelReplyReader::Outcome::kEstablished:
          // Bytes after the proxy's reply already belong to the server's handshake, so they start
          // cipher_.
          cipher_.swap(tunnel_.Leftover());
          StartHandshake();
          return;
        case TunnelReplyReader::Outcome::kRefused:
          Fail(TlsFailureKind::kProxyRefused, tunnel_.Status(),
               ProxyRefusedText(ProxyAuthority(), TargetAuthority(), tunnel_.Status()));
          return;
        case TunnelReplyReader::Outcome::kAuthRequired:
          // The detail holds just the proxy's host:port rather than the sentence.
          Fail(TlsFailureKind::kProxyAuthRequired, 407, ProxyAuthRequiredText(ProxyAuthority()),
               ProxyAuthority());
          return;
        case TunnelReplyReader::Outcome::kMalformed:
          Fail(TlsFailureKind::kProxyMalformed, 0, ProxyMalformedText(ProxyAuthority()));
          return;
      }
      return;
    case Phase::kHandshake:
      cipher_.append(arrival_);
      ContinueHandshake();
      return;
    case Phase::kOpen:
      if (!Secure) {
        // Passed on as it came; the storage goes back and forth without a copy.
        const auto count = static_cast<std::int64_t>(arrival_.size());
        if (plain_.empty()) {
          plain_.swap(arrival_);
        } else {
          plain_.append(arrival_);
        }
        if (count > 0 && events.DataArrival) events.DataArrival(count);
        return;
      }
      cipher_.append(arrival_);
      OpenRecords();
      return;
    default:
      return;  // nothing is expected now
  }
}

void TlsClient::ContinueHandshake() {
  // wire_ is shared with SealAndSend, so it is cleared before each use.
  wire_.clear();
  const TlsSession::Step step = session_->Handshake(cipher_, wire_);
  // Handshake output is sent even when the step failed, because it then carries the alert.
  if (!wire_.empty()) tcp_.Send(wire_);
  if (step == TlsSession::Step::kWantMore) return;
  if (step == TlsSession::Step::kFailed) {
    Fail(TlsFailureKind::kTlsProtocol, session_->FailureStatus(),
         HandshakeFailedText(RemoteHost, session_->FailureText()));
    return;
  }
  // Checked after every handshake, also one the server started again later.
  if (const auto problem = session_->CheckCertificate()) {
    Fail(TlsFailureKind::kCertificateRefused, problem->code,
         CertificateNotTrustedText(RemoteHost, problem->why), RemoteHost + ": " + problem->why);
    return;
  }
  protocol_ = session_->ProtocolName();
  // After the handshake, cipher_ holds only the leftover records, which start at its front.
  cipherOffset_ = 0;
  SetPhase(Phase::kOpen);
  const std::shared_ptr<bool> alive = alive_;
  // A renegotiation that finishes does not fire Connect a second time.
  if (!announced_) {
    announced_ = true;
    if (events.Connect) events.Connect();
    if (!*alive || phase_ != Phase::kOpen) return;
  }
  if (!heldPlain_.empty()) {
    // The bytes are moved out before sealing, so heldPlain_ is empty even if sealing fails and
    // returns early.
    std::string held;
    held.swap(heldPlain_);
    SealAndSend(held);
    if (phase_ != Phase::kOpen) return;
  }
  if (!cipher_.empty()) OpenRecords();
}

void TlsClient::OpenRecords() {
  const std::size_t before = plain_.size();
  const TlsSession::Records records = session_->Decrypt(cipher_, cipherOffset_, plain_);
  cipher_.erase(0, cipherOffset_);  // what is left is one incomplete record at most
  cipherOffset_ = 0;
  if (records == TlsSession::Records::kFailed) {
    Fail(TlsFailureKind::kTlsProtocol, session_->FailureStatus(),
         RecordFailedText(RemoteHost, session_->FailureText()));
    return;
  }
  const std::shared_ptr<bool> alive = alive_;
  // Example: plain_ held 10 untaken bytes and the records opened to 300 more, so DataArrival
  // reports 300.
  if (plain_.size() > before && events.DataArrival) {
    events.DataArrival(static_cast<std::int64_t>(plain_.size() - before));
    if (!*alive || phase_ != Phase::kOpen) return;
  }
  // Handshake messages found among the records continue in ContinueHandshake, on the bytes that
  // follow them.
  if (records == TlsSession::Records::kRenegotiate) {
    SetPhase(Phase::kHandshake);
    ContinueHandshake();
  } else if (records == TlsSession::Records::kClosed) {
    SetPhase(Phase::kPeerClosed);
    if (events.Close) events.Close();
  }
}

void TlsClient::OnTcpClose() {
  switch (phase_) {
    case Phase::kOpen:
      // A bare TCP close without close notify is reported the same way as a close notify.
      SetPhase(Phase::kPeerClosed);
      if (events.Close) events.Close();
      return;
    case Phase::kTunnel:
      Fail(TlsFailureKind::kProxyMalformed, 0, ProxyMalformedText(ProxyAuthority()));
      return;
    case Phase::kHandshake:
      Fail(TlsFailureKind::kTlsProtocol, 0,
           HandshakeFailedText(RemoteHost, "the server closed the connection before the handshake was done"));
      return;
    default:
      return;
  }
}

void TlsClient::OnTcpError(int number, const std::string& description) {
  // Errors that arrive after the connection ended or already failed are dropped, so a failure that
  // was reported is not reported again.
  if (phase_ == Phase::kIdle || phase_ == Phase::kFailed || phase_ == Phase::kPeerClosed) return;
  Fail(TlsFailureKind::kSocket, number, description);
}

void TlsClient::Send(std::string_view bytes) {
  switch (phase_) {
    case Phase::kOpen:
      SealAndSend(bytes);
      return;
    case Phase::kConnecting:
    case Phase::kTunnel:
    case Phase::kHandshake:
      // Bytes accumulate in order, and Open or ContinueHandshake sends them in one piece once the
      // connection is open.
      heldPlain_.append(bytes);
      return;
    default:
      return;  // closed: nothing goes out
  }
}

void TlsClient::SealAndSend(std::string_view plain) {
  if (!Secure) return tcp_.Send(plain);
  wire_.clear();
  if (!session_->Encrypt(plain, wire_)) {
    Fail(TlsFailureKind::kTlsProtocol, session_->FailureStatus(),
         RecordFailedText(RemoteHost, session_->FailureText()));
    return;
  }
  tcp_.Send(wire_);
}

void TlsClient::TakeData(std::string& into) {
  // The swap hands over the buffer without a copy. The clear then drops whatever `into` held
  // before.
  into.swap(plain_);
  plain_.clear();
}

void TlsClient::PollReceive() {
  // In other phases no bytes are expected, so the socket is not polled.
  if (phase_ == Phase::kOpen || phase_ == Phase::kHandshake || phase_ == Phase::kTunnel) tcp_.PollReceive();
}

}  // namespace parv::runtime
