/*
 * Checks Timer: onTick runs from PumpEvents while the timer is enabled, each timer keeps its own
 * interval and tag, a throwing handler does not end the program, and ticks stop after
 * SetEnabled(false) or destruction.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "runtime/timer.h"
#include "runtime_test_support.h"

namespace {

using parv::runtime::Timer;
using parv::test::PumpUntil;

TEST(Timer, TicksWhileEnabledAndStopsWhenDisabled) {
  Timer timer(40);
  int ticks = 0;
  timer.onTick = [&] { ++ticks; };
  EXPECT_FALSE(timer.Enabled());
  parv::runtime::PumpEvents(150);
  EXPECT_EQ(ticks, 0) << "disabled at design";
  timer.SetEnabled(true);
  const DWORD start = GetTickCount();
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }, 3000));
  EXPECT_GE(GetTickCount() - start, 80u) << "three ticks of 40 ms take at least two intervals";
  timer.SetEnabled(false);
  const int stopped = ticks;
  parv::runtime::PumpEvents(200);
  parv::runtime::PumpEvents(50);
  EXPECT_EQ(ticks, stopped);
}

TEST(Timer, TwoTimersTickIndependentlyAndKeepTheirTags) {
  Timer fast(30, true), slow(400, true);
  fast.SetTag("Mahjongg");
  int fastTicks = 0, slowTicks = 0;
  fast.onTick = [&] { ++fastTicks; };
  slow.onTick = [&] { ++slowTicks; };
  ASSERT_TRUE(PumpUntil([&] { return fastTicks >= 4; }, 3000));
  EXPECT_EQ(slowTicks, 0);
  EXPECT_EQ(fast.Tag(), "Mahjongg");
  // The slow timer had not fired in the time fast took for four 30 ms ticks; shortening its
  // interval to 20 ms must start it ticking.
  slow.SetInterval(20);
  EXPECT_TRUE(PumpUntil([&] { return slowTicks >= 2; }, 3000));
}

TEST(Timer, AThrowingHandlerDoesNotStopTheProgram) {
  Timer timer(20, true);
  int ticks = 0;
  timer.onTick = [&] {
    ++ticks;
    throw std::runtime_error("handler failure");
  };
  // Reaching two ticks shows that the first exception did not stop the timer.
  EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }, 3000));
}

TEST(Timer, DestroyingAnEnabledTimerStopsItsTicks) {
  int ticks = 0;
  {
    Timer timer(10, true);
    timer.onTick = [&] { ++ticks; };
  }
  // A 10 ms timer destroyed at once; 100 ms of pumping would show any tick left behind.
  parv::runtime::PumpEvents(100);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
