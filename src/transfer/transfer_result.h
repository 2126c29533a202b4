#pragma once
#include <cstdint>
#include <string>

// How a transfer ended, and why. Every end of GetFileFull, GetHTTPHeader and PostFile
// has exactly one reason; the launcher words it for the user, parvfetch prints it and
// maps it to its exit code.
namespace parv::transfer {

enum class TransferEnd : std::uint8_t {
  kNone,               // nothing has ended yet
  kComplete,           // the file counts as complete
  kCancelled,          // the user cancelled (or the program quit) while it ran
  kTimedOut,           // silence for the idle limit
  kHostNotFound,       // the host name did not resolve
  kConnectionRefused,  // no server listens there, or the connection could not be made
  kNoReply,            // connected, but the server closed or reset before a readable reply
  kHttpStatus,         // an HTTP status that ends the download (`code`)
  kFtpReply,           // an FTP reply that ends the download (`code`)
  kFileMissing,        // the server says the file does not exist (HTTP 404/410, FTP 550; `code`)
  kCutShort,           // the body ended short and the retries did not complete it
  kRangeMismatch,      // a 206 for another range, or the range was refused (416)
  kMalformedReply,     // a reply that breaks its protocol (oversized header block, bad chunk)
  kWriteFailed,        // the target file could not be opened or written (`detail`: the path)
  kRedirectLimit,      // more redirects than allowed, or one that may not be followed
  kDiskFull,           // too little free space for the bytes still to come
  kWebPage,            // an HTML page came instead of the file (a sign-in page, say)
  kInvalidUrl,         // neither http: nor ftp:
  kBusy,               // a transfer already runs on this object

  // The connection could not carry the exchange safely (https:// and proxies).
  kCertificateRefused,  // the server's certificate is not trusted (`detail`: "host: why")
  kTlsFailed,           // the TLS handshake or a record failed (`detail`: what happened)
  kProxyRefused,        // the proxy refused the tunnel (`code`: its status; `detail`: its words)
  kProxyAuthRequired,   // the proxy wants a login (407; `detail`: the proxy)
};

struct TransferResult {
  TransferEnd end = TransferEnd::kNone;
  int code = 0;                     // the HTTP status or FTP reply number, where the reason has one
  std::string detail;               // what it concerns: "host:port", a path, a URL
  std::int64_t bytesNeeded = 0;     // kDiskFull: the bytes still to come
  std::int64_t bytesAvailable = 0;  // kDiskFull: the free space found

  bool Succeeded() const { return end == TransferEnd::kComplete; }
};

// One line in plain words, e.g. "connection refused: 127.0.0.1:1", "HTTP status 404".
std::string DescribeTransferResult(const TransferResult& result);

// parvfetch's exit code for a result: curl's number where one fits, 0 when complete.
int TransferExitCode(const TransferResult& result);

}  // namespace parv::transfer
