#pragma once
#include "runtime/tls_failure.h"
#include "transfer/transfer_result.h"

// The reason a download ends with when its connection could not carry the exchange
// safely (the TLS client's failures other than plain socket errors).
namespace parv::transfer {

// kCertificateRefused, kTlsFailed, kProxyRefused or kProxyAuthRequired, with the words
// of the failure; kNone for a plain socket error (those have their own reasons).
TransferResult ResultOfChannelFailure(const runtime::TlsFailure& failure);

}  // namespace parv::transfer
