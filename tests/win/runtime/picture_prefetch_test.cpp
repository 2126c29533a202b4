/*
 * Tests PicturePrefetch. It takes named jobs that each return a Picture and runs them on a thread
 * other than the test's. Take hands out each result by name, waiting for a job that is still
 * running, and Finish waits for every job. The tests check that a result decoded there can be used
 * here, and that each name can be taken only once. They also check that a failing or throwing job
 * gives an empty Picture without stopping the jobs after it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "runtime/picture_prefetch.h"
#include "runtime_test_support.h"

namespace {

using parv::runtime::LoadPicture;
using parv::runtime::Picture;
using parv::runtime::PicturePrefetch;

using parv::test::PixelOf;
using parv::test::ShippedImage;

// The worker decodes with its own COM apartment and picture factory; the bitmap it makes is
// the same as the one this thread decodes, and usable here.
TEST(PicturePrefetch, DecodesOnAWorkerThreadAndHandsEachPictureOverOnce) {
  const std::thread::id self = std::this_thread::get_id();
  std::atomic<int> onOtherThread = 0;
  const auto load = [&](const char* name) {
    // The name is copied into the job because load's parameter is gone by the time the worker runs
    // it.
    return [&, name] {
      if (std::this_thread::get_id() != self) ++onOtherThread;
      return LoadPicture(ShippedImage(name).string());
    };
  };
  PicturePrefetch prefetch({{"close", load("frmDialogClose.gif")}, {"back", load("frmDialogBack.jpg")}});
  const Picture back = prefetch.Take("back");
  ASSERT_TRUE(back);
  EXPECT_EQ(back.Width(), 400);
  EXPECT_EQ(back.Height(), 320);
  const Picture here = LoadPicture(ShippedImage("frmDialogBack.jpg").string());
  ASSERT_TRUE(here);
  // If one pixel matches this thread's own decode, the worker's bitmap is the same picture and can
  // be used on this thread.
  EXPECT_EQ(PixelOf(back, 37, 211), PixelOf(here, 37, 211));
  const Picture close = prefetch.Take("close");
  ASSERT_TRUE(close);
  EXPECT_EQ(close.Width(), 22);
  EXPECT_FALSE(prefetch.Take("close")) << "a picture is handed over once";
  EXPECT_FALSE(prefetch.Take("top")) << "no job has that key";
  // Both jobs counted, so neither of them ran on the test's thread.
  EXPECT_EQ(onOtherThread, 2);
}

TEST(PicturePrefetch, AJobThatFailsOrThrowsGivesNoPictureAndTheNextStillRuns) {
  PicturePrefetch prefetch(
      {{"missing", [] { return LoadPicture(ShippedImage("no-such-picture.gif").string()); }},
       {"throws", []() -> Picture { throw std::runtime_error("refused"); }},
       {"top", [] { return LoadPicture(ShippedImage("frmDialogTop.gif").string()); }}});
  // A missing file gives an empty Picture from LoadPicture. The throwing job also yields empty,
  // and the job after it still runs.
  EXPECT_FALSE(prefetch.Take("missing"));
  EXPECT_FALSE(prefetch.Take("throws"));
  EXPECT_TRUE(prefetch.Take("top"));
}

TEST(PicturePrefetch, TakeWaitsForAJobStillRunning) {
  std::atomic<bool> finished = false;
  PicturePrefetch prefetch({{"slow", [&] {
                               Sleep(300);
                               finished = true;
                               return LoadPicture(ShippedImage("frmDialogClose.gif").string());
                             }}});
  // Take returns only after the 300 sleep, so finished is already set when it is checked.
  EXPECT_TRUE(prefetch.Take("slow"));
  EXPECT_TRUE(finished);
}

TEST(PicturePrefetch, FinishWaitsForTheWorkerAndTakingAfterwardsStillWorks) {
  std::atomic<int> made = 0;
  const auto job = [&] {
    Sleep(50);
    ++made;
    return LoadPicture(ShippedImage("frmDialogClose.gif").string());
  };
  PicturePrefetch prefetch({{"a", job}, {"b", job}, {"c", job}});
  prefetch.Finish();
  // Finish returns only once all three jobs have run, and their results can still be taken
  // afterwards.
  EXPECT_EQ(made, 3);
  EXPECT_TRUE(prefetch.Take("c"));
  prefetch.Finish();  // a second wait returns at once
}

}  // namespace
