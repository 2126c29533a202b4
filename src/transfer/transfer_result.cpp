/*
 * Turns a TransferResult into a line of text and into parvfetch's exit code, each by one switch
 * over TransferEnd. Both use IsFtpReply to tell whether a kFileMissing code came from FTP or HTTP;
 * a value outside the enumerators falls through to "unknown" and 99.
 */
#include "transfer/transfer_result.h"

namespace parv::transfer {

namespace {

// kFileMissing carries an HTTP status (404, 410) or an FTP reply (550, 450).
bool IsFtpReply(int code) {
  // Only these two count as FTP; every other code, 0 included, is worded and mapped as an HTTP
  // status.
  return code == 550 || code == 450;
}

std::string WithDetail(std::string text, const std::string& detail) {
  // An empty detail adds nothing, so "timed out" stands alone instead of ending in ": ".
  if (!detail.empty()) text += ": " + detail;
  return text;
}

}  // namespace

std::string DescribeTransferResult(const TransferResult& r) {
  const std::string code = std::to_string(r.code);
  switch (r.end) {
    case TransferEnd::kNone:
      return "not finished";
    case TransferEnd::kComplete:
      return "complete";
    case TransferEnd::kCancelled:
      return "cancelled";
    case TransferEnd::kTimedOut:
      return WithDetail("timed out", r.detail);
    case TransferEnd::kHostNotFound:
      return WithDetail("host not found", r.detail);
    case TransferEnd::kConnectionRefused:
      return WithDetail("connection refused", r.detail);
    case TransferEnd::kNoReply:
      return WithDetail("no reply from the server", r.detail);
    case TransferEnd::kHttpStatus:
      return WithDetail("HTTP status " + code, r.detail);
    case TransferEnd::kFtpReply:
      return WithDetail("FTP reply " + code, r.detail);
    case TransferEnd::kFileMissing:
      // E.g. code 550 reads "the file is missing on the server (FTP reply 550)".
      return WithDetail("the file is missing on the server (" +
                            std::string(IsFtpReply(r.code) ? "FTP reply " : "HTTP status ") + code + ")",
                        r.detail);
    case TransferEnd::kCutShort:
      return WithDetail("cut short after retries", r.detail);
    case TransferEnd::kRangeMismatch:
      return WithDetail("the server did not continue at the asked position", r.detail);
    case TransferEnd::kMalformedReply:
      return WithDetail("malformed reply", r.detail);
    case TransferEnd::kWriteFailed:
      return WithDetail("write failed", r.detail);
    case TransferEnd::kRedirectLimit:
      return WithDetail("redirect not followed", r.detail);
    case TransferEnd::kDiskFull:
      // Disk space is told by its two counts alone; detail is not used.
      return "not enough disk space: " + std::to_string(r.bytesNeeded) + " bytes needed, " +
             std::to_string(r.bytesAvailable) + " available";
    case TransferEnd::kWebPage:
      return WithDetail("a web page instead of the file", r.detail);
    case TransferEnd::kInvalidUrl:
      return WithDetail("not a valid URL", r.detail);
    case TransferEnd::kBusy:
      return "a transfer already runs";
    case TransferEnd::kCertificateRefused:
      return "the server's certificate is not trusted for " + r.detail;
    case TransferEnd::kTlsFailed:
      // For these two reasons a detail replaces the whole wording; only without one is the generic
      // text used.
      return r.detail.empty() ? "TLS failed" : r.detail;
    case TransferEnd::kProxyRefused:
      return r.detail.empty() ? "the proxy refused the connection (HTTP status " + code + ")" : r.detail;
    case TransferEnd::kProxyAuthRequired:
      // Here the detail, such as the proxy's address, goes inside the sentence: "the proxy h:8080
      // asks for a login (HTTP status 407)".
      return "the proxy " + (r.detail.empty() ? "" : r.detail + " ") + "asks for a login (HTTP status 407)";
  }
  return "unknown";
}

int TransferExitCode(const TransferResult& r) {
  switch (r.end) {
    case TransferEnd::kComplete:
      return 0;
    case TransferEnd::kInvalidUrl:
      return 3;
    case TransferEnd::kHostNotFound:
      return 6;
    case TransferEnd::kConnectionRefused:
      return 7;
    case TransferEnd::kFtpReply:
      // FTP reply 530 alone gets 67; any other ending FTP reply gives 8, the same as
      // kMalformedReply.
      return r.code == 530 ? 67 : 8;
    case TransferEnd::kCutShort:
      return 18;
    case TransferEnd::kHttpStatus:
      return 22;
    case TransferEnd::kFileMissing:
      // A missing file follows its source: FTP 550 or 450 gives 78, anything else 22, like
      // kHttpStatus.
      return IsFtpReply(r.code) ? 78 : 22;
    // Write failures and a full disk share 23.
    case TransferEnd::kWriteFailed:
      return 23;
    case TransferEnd::kDiskFull:
      return 23;
    case TransferEnd::kTimedOut:
      return 28;
    case TransferEnd::kRangeMismatch:
      return 33;
    case TransferEnd::kCancelled:
      return 42;
    case TransferEnd::kRedirectLimit:
      return 47;
    case TransferEnd::kNoReply:
      return 52;
    case TransferEnd::kMalformedReply:
      return 8;
    case TransferEnd::kWebPage:
      return 96;
    case TransferEnd::kBusy:
      return 97;
    case TransferEnd::kCertificateRefused:
      return 60;
    case TransferEnd::kTlsFailed:
      return 35;
    case TransferEnd::kProxyRefused:
    // Both proxy reasons share 56.
    case TransferEnd::kProxyAuthRequired:
      return 56;
    case TransferEnd::kNone:
      return 99;
  }
  // Values outside the enumerators give 99, like kNone.
  return 99;
}

}  // namespace parv::transfer
