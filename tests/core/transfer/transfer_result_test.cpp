/*
 * Checks that each TransferEnd reason gets its message from DescribeTransferResult and its process
 * exit code from TransferExitCode, and that Succeeded holds exactly when that code is 0. Result
 * builds a TransferResult field by field, with zero or empty defaults.
 */
#include <gtest/gtest.h>

#include "transfer/transfer_result.h"

namespace {

using namespace parv::transfer;

TransferResult Result(TransferEnd end, int code = 0, std::string detail = "", std::int64_t needed = 0,
                      std::int64_t available = 0) {
  TransferResult r;
  r.end = end;
  r.code = code;
  r.detail = std::move(detail);
  r.bytesNeeded = needed;
  r.bytesAvailable = available;
  return r;
}

TEST(TransferResult, EachReasonHasItsWordsAndExitCode) {
  // code carries the server's number. For kFileMissing it is worded as an HTTP status at 404 (exit
  // 22) and as an FTP reply at 550 (exit 78). kFtpReply's exit code also varies with the reply:
  // 530 gives 67 and 421 gives 8. kDiskFull puts both byte counts in its message.
  struct Case {
    TransferResult result;
    const char* text;
    int exitCode;
  } cases[] = {
      {Result(TransferEnd::kComplete), "complete", 0},
      {Result(TransferEnd::kConnectionRefused, 0, "127.0.0.1:1"), "connection refused: 127.0.0.1:1", 7},
      {Result(TransferEnd::kHostNotFound, 0, "nowhere.invalid"), "host not found: nowhere.invalid", 6},
      {Result(TransferEnd::kHttpStatus, 503), "HTTP status 503", 22},
      {Result(TransferEnd::kFileMissing, 404), "the file is missing on the server (HTTP status 404)", 22},
      {Result(TransferEnd::kFileMissing, 550), "the file is missing on the server (FTP reply 550)", 78},
      {Result(TransferEnd::kFtpReply, 530), "FTP reply 530", 67},
      {Result(TransferEnd::kFtpReply, 421), "FTP reply 421", 8},
      {Result(TransferEnd::kTimedOut, 0, "no data for 60 s"), "timed out: no data for 60 s", 28},
      {Result(TransferEnd::kCutShort), "cut short after retries", 18},
      {Result(TransferEnd::kRangeMismatch), "the server did not continue at the asked position", 33},
      {Result(TransferEnd::kWriteFailed, 0, "C:\\x.exe"), "write failed: C:\\x.exe", 23},
      {Result(TransferEnd::kDiskFull, 0, "", 5000, 1200),
       "not enough disk space: 5000 bytes needed, 1200 available", 23},
      {Result(TransferEnd::kRedirectLimit), "redirect not followed", 47},
      {Result(TransferEnd::kCancelled), "cancelled", 42},
      {Result(TransferEnd::kNoReply), "no reply from the server", 52},
      {Result(TransferEnd::kWebPage), "a web page instead of the file", 96},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DescribeTransferResult(c.result), c.text);
    EXPECT_EQ(TransferExitCode(c.result), c.exitCode);
    // Only kComplete has exit code 0 in this table, so it is the only row where Succeeded is true.
    EXPECT_EQ(c.result.Succeeded(), c.exitCode == 0);
  }
}

}  // namespace
