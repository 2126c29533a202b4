/*
 * Wraps one Schannel client context. Credentials are acquired on the first Handshake call.
 * InitializeSecurityContext is then driven with whatever bytes the caller gathered until it
 * succeeds, after which the stream sizes are read so Encrypt can frame records and Decrypt can
 * open them in place. The caller does all byte movement: each method takes bytes from, or appends
 * bytes to, the strings it is given. Failures keep their SECURITY_STATUS in failure_, which
 * FailureText turns into words. The destructor releases the credential and context handles only if
 * they were obtained.
 */
#include "runtime/tls_session.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "runtime/handles.h"

namespace parv::runtime {

namespace {
// ISC_REQ_ALLOCATE_MEMORY makes the provider allocate the output tokens, which Handshake frees
// through ContextBuffer.
constexpr ULONG kContextFlags = ISC_REQ_SEQUENCE_DETECT | ISC_REQ_REPLAY_DETECT | ISC_REQ_CONFIDENTIALITY |
                                ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_STREAM | ISC_REQ_EXTENDED_ERROR |
                                // The certificate is checked by us, against the host name, before any data.
                                ISC_REQ_MANUAL_CRED_VALIDATION;
constexpr DWORD kCredentialFlags =
    SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_DEFAULT_CREDS | SCH_USE_STRONG_CRYPTO;
// A server that keeps asking for a client certificate we do not have.
constexpr int kMaxCredentialRounds = 2;

// A buffer the provider allocated (only this file meets them).
struct ContextBufferTraits {
  using Handle = void*;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle buffer) { FreeContextBuffer(buffer); }
};
using ContextBuffer = UniqueHandle<ContextBufferTraits>;
}  // namespace

TlsSession::TlsSession(std::string serverName) : serverName_(std::move(serverName)) {}

TlsSession::~TlsSession() {
  if (haveContext_) DeleteSecurityContext(&context_);
  if (haveCredentials_) FreeCredentialsHandle(&credentials_);
}

bool TlsSession::AcquireCredentials() {
  // The newer form lets the platform offer TLS 1.3; systems that do not know it get
  // the older form. Both leave the versions to the machine's settings.
  SCH_CREDENTIALS modern{};
  modern.dwVersion = SCH_CREDENTIALS_VERSION;
  modern.dwFlags = kCredentialFlags;
  TimeStamp expiry{};
  SECURITY_STATUS status =
      AcquireCredentialsHandleA(nullptr, const_cast<char*>(UNISP_NAME_A), SECPKG_CRED_OUTBOUND, nullptr,
                                &modern, nullptr, nullptr, &credentials_, &expiry);
  if (status != SEC_E_OK) {
    SCHANNEL_CRED classic{};
    classic.dwVersion = SCHANNEL_CRED_VERSION;
    classic.dwFlags = kCredentialFlags;
    status = AcquireCredentialsHandleA(nullptr, const_cast<char*>(UNISP_NAME_A), SECPKG_CRED_OUTBOUND,
                                       nullptr, &classic, nullptr, nullptr, &credentials_, &expiry);
  }
  if (status != SEC_E_OK) {
    failure_ = status;
    return false;
  }
  haveCredentials_ = true;
  return true;
}

TlsSession::Step TlsSession::Fail(SECURITY_STATUS status) {
  failure_ = status;
  return Step::kFailed;
}

TlsSession::Step TlsSession::Handshake(std::string& input, std::string& output) {
  // Credentials are taken once per session. A failed attempt is tried again on the next call.
  if (!haveCredentials_ && !AcquireCredentials()) return Step::kFailed;
  int credentialRounds = 0;
  // The first round always asks the provider (it starts the handshake, or takes up a
  // renegotiation); later rounds only while bytes are left over.
  for (bool firstRound = true; firstRound || !input.empty(); firstRound = false) {
    // The first call has no context yet: it passes no input and creates context_, and later calls
    // continue that context.
    const bool starting = !haveContext_;
    SecBuffer in[2] = {{static_cast<ULONG>(input.size()), SECBUFFER_TOKEN, input.data()},
                       {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc inDesc{SECBUFFER_VERSION, 2, in};
    SecBuffer out[1] = {{0, SECBUFFER_TOKEN, nullptr}};
    SecBufferDesc outDesc{SECBUFFER_VERSION, 1, out};
    ULONG attributes = 0;
    const SECURITY_STATUS status = InitializeSecurityContextA(
        &credentials_, starting ? nullptr : &context_, serverName_.data(), kContextFlags, 0, 0,
        starting ? nullptr : &inDesc, 0, &context_, &outDesc, &attributes, nullptr);
    // Owning the provider's token frees it on every return path, including the early returns
    // below.
    const ContextBuffer token(out[0].pvBuffer);
    // This is set only when a context was actually created, so the destructor never deletes one
    // that does not exist.
    if (starting && !FAILED(status)) haveContext_ = true;
    // Also after a failure: the token then is the alert that tells the server why.
    if (out[0].pvBuffer != nullptr && out[0].cbBuffer > 0) {
      output.append(static_cast<const char*>(out[0].pvBuffer), out[0].cbBuffer);
    }
    // Input is kept whole, so the provider reads the partial message again once more bytes have
    // been appended.
    if (status == SEC_E_INCOMPLETE_MESSAGE) return Step::kWantMore;
    if (status == SEC_I_INCOMPLETE_CREDENTIALS) {
      if (++credentialRounds > kMaxCredentialRounds) return Fail(status);
      firstRound = true;  // the same bytes again, now without a client certificate
      continue;
    }
    if (status != SEC_E_OK && status != SEC_I_CONTINUE_NEEDED) return Fail(status);
    if (!starting) {
      // SECBUFFER_EXTRA counts the unused bytes at the end of input. Example: 500 bytes in with
      // 120 extra erases the first 380 and keeps the rest for the next round or as the first
      // records.
      const bool extra = in[1].BufferType == SECBUFFER_EXTRA && in[1].cbBuffer > 0;
      input.erase(0, extra ? input.size() - in[1].cbBuffer : input.size());
    }
    if (status == SEC_E_OK) {
      // Encrypt needs the stream sizes; if they cannot be read, the handshake counts as failed.
      const SECURITY_STATUS sizes = QueryContextAttributesA(&context_, SECPKG_ATTR_STREAM_SIZES, &sizes_);
      return sizes == SEC_E_OK ? Step::kDone : Fail(sizes);
    }
    // After the opening token nothing has come back yet, so input is left untouched.
    if (starting) return Step::kWantMore;
  }
  return Step::kWantMore;
}

std::string TlsSession::FailureText() const {
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                      static_cast<DWORD>(failure_), 0, text, sizeof text, nullptr);
  // FormatMessageA returns 0 when it finds no text, which gives empty words and only the bare
  // code.
  std::string words(text, length);
  // Trailing line breaks and the final period are dropped so the code can follow in parentheses.
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == '.'))
    words.pop_back();
  char code[32];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(failure_));
  return words.empty() ? "security status " + std::string(code) : words + " (" + code + ")";
}

std::optional<CertificateProblem> TlsSession::CheckCertificate() const {
  CertificateContext certificate;
  if (QueryContextAttributesA(const_cast<CtxtHandle*>(&context_), SECPKG_ATTR_REMOTE_CERT_CONTEXT,
                              certificate.Put()) != SEC_E_OK ||
      !certificate) {
    // A missing certificate is reported with SEC_E_NO_CREDENTIALS as its code.
    return CertificateProblem{static_cast<std::uint32_t>(SEC_E_NO_CREDENTIALS),
                              "the server sent no certificate"};
  }
  return ServerCertificateProblem(certificate.Get(), serverName_);
}

std::string TlsSession::ProtocolName() const {
  SecPkgContext_ConnectionInfo info{};
  if (QueryContextAttributesA(const_cast<CtxtHandle*>(&context_), SECPKG_ATTR_CONNECTION_INFO, &info) !=
      SEC_E_OK) {
    return "unknown";
  }
  if (info.dwProtocol & SP_PROT_TLS1_3_CLIENT) return "TLS 1.3";
  if (info.dwProtocol & SP_PROT_TLS1_2_CLIENT) return "TLS 1.2";
  if (info.dwProtocol & SP_PROT_TLS1_1_CLIENT) return "TLS 1.1";
  if (info.dwProtocol & SP_PROT_TLS1_0_CLIENT) return "TLS 1.0";
  return "unknown";
}

bool TlsSession::Encrypt(std::string_view plain, std::string& output) {
  while (!plain.empty()) {
    // Each record carries at most cbMaximumMessage bytes. Example: with 16384 and 40000 bytes to
    // send, records of 16384, 16384 and 7232 bytes are sealed.
    const std::size_t length = std::min<std::size_t>(plain.size(), sizes_.cbMaximumMessage);
    // The header, data and trailer lie next to each other, so the sealed record can be appended in
    // one piece.
    sealBuffer_.resize(sizes_.cbHeader + length + sizes_.cbTrailer);
    char* const header = sealBuffer_.data();
    std::memcpy(header + sizes_.cbHeader, plain.data(), length);
    SecBuffer parts[4] = {
        {sizes_.cbHeader, SECBUFFER_STREAM_HEADER, header},
        {static_cast<ULONG>(length), SECBUFFER_DATA, header + sizes_.cbHeader},
        {sizes_.cbTrailer, SECBUFFER_STREAM_TRAILER, header + sizes_.cbHeader + length},
        {0, SECBUFFER_EMPTY, nullptr},
    };
    SecBufferDesc desc{SECBUFFER_VERSION, 4, parts};
    const SECURITY_STATUS status = EncryptMessage(&context_, 0, &desc, 0);
    if (status != SEC_E_OK) {
      failure_ = status;
      return false;
    }
    // The provider may report a shorter trailer, so the lengths it reports are used rather than
    // the buffer's size.
    output.append(header, parts[0].cbBuffer + parts[1].cbBuffer + parts[2].cbBuffer);
    plain.remove_prefix(length);
  }
  return true;
}

TlsSession::Records TlsSession::Decrypt(std::string& input, std::size_t& offset, std::string& plain) {
  // Each pass opens one record and moves offset to the first byte after it.
  while (offset < input.size()) {
    // Opened in place: the record's data ends up inside `input`, from where it is copied.
    SecBuffer parts[4] = {
        {static_cast<ULONG>(input.size() - offset), SECBUFFER_DATA, input.data() + offset},
        {0, SECBUFFER_EMPTY, nullptr},
        {0, SECBUFFER_EMPTY, nullptr},
        {0, SECBUFFER_EMPTY, nullptr},
    };
    SecBufferDesc desc{SECBUFFER_VERSION, 4, parts};
    const SECURITY_STATUS status = DecryptMessage(&context_, &desc, 0, nullptr);
    // The partial record stays at offset until the caller completes it.
    if (status == SEC_E_INCOMPLETE_MESSAGE) return Records::kNeedMore;
    // Renegotiation and context expiry are not failures, so their buffers are read like those of a
    // normal record.
    if (status != SEC_E_OK && status != SEC_I_RENEGOTIATE && status != SEC_I_CONTEXT_EXPIRED) {
      failure_ = status;
      return Records::kFailed;
    }
    std::size_t extra = 0;
    for (const SecBuffer& part : parts) {
      if (part.BufferType == SECBUFFER_DATA && part.cbBuffer > 0) {
        plain.append(static_cast<const char*>(part.pvBuffer), part.cbBuffer);
      } else if (part.BufferType == SECBUFFER_EXTRA) {
        extra = part.cbBuffer;
      }
    }
    // Example: 1000 bytes of input, offset 200 and 300 extra give a next of 700. Extra is capped
    // at what was passed, so next never falls before offset.
    const std::size_t next = input.size() - std::min(extra, input.size() - offset);
    if (next == offset && status == SEC_E_OK) {
      failure_ = SEC_E_DECRYPT_FAILURE;  // a record that opens to nothing and takes nothing
      return Records::kFailed;
    }
    offset = next;
    // The offset is moved first, so after a renegotiation the caller can go on with the handshake
    // bytes that follow.
    if (status == SEC_I_CONTEXT_EXPIRED) return Records::kClosed;
    if (status == SEC_I_RENEGOTIATE) return Records::kRenegotiate;
  }
  return Records::kNeedMore;
}

}  // namespace parv::runtime
