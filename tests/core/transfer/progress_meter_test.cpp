#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "transfer/progress_meter.h"

namespace {

using namespace parv::transfer;

constexpr std::int64_t kKB = 1024;
constexpr std::int64_t kMB = 1024 * kKB;
constexpr std::int64_t kGB = 1024 * kMB;

// Feeds readings every `stepMs` from `fromMs` up to `toMs` at a steady `bytesPerSecond`,
// starting from `done`; returns the count reached.
std::int64_t FeedSteady(ProgressMeter& meter, std::int64_t fromMs, std::int64_t toMs, std::int64_t stepMs,
                        double bytesPerSecond, std::int64_t done, std::int64_t total) {
  for (std::int64_t t = fromMs; t <= toMs; t += stepMs) {
    const auto at =
        done + static_cast<std::int64_t>(bytesPerSecond * static_cast<double>(t - fromMs) / 1000.0);
    meter.Update(t, at, total);
  }
  return done + static_cast<std::int64_t>(bytesPerSecond * static_cast<double>(toMs - fromMs) / 1000.0);
}

TEST(ByteAmountText, PicksTheUnitAndItsPrecision) {
  struct Case {
    std::int64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {1024, "1.0 KB"},
      {1536, "1.5 KB"},
      {99 * kKB + 900, "99.9 KB"},
      {140 * kKB, "140 KB"},
      {1023 * kKB, "1023 KB"},
      {1 * kMB, "1.0 MB"},
      {3355443, "3.2 MB"},
      {12 * kMB + kMB / 2, "12.5 MB"},
      {700 * kMB, "700 MB"},
      {5 * kGB, "5.0 GB"},
      {2000 * kGB, "2000 GB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ByteAmountText(c.bytes), c.text);
  }
}

TEST(DurationText, SecondsThenMinutesThenHours) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {-3, "0 s"},    {0, "0 s"},     {7, "7 s"},       {99, "99 s"},  {100, "2 min"},
      {149, "2 min"}, {150, "3 min"}, {5969, "99 min"}, {5970, "2 h"}, {36000, "10 h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(DurationText(c.seconds), c.text);
  }
}

TEST(ProgressMeter, SaysNothingOfSpeedBeforeASecondOfReadings) {
  ProgressMeter meter;
  EXPECT_FALSE(meter.Started());
  EXPECT_FALSE(meter.BytesPerSecond());
  meter.Update(10000, 0, 12 * kMB);
  meter.Update(10400, 400 * kKB, 12 * kMB);
  meter.Update(10999, 800 * kKB, 12 * kMB);
  EXPECT_TRUE(meter.Started());
  EXPECT_FALSE(meter.BytesPerSecond());
  EXPECT_EQ(meter.RateText(), "");
  EXPECT_EQ(meter.AmountText(), "800 KB of 12.0 MB");
  meter.Update(11000, 1 * kMB, 12 * kMB);
  ASSERT_TRUE(meter.BytesPerSecond());
  EXPECT_NEAR(*meter.BytesPerSecond(), 1.0 * kMB, 1.0);
}

TEST(ProgressMeter, WordsAmountSpeedAndTimeLeft) {
  struct Case {
    const char* name;
    double bytesPerSecond;
    std::int64_t start;  // bytes already there at the first reading (a continued file)
    std::int64_t total;
    std::int64_t runMs;
    const char* amount;
    const char* rate;
  } cases[] = {
      {"known size", 1.4 * kMB, 0, 12 * kMB + kMB / 2, 2300, "3.2 MB of 12.5 MB", "1.4 MB/s, about 7 s left"},
      {"unknown size", 1.4 * kMB, 0, -1, 2300, "3.2 MB", "1.4 MB/s"},
      {"continued file", 200 * kKB, 5 * kMB, 6 * kMB, 2000, "5.4 MB of 6.0 MB", "200 KB/s, about 4 s left"},
      {"slow line, long wait", 10 * kKB, 0, 12 * kMB + kMB / 2, 6000, "60.0 KB of 12.5 MB",
       "10.0 KB/s, about 21 min left"},
      {"very long wait", 300, 0, 100 * kMB, 8000, "2.3 KB of 100 MB", "300 B/s, about 97 h left"},
      {"all there", 1 * kMB, 0, 2 * kMB, 2000, "2.0 MB of 2.0 MB", "1.0 MB/s"},
      {"past a year to go", 1, 0, 999999999999999999, 3000, "3 B of 931322575 GB", "1 B/s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressMeter meter;
    FeedSteady(meter, 0, c.runMs, 50, c.bytesPerSecond, c.start, c.total);
    EXPECT_EQ(meter.AmountText(), c.amount);
    EXPECT_EQ(meter.RateText(), c.rate);
    EXPECT_EQ(meter.DetailText(), c.rate);
    EXPECT_EQ(meter.SilenceText(), "");
  }
}

TEST(ProgressMeter, SpeedHoldsSteadyThroughBurstyArrivals) {
  // 1 MB/s on average, but bunched: 0.6 MB, a long pause, 0.5 MB, a pause, 0.6 MB, ...
  // in a rhythm of 1.7 s. Readings come every 100 ms, with the bursts and in the pauses.
  // Arrival by arrival the speed swings between nothing and 6 MB/s.
  ProgressMeter meter;
  std::int64_t done = 0;
  const std::int64_t pattern[] = {0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 6};  // tenths of a MB
  std::optional<double> previous;
  for (std::int64_t t = 0; t <= 30000; t += 100) {
    done += pattern[(t / 100) % std::size(pattern)] * kMB / 10;
    meter.Update(t, done, 100 * kMB);
    if (t < ProgressMeter::kWindowMs + 1000) continue;
    SCOPED_TRACE(t);
    const auto speed = meter.BytesPerSecond();
    ASSERT_TRUE(speed);
    EXPECT_NEAR(*speed, 1.0 * kMB, 0.15 * kMB);
    if (previous) {
      EXPECT_NEAR(*speed, *previous, 0.15 * kMB);
    }
    previous = speed;
  }
}

TEST(ProgressMeter, SpeedFollowsAChangeWithinTheWindow) {
  ProgressMeter meter;
  const std::int64_t done = FeedSteady(meter, 0, 10000, 100, 2.0 * kMB, 0, -1);
  EXPECT_NEAR(*meter.BytesPerSecond(), 2.0 * kMB, 0.01 * kMB);
  FeedSteady(meter, 10000, 10000 + ProgressMeter::kWindowMs + 300, 100, 0.5 * kMB, done, -1);
  EXPECT_NEAR(*meter.BytesPerSecond(), 0.5 * kMB, 0.01 * kMB);
}

TEST(ProgressMeter, CountsTheSilenceSinceTheLastBytes) {
  struct Case {
    std::int64_t quietMs;
    std::int64_t msSinceData;
    const char* silence;
    bool rateShown;
  } cases[] = {
      {0, 0, "", true},
      {2999, 2999, "", true},
      {3000, 3000, "No data for 3 s", false},
      {12400, 12400, "No data for 12 s", false},
      {150000, 150000, "No data for 3 min", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quietMs);
    ProgressMeter meter;
    const std::int64_t done = FeedSteady(meter, 0, 4000, 100, 1.0 * kMB, 0, 10 * kMB);
    // The owner's ticks keep coming while no bytes do.
    for (std::int64_t t = 4000; t < 4000 + c.quietMs; t += 700) meter.Update(t, done, 10 * kMB);
    meter.Update(4000 + c.quietMs, done, 10 * kMB);
    EXPECT_EQ(meter.MsSinceData(), c.msSinceData);
    EXPECT_EQ(meter.Silent(), c.silence[0] != '\0');
    EXPECT_EQ(meter.SilenceText(), c.silence);
    if (c.rateShown) {
      EXPECT_EQ(meter.DetailText(), meter.RateText());
    } else {
      EXPECT_EQ(meter.DetailText(), c.silence);
    }
  }
}

TEST(ProgressMeter, SpeedFallsToNothingInASilence) {
  ProgressMeter meter;
  const std::int64_t done = FeedSteady(meter, 0, 6000, 100, 1.0 * kMB, 0, 10 * kMB);
  for (std::int64_t t = 6000; t <= 6000 + ProgressMeter::kWindowMs + 500; t += 250)
    meter.Update(t, done, 10 * kMB);
  EXPECT_EQ(*meter.BytesPerSecond(), 0.0);
  EXPECT_FALSE(meter.SecondsLeft());
  EXPECT_EQ(meter.RateText(), "0 B/s");
}

TEST(ProgressMeter, SilenceBeforeTheFirstByteCountsFromTheFirstReading) {
  ProgressMeter meter;
  meter.Update(500, 0, -1);
  meter.Update(9000, 0, -1);
  EXPECT_EQ(meter.MsSinceData(), 8500);
  EXPECT_EQ(meter.SilenceText(), "No data for 8 s");
  EXPECT_EQ(meter.AmountText(), "0 B");
}

TEST(ProgressMeter, StartsAfreshWhenTheCountOrTheClockGoesBack) {
  struct Case {
    const char* name;
    std::int64_t tickMs;
    std::int64_t done;
  } cases[] = {
      {"a download that starts over from the first byte", 8100, 0},
      {"a tick from before the last one", 7000, 9 * kMB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressMeter meter;
    FeedSteady(meter, 0, 8000, 100, 1.0 * kMB, 0, 20 * kMB);
    ASSERT_TRUE(meter.BytesPerSecond());
    meter.Update(c.tickMs, c.done, 20 * kMB);
    EXPECT_FALSE(meter.BytesPerSecond());
    EXPECT_EQ(meter.MsSinceData(), 0);
    EXPECT_EQ(meter.Done(), c.done);
    // The old readings play no part in the new average.
    FeedSteady(meter, c.tickMs, c.tickMs + 2000, 100, 3.0 * kMB, c.done, 20 * kMB);
    EXPECT_NEAR(*meter.BytesPerSecond(), 3.0 * kMB, 0.01 * kMB);
  }
}

TEST(ProgressMeter, ReadsANegativeCountAsNothing) {
  ProgressMeter meter;
  meter.Update(0, -5000, -1);
  EXPECT_EQ(meter.Done(), 0);
  EXPECT_EQ(meter.AmountText(), "0 B");
  meter.Update(1000, 1000, -1);
  EXPECT_NEAR(*meter.BytesPerSecond(), 1000.0, 0.001);
}

TEST(ProgressMeter, AveragesOverItsWindowWithAnArrivalEveryMillisecond) {
  // Readings closer than the sampling step are merged; the window must still be measured right.
  ProgressMeter meter;
  for (std::int64_t t = 0; t <= 60000; ++t) meter.Update(t, t * 100, -1);
  EXPECT_NEAR(*meter.BytesPerSecond(), 100000.0, 1.0);
}

}  // namespace
