#pragma once
#include <cstdint>
#include <string>

#include "transfer/progress_meter.h"
#include "transfer/transfer_ui.h"

// The two lines under the progress dialog's bar, from what the transfer reports and the
// passing of time (the dialog feeds its clock; this reads none):
//   before the first byte   "Connecting to downloads.parvelle.example..." / "Waiting for the server..."
//   while bytes come        "3.2 MB of 12.5 MB" and "1.4 MB/s, about 7 s left"
//   size not known          "3.2 MB of unknown size" and "1.4 MB/s"
//   a retry after bytes     the amount and what the transfer is doing again
//   ten seconds of silence  the second line becomes "No data for 12 s"
namespace parv::downloads {

// The host as the details name it: "host:port" without the scheme's own port (80 for an
// http: address, 21 for ftp:), so the maker's host reads "downloads.parvelle.example".
std::string DisplayHost(const std::string& hostAndPort, const std::string& url);

class ProgressDetails {
 public:
  // Silence this long is shown as a stall rather than left to look like a frozen bar.
  static constexpr std::int64_t kStalledAfterMs = 10000;

  // `host` as DisplayHost gives it.
  void Phase(std::int64_t tickMs, transfer::TransferPhase phase, const std::string& host);
  void Bytes(std::int64_t tickMs, std::int64_t done, std::int64_t total);
  // Time passed without news.
  void Tick(std::int64_t tickMs);

  bool Stalled() const;
  bool BytesSeen() const { return bytesSeen_; }
  // First and second line, joined by CR LF.
  std::string Text() const;

 private:
  std::string PhaseText() const;

  transfer::ProgressMeter meter_;
  transfer::TransferPhase phase_ = transfer::TransferPhase::kConnecting;
  std::string host_;
  bool bytesSeen_ = false;
};

}  // namespace parv::downloads
