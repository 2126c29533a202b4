#pragma once
#include <windows.h>

#include <memory>

// The progress of a download on a window's taskbar button, where the platform offers it
// (the shell's taskbar list). Where it does not, every call does nothing.
namespace parv::downloads {

class TaskbarProgress {
 public:
  // Shows a normal (running) progress state on `window`'s taskbar button.
  explicit TaskbarProgress(HWND window);
  // Removes the progress state again.
  ~TaskbarProgress();
  TaskbarProgress(const TaskbarProgress&) = delete;
  TaskbarProgress& operator=(const TaskbarProgress&) = delete;

  // percent: 0 to 100 (values outside are clamped).
  void SetPercent(double percent);
  // Whether the platform's taskbar list could be used.
  bool Available() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace parv::downloads
