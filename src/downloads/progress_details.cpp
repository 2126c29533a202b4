/*
 * Turns the transfer's phase and byte reports, plus the dialog's clock ticks, into the two detail
 * lines under the progress bar. The first phase report starts the meter and the first byte report
 * restarts it. Ticks advance it only once it has started. Text reads it for the amount, the rate
 * and the silence.
 */
#include "downloads/progress_details.h"

#include <cctype>
#include <string_view>

namespace parv::downloads {

using transfer::TransferPhase;

std::string DisplayHost(const std::string& hostAndPort, const std::string& url) {
  const auto startsWith = [&url](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  const std::string_view ownPort = startsWith("http://") ? ":80" : startsWith("ftp://") ? ":21" : "";
  if (!ownPort.empty() && hostAndPort.size() > ownPort.size() && hostAndPort.ends_with(ownPort))
    return hostAndPort.substr(0, hostAndPort.size() - ownPort.size());
  return hostAndPort;
}

// The meter measures silence from its first reading, so the wait for the first byte counts
// from the first phase on.
void ProgressDetails::Phase(std::int64_t tickMs, TransferPhase phase, const std::string& host) {
  phase_ = phase;
  host_ = host;
  // Repeating the meter's own done and total advances only its clock.
  meter_.Update(tickMs, meter_.Done(), meter_.Total());
}

// The first byte starts the meter afresh: the wait before it is no part of the speed.
void ProgressDetails::Bytes(std::int64_t tickMs, std::int64_t done, std::int64_t total) {
  if (!bytesSeen_) meter_ = transfer::ProgressMeter();
  bytesSeen_ = true;
  phase_ = TransferPhase::kReceiving;
  meter_.Update(tickMs, done, total);
}

void ProgressDetails::Tick(std::int64_t tickMs) {
  if (meter_.Started()) meter_.Update(tickMs, meter_.Done(), meter_.Total());
}

bool ProgressDetails::Stalled() const {
  return meter_.Started() && meter_.MsSinceData() >= kStalledAfterMs;
}

std::string ProgressDetails::PhaseText() const {
  if (phase_ == TransferPhase::kConnecting) return "Connecting to " + host_ + "...";
  return "Waiting for the server...";
}

std::string ProgressDetails::Text() const {
  // Nothing is shown before the first phase or byte report.
  if (!meter_.Started()) return "";
  std::string first;
  std::string second;
  if (!bytesSeen_) {
    first = PhaseText();
  } else {
    first = meter_.AmountText();
    if (meter_.Total() < 0) first += " of unknown size";
    // After bytes, a phase other than receiving is a retry, so the second line names it instead of
    // the rate.
    second = phase_ == TransferPhase::kReceiving ? meter_.RateText() : PhaseText();
  }
  // A stall replaces the second line whether or not bytes have arrived.
  if (Stalled()) second = meter_.SilenceText();
  return first + "\r\n" + second;
}

}  // namespace parv::downloads
