/*
 * Tracks download progress from timed readings of bytes done and turns them into status text. A
 * history of readings, kept at least 200 ms apart and trimmed to a window, gives an average rate.
 * From that rate comes the time left, when the total is known. A reading that goes backward in
 * bytes or in time restarts the meter.
 */
#include "transfer/progress_meter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace parv::transfer {

namespace {

// Readings closer than this are not kept apart: arrivals come thousands a second on a fast
// line, and the average needs only a handful of points per window.
constexpr std::int64_t kSpacingMs = 200;

}  // namespace

void ProgressMeter::Restart(const Reading& first) {
  started_ = true;
  latest_ = first;
  lastDataTickMs_ = first.tickMs;
  history_.assign(1, first);
}

void ProgressMeter::Update(std::int64_t tickMs, std::int64_t done, std::int64_t total) {
  total_ = total < 0 ? -1 : total;
  const Reading reading{tickMs, std::max<std::int64_t>(done, 0)};
  // Fewer bytes or an earlier tick means the count started over, so the history begins again from
  // this reading.
  if (!started_ || reading.done < latest_.done || tickMs < latest_.tickMs) {
    Restart(reading);
    return;
  }
  // Only growth counts as data, so repeated equal readings let the silence time grow.
  if (reading.done > latest_.done) lastDataTickMs_ = tickMs;
  latest_ = reading;
  // A reading closer than the spacing still moves latest_ and is only left out of the history. The
  // next step then trims the front while the second reading is already outside the window, so the
  // front stays at or just before the window's start.
  if (tickMs - history_.back().tickMs >= kSpacingMs) history_.push_back(reading);
  while (history_.size() >= 2 && history_[1].tickMs <= tickMs - kWindowMs) history_.pop_front();
}

std::optional<double> ProgressMeter::BytesPerSecond() const {
  if (!started_) return std::nullopt;
  const Reading& anchor = history_.front();
  const std::int64_t span = latest_.tickMs - anchor.tickMs;
  // A span that is too short would give a noisy figure. For example, 50,000 bytes over 2,000 ms
  // gives 25,000 B/s.
  if (span < kMinSpanMs) return std::nullopt;
  return static_cast<double>(latest_.done - anchor.done) * 1000.0 / static_cast<double>(span);
}

std::optional<std::int64_t> ProgressMeter::SecondsLeft() const {
  if (!started_ || total_ < 0) return std::nullopt;
  const std::int64_t remaining = total_ - latest_.done;
  // When done is at or past the total, the answer is zero even with no rate yet.
  if (remaining <= 0) return 0;
  const auto speed = BytesPerSecond();
  if (!speed || *speed <= 0.0) return std::nullopt;
  // The result is rounded up: 10,000 bytes left at 3,000 B/s gives 4 s.
  const double seconds = std::ceil(static_cast<double>(remaining) / *speed);
  if (seconds > static_cast<double>(kMaxSecondsLeft)) return std::nullopt;
  return static_cast<std::int64_t>(seconds);
}

std::int64_t ProgressMeter::MsSinceData() const {
  return started_ ? latest_.tickMs - lastDataTickMs_ : 0;
}

std::string ProgressMeter::AmountText() const {
  std::string text = ByteAmountText(latest_.done);
  if (total_ >= 0) text += " of " + ByteAmountText(total_);
  return text;
}

std::string ProgressMeter::RateText() const {
  const auto speed = BytesPerSecond();
  if (!speed) return "";
  std::string text = ByteAmountText(std::llround(*speed)) + "/s";
  // The time left is added only when it is positive, so a finished or unknown estimate leaves just
  // the rate.
  if (const auto left = SecondsLeft(); left && *left > 0) text += ", about " + DurationText(*left) + " left";
  return text;
}

std::string ProgressMeter::SilenceText() const {
  if (!Silent()) return "";
  return "No data for " + DurationText(MsSinceData() / 1000);
}

std::string ProgressMeter::DetailText() const {
  return Silent() ? SilenceText() : RateText();
}

std::string ByteAmountText(std::int64_t bytes) {
  static constexpr const char* kUnits[] = {"KB", "MB", "GB"};
  if (bytes < 1024) return std::to_string(bytes) + " B";
  double value = static_cast<double>(bytes) / 1024.0;
  std::size_t unit = 0;
  while (value >= 1024.0 && unit + 1 < std::size(kUnits)) {
    value /= 1024.0;
    ++unit;
  }
  // One decimal while the figure is small; past 100 the decimal is noise.
  const long long tenths = std::llround(value * 10.0);
  // 1,536 bytes gives tenths 15 and the text "1.5 KB". 150,000 bytes is 146.48 KB, whose tenths
  // 1465 reach 1000, so the text is the rounded "146 KB".
  if (tenths >= 1000) return std::to_string(std::llround(value)) + " " + kUnits[unit];
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " + kUnits[unit];
}

std::string DurationText(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  if (seconds < 100) return std::to_string(seconds) + " s";
  // Minutes round to the nearest whole: 150 s gives 180 / 60 = 3 min. Hours round the same way, so
  // 6,000 min gives 100 h.
  const std::int64_t minutes = (seconds + 30) / 60;
  if (minutes < 100) return std::to_string(minutes) + " min";
  return std::to_string((minutes + 30) / 60) + " h";
}

}  // namespace parv::transfer
