/*
 * Starts the title-window helper as a child process and talks to it through two named manual-reset
 * events whose names carry this process's id. The child sets the ready event once its windows
 * exist. The destructor sets the exit event, waits up to 10 s, and only then terminates the child.
 */
#include "title_windows.h"

TitleWindows::TitleWindows(const std::vector<std::string>& titles) {
  const std::string base = "ParvTitleWindows" + ProcessToken();
  readyEvent_ = CreateEventA(nullptr, TRUE, FALSE, (base + "Ready").c_str());
  exitEvent_ = CreateEventA(nullptr, TRUE, FALSE, (base + "Exit").c_str());
  if (readyEvent_ == nullptr || exitEvent_ == nullptr) return;
  std::string command = "title_windows.exe " + base + "Ready " + base + "Exit";
  for (const std::string& title : titles) command += " \"" + title + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process_))
    return;
  const HANDLE either[] = {readyEvent_, process_.hProcess};
  // Ready is true only when the ready event fires first; a child that exits early, or 30 s without
  // either event, leaves it false.
  ready_ = WaitForMultipleObjects(2, either, FALSE, 30000) == WAIT_OBJECT_0;
}

TitleWindows::~TitleWindows() {
  if (exitEvent_ != nullptr) SetEvent(exitEvent_);
  if (process_.hProcess != nullptr) {
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0)
      TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
  if (readyEvent_ != nullptr) CloseHandle(readyEvent_);
  if (exitEvent_ != nullptr) CloseHandle(exitEvent_);
}

std::string ProcessToken() {
  return std::to_string(GetCurrentProcessId());
}
