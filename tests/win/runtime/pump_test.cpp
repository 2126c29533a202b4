/*
 * Checks PumpEvents(limitMs): it sleeps up to the limit when idle, wakes for queued messages and
 * dispatches them, and returns true normally but false on WM_QUIT, which stays queued for outer
 * loops.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "runtime/pump.h"

namespace {

using parv::runtime::PumpEvents;

TEST(PumpEvents, ReturnsAfterTheWaitLimitWhenNothingHappens) {
  const DWORD start = GetTickCount();
  EXPECT_TRUE(PumpEvents(150));
  const DWORD elapsed = GetTickCount() - start;
  EXPECT_GE(elapsed, 100u);
  EXPECT_LT(elapsed, 2000u);
}

TEST(PumpEvents, WakesForAPostedMessageAndDispatchesIt) {
  static int timerTicks = 0;
  timerTicks = 0;
  // A captureless lambda converts to a TIMERPROC, which is why the counter is static rather than
  // captured.
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) { ++timerTicks; });
  ASSERT_NE(timer, 0u);
  const DWORD start = GetTickCount();
  while (timerTicks == 0 && GetTickCount() - start < 5000) PumpEvents(5000);
  KillTimer(nullptr, timer);
  EXPECT_EQ(timerTicks, 1);
  // Each call could wait 5000 ms, so finishing under 2000 shows the pump woke for the timer.
  EXPECT_LT(GetTickCount() - start, 2000u);
}

TEST(PumpEvents, DispatchesWhatIsPendingWithoutSleeping) {
  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0));
  const DWORD start = GetTickCount();
  EXPECT_TRUE(PumpEvents(3000));
  EXPECT_LT(GetTickCount() - start, 1000u);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "the pending message was not dispatched";
}

TEST(PumpEvents, SeesAQuitAndLeavesItForOuterLoops) {
  PostQuitMessage(3);
  EXPECT_FALSE(PumpEvents(10));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
