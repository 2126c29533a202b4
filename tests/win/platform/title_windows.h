#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Runs tests/win/platform/title_windows.exe, which holds top-level windows with the given
// titles in a second process, and ends it when the object goes.
class TitleWindows {
 public:
  explicit TitleWindows(const std::vector<std::string>& titles);
  ~TitleWindows();
  TitleWindows(const TitleWindows&) = delete;
  TitleWindows& operator=(const TitleWindows&) = delete;

  bool Ready() const { return ready_; }
  DWORD ProcessId() const { return process_.dwProcessId; }

 private:
  HANDLE readyEvent_ = nullptr;
  HANDLE exitEvent_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool ready_ = false;
};

// A token unique to this test process, to keep its titles apart from other tests' windows.
std::string ProcessToken();
