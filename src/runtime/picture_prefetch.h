#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/picture.h"

// Pictures made on a worker thread ahead of their use. At start-up the window system's own
// start (the first window, the display connection) keeps the user-interface thread busy for
// tens of milliseconds; the pictures the first window shows decode meanwhile.
namespace parv::runtime {

struct PrefetchJob {
  std::string key;                // what the user-interface thread asks for
  std::function<Picture()> make;  // runs on the worker; an exception counts as no picture
};

class PicturePrefetch {
 public:
  // Starts the worker on the jobs, in their order (none when no thread can be started).
  explicit PicturePrefetch(std::vector<PrefetchJob> jobs);
  // Waits for the worker.
  ~PicturePrefetch();
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  // The picture of the job with `key`, once: waits until the worker has made it. Empty when no
  // job has that key, the picture was taken already or the job made none.
  Picture Take(const std::string& key);
  // Waits for the worker to end.
  void Finish();

 private:
  void Run();

  const std::vector<PrefetchJob> jobs_;
  std::vector<Picture> pictures_;  // one per job; jobs [0, made_) are done
  size_t made_ = 0;
  std::mutex mutex_;
  std::condition_variable madeOne_;
  std::thread worker_;
};

// The program's one prefetch: started before the first window (once; later calls do nothing),
// taken from by the picture loads, finished before the program ends (EndProgram and the end of
// the event loop do): a thread cut off in the middle of a system call could hold a lock that
// the end of the process needs.
void StartPrefetch(std::vector<PrefetchJob> jobs);
// Picture of `key` from the program's prefetch; empty when there is none (see Take).
Picture TakePrefetchedPicture(const std::string& key);
void FinishPrefetch();

}  // namespace parv::runtime
