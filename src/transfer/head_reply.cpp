/*
 * Turns the reply to a HEAD request into a verdict: either an address to follow, or how the
 * transfer ended and with which code.
 */
#include "transfer/download_machine.h"

namespace parv::transfer {

HeadVerdict JudgeHeadReply(std::string_view reply) {
  HeadVerdict verdict;
  TransferResult& r = verdict.result;
  if (reply.empty()) {
    r.end = TransferEnd::kNoReply;
    return verdict;
  }
  const std::optional<int> status = GetHTTPStatus(reply);
  // A reply with no readable status still gets a chance to redirect. If there is no Location
  // header, code 0 marks the reply as malformed.
  if (!status || *status == 302 || *status == 307) {
    const std::string location = GetHeaderValue(reply, "Location");
    if (!location.empty()) {
      verdict.follow = location;
      return verdict;
    }
    r.end = status ? TransferEnd::kHttpStatus : TransferEnd::kMalformedReply;
    r.code = status.value_or(0);
    return verdict;
  }
  if (*status >= 400) {
    r.end = (*status == 404 || *status == 410) ? TransferEnd::kFileMissing : TransferEnd::kHttpStatus;
    r.code = *status;
    return verdict;
  }
  // Any other status below 400 counts as complete.
  r.end = TransferEnd::kComplete;
  return verdict;
}

}  // namespace parv::transfer
