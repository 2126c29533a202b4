/*
 * Loads pictures ahead of time on one worker thread, which runs each job's make in order and
 * stores the result at the job's index. Take finds a job by key, waits under the mutex until made_
 * has passed that index, then moves the picture out. The worker and every taker share pictures_
 * and made_ through mutex_ and madeOne_. One program-wide instance is created by the first
 * StartPrefetch.
 */
#include "runtime/picture_prefetch.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>

namespace parv::runtime {

PicturePrefetch::PicturePrefetch(std::vector<PrefetchJob> jobs)
    : jobs_(std::move(jobs)), pictures_(jobs_.size()) {
  try {
    worker_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // Marks every job as done, so Take returns the default empty Picture at once instead of
    // waiting forever.
    made_ = jobs_.size();  // nothing will come: takers load for themselves
  }
}

PicturePrefetch::~PicturePrefetch() {
  Finish();
}

void PicturePrefetch::Run() {
  for (size_t index = 0; index < jobs_.size(); ++index) {
    Picture picture;
    try {
      picture = jobs_[index].make();
    } catch (...) {
      picture = Picture();
    }
    const std::lock_guard lock(mutex_);
    pictures_[index] = std::move(picture);
    made_ = index + 1;
    madeOne_.notify_all();
  }
  // Releases this thread's decoding objects while the thread is still running.
  EndPictureDecodingOnThisThread();
}

Picture PicturePrefetch::Take(const std::string& key) {
  const auto job =
      std::find_if(jobs_.begin(), jobs_.end(), [&](const PrefetchJob& j) { return j.key == key; });
  if (job == jobs_.end()) return {};
  const size_t index = static_cast<size_t>(job - jobs_.begin());
  // Bounded by the job itself: the same work the taker would otherwise do.
  std::unique_lock lock(mutex_);
  madeOne_.wait(lock, [&] { return made_ > index; });
  // Moved out: a second Take of the same key gets an empty picture.
  return std::move(pictures_[index]);
}

void PicturePrefetch::Finish() {
  // Joining from the worker itself would deadlock, so that case is skipped.
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

namespace {

std::unique_ptr<PicturePrefetch>& ProgramPrefetch() {
  static std::unique_ptr<PicturePrefetch> prefetch;
  return prefetch;
}

}  // namespace

void StartPrefetch(std::vector<PrefetchJob> jobs) {
  // Only the first call starts a prefetch; later job lists are dropped.
  if (!ProgramPrefetch()) ProgramPrefetch() = std::make_unique<PicturePrefetch>(std::move(jobs));
}

Picture TakePrefetchedPicture(const std::string& key) {
  return ProgramPrefetch() ? ProgramPrefetch()->Take(key) : Picture();
}

void FinishPrefetch() {
  if (ProgramPrefetch()) ProgramPrefetch()->Finish();
}

}  // namespace parv::runtime
