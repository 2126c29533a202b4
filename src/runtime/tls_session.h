#pragma once
#ifndef SECURITY_WIN32
#define SECURITY_WIN32
#endif
// The newer credential form (SCH_CREDENTIALS) is declared only with this.
#ifndef SCHANNEL_USE_BLACKLISTS
#define SCHANNEL_USE_BLACKLISTS
#endif
#include <windows.h>
// In this order, after windows.h.
#include <security.h>
// Needs security.h.
#include <schannel.h>

#include <optional>
#include <string>
#include <string_view>

#include "runtime/tls_certificate.h"

// One TLS client session through the platform's security support provider (Schannel):
// the handshake, record protection in both directions and the server's certificate.
// It moves no bytes itself: the caller feeds what the socket brought and sends what it
// is handed, so the session never waits. The protocol versions and ciphers are the
// machine's own settings.
namespace parv::runtime {

class TlsSession {
 public:
  // `serverName`: the host the certificate must name; also sent as the server name.
  explicit TlsSession(std::string serverName);
  ~TlsSession();
  TlsSession(const TlsSession&) = delete;
  TlsSession& operator=(const TlsSession&) = delete;

  enum class Step { kWantMore, kDone, kFailed };

  // Runs the handshake as far as `input` allows (the first call starts it and needs no
  // input). Bytes for the server are appended to `output`; the bytes taken are removed
  // from the front of `input`, and after kDone what is left there are the first records.
  Step Handshake(std::string& input, std::string& output);

  // Why the handshake or a record failed, in words of the platform.
  std::string FailureText() const;
  SECURITY_STATUS FailureStatus() const { return failure_; }

  // After the handshake: why the server's certificate is not to be trusted for the
  // server name (chain to a trusted root, validity, name), or nothing when it is.
  std::optional<CertificateProblem> CheckCertificate() const;
  // "TLS 1.2", "TLS 1.3" ...: the version the handshake agreed on.
  std::string ProtocolName() const;

  // Protects `plain` as records appended to `output`; false when the platform refused.
  bool Encrypt(std::string_view plain, std::string& output);

  enum class Records { kNeedMore, kRenegotiate, kClosed, kFailed };
  // Opens every whole record in `input` from `offset` on, appending their data to `plain`
  // and moving `offset` past them. kNeedMore: the rest is an incomplete record;
  // kRenegotiate: the server sent handshake messages, go on with Handshake() on the rest;
  // kClosed: the server ended the session (close notify).
  Records Decrypt(std::string& input, std::size_t& offset, std::string& plain);

 private:
  bool AcquireCredentials();
  Step Fail(SECURITY_STATUS status);

  std::string serverName_;
  CredHandle credentials_{};
  CtxtHandle context_{};
  bool haveCredentials_ = false;
  bool haveContext_ = false;
  SecPkgContext_StreamSizes sizes_{};
  SECURITY_STATUS failure_ = SEC_E_OK;
  std::string sealBuffer_;  // header + data + trailer of the record being protected
};

}  // namespace parv::runtime
