#pragma once
#include <windows.h>

#include <filesystem>
#include <string>

#include "../child_process.h"
#include "runtime/pump.h"

// Runs access_reader.exe (beside the test program) as another process while this one keeps
// pumping its events, so the reader's calls into our forms are answered.
namespace parv::test {

class AccessReader {
 public:
  explicit AccessReader(const std::string& arguments) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE write = nullptr;
    if (!CreatePipe(&read_, &write, &inherit, 0)) return;
    SetHandleInformation(read_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = write;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::string command(1, '"');
    command.append((ThisProgram().parent_path() / "access_reader.exe").string())
        .append("\" ")
        .append(arguments);
    PROCESS_INFORMATION process{};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
      process_ = process.hProcess;
      CloseHandle(process.hThread);
    }
    CloseHandle(write);
  }
  ~AccessReader() {
    if (process_) {
      TerminateProcess(process_, 1);
      CloseHandle(process_);
    }
    if (read_) CloseHandle(read_);
  }
  AccessReader(const AccessReader&) = delete;
  AccessReader& operator=(const AccessReader&) = delete;

  bool Started() const { return process_ != nullptr; }

  // Pumps until the reader has printed `text` (true) or `limitMs` passed.
  bool WaitForOutput(const std::string& text, DWORD limitMs = 20000) {
    const DWORD start = GetTickCount();
    while (Output().find(text) == std::string::npos) {
      if (GetTickCount() - start > limitMs) return false;
      runtime::PumpEvents(20);
      Drain();
    }
    return true;
  }

  // Pumps until the reader ends; returns its exit code (-1 when it did not end in time).
  int Finish(DWORD limitMs = 30000) {
    const DWORD start = GetTickCount();
    while (process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
      if (GetTickCount() - start > limitMs) return -1;
      runtime::PumpEvents(20);
      Drain();
    }
    Drain();
    DWORD code = 1;
    if (!process_ || !GetExitCodeProcess(process_, &code)) return -1;
    return static_cast<int>(code);
  }

  // Everything printed so far, line ends as "\n".
  std::string Output() const {
    std::string text;
    for (char c : output_)
      if (c != '\r') text += c;
    return text;
  }

 private:
  void Drain() {
    DWORD available = 0;
    while (read_ && PeekNamedPipe(read_, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      char buffer[4096];
      DWORD got = 0;
      if (!ReadFile(read_, buffer, sizeof buffer, &got, nullptr) || got == 0) return;
      output_.append(buffer, got);
    }
  }

  HANDLE read_ = nullptr;
  HANDLE process_ = nullptr;
  std::string output_;
};

}  // namespace parv::test
