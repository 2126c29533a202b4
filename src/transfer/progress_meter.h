#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

// A progress meter for a running transfer: fed with (tick, bytes done, total) readings
// by its owner, it keeps a speed averaged over the last few seconds, so the figure moves
// smoothly however the bytes bunch up in arrivals, and words it for a display:
//   AmountText()  "3.2 MB of 12.5 MB"  (unknown total: "3.2 MB")
//   RateText()    "1.4 MB/s, about 7 s left"  (unknown total: "1.4 MB/s")
//   SilenceText() "No data for 12 s"
// It reads no clock: ticks are the owner's milliseconds (a 64-bit monotonic count).
// Feeding the same byte count again is how the owner tells it that time passed without data.
namespace parv::transfer {

class ProgressMeter {
 public:
  // The speed is averaged over this much time ...
  static constexpr std::int64_t kWindowMs = 5000;
  // ... and not shown before the readings span this much.
  static constexpr std::int64_t kMinSpanMs = 1000;
  // Silence this long is worth saying; shorter gaps are the normal rhythm of arrivals.
  static constexpr std::int64_t kSilenceShownMs = 3000;
  // A time left past a year is no estimate worth showing.
  static constexpr std::int64_t kMaxSecondsLeft = 365LL * 24 * 3600;

  // One reading: `done` bytes (below 0 read as 0) of `total` (-1 unknown) at `tickMs`.
  // A count that goes backwards (a download that starts over) or a tick that does starts
  // the meter afresh.
  void Update(std::int64_t tickMs, std::int64_t done, std::int64_t total);

  bool Started() const { return started_; }
  std::int64_t Done() const { return latest_.done; }
  std::int64_t Total() const { return total_; }

  // Bytes per second over the window; nothing until the readings span kMinSpanMs.
  std::optional<double> BytesPerSecond() const;
  // Whole seconds still to go at the averaged speed (0 once done reaches the total);
  // nothing when the total or the speed is unknown, or when it would be past kMaxSecondsLeft.
  std::optional<std::int64_t> SecondsLeft() const;
  // Milliseconds from the last reading that brought bytes (or the first reading) to the latest one.
  std::int64_t MsSinceData() const;
  bool Silent() const { return started_ && MsSinceData() >= kSilenceShownMs; }

  std::string AmountText() const;
  // Empty while the speed is not known yet; the time left is left out when unknown or done.
  std::string RateText() const;
  // Empty unless Silent().
  std::string SilenceText() const;
  // What to show beside the amount: SilenceText() while silent, otherwise RateText().
  std::string DetailText() const;

 private:
  struct Reading {
    std::int64_t tickMs = 0;
    std::int64_t done = 0;
  };
  void Restart(const Reading& first);

  bool started_ = false;
  Reading latest_;
  std::int64_t total_ = -1;
  std::int64_t lastDataTickMs_ = 0;
  // Readings at least kSpacingMs apart, oldest first; the first is the newest one at or
  // before the window's start, so the average always spans a full window once it can.
  std::deque<Reading> history_;
};

// A byte count in B, KB, MB or GB (1024 steps): "512 B", "3.2 MB", "140 KB".
std::string ByteAmountText(std::int64_t bytes);
// A duration in whole units: "7 s" below 100 seconds, "12 min" below 100 minutes, else "3 h".
std::string DurationText(std::int64_t seconds);

}  // namespace parv::transfer
