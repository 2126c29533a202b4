#include <gtest/gtest.h>
#include <windows.h>

#include "downloads/taskbar_progress.h"

namespace {

using parv::downloads::TaskbarProgress;

// Wine offers the shell's taskbar list (its calls succeed and show nothing), so the platform
// path is the one taken here; on a system without it the object stays inert.
TEST(TaskbarProgress, TakesTheTaskbarListForAWindowWithATaskbarButton) {
  const HWND window = CreateWindowExA(WS_EX_APPWINDOW, "STATIC", "Parvelle Bundle Launcher", WS_POPUP, 0, 0,
                                      10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  {
    TaskbarProgress progress(window);
    EXPECT_TRUE(progress.Available());
    for (const double percent : {-5.0, 0.0, 45.5, 100.0, 1e9}) progress.SetPercent(percent);
  }
  DestroyWindow(window);
}

TEST(TaskbarProgress, IsInertWithoutAWindow) {
  TaskbarProgress progress(nullptr);
  EXPECT_FALSE(progress.Available());
  progress.SetPercent(50);
}

}  // namespace
