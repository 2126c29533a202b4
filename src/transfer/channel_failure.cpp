/*
 * Maps a TLS client failure to the reason a download ends and keeps the failure's detail words;
 * proxy failures also carry a status code.
 */
#include "transfer/channel_failure.h"

namespace parv::transfer {

TransferResult ResultOfChannelFailure(const runtime::TlsFailure& failure) {
  using runtime::TlsFailureKind;
  TransferResult result;
  result.detail = failure.detail;
  switch (failure.kind) {
    case TlsFailureKind::kCertificateRefused:
      result.end = TransferEnd::kCertificateRefused;
      break;
    case TlsFailureKind::kTlsProtocol:
      result.end = TransferEnd::kTlsFailed;
      break;
    case TlsFailureKind::kProxyRefused:
    case TlsFailureKind::kProxyMalformed:
      result.end = TransferEnd::kProxyRefused;
      result.code = static_cast<int>(failure.code);
      break;
    case TlsFailureKind::kProxyAuthRequired:
      result.end = TransferEnd::kProxyAuthRequired;
      // Always reports 407, whatever code the failure carries.
      result.code = 407;
      break;
    case TlsFailureKind::kNone:
    case TlsFailureKind::kSocket:
      // These return a default result, dropping the detail copied above.
      return TransferResult{};
  }
  return result;
}

}  // namespace parv::transfer
