#pragma once
#include <windows.h>

#include <filesystem>
#include <string>

// Runs tests of this test program in a child process: a copy of the program at `exe` (in a
// folder of the test's own, so that nothing else runs the same file), started in its folder
// with a gtest filter. Returns its exit code (0 = its tests passed), -1 when it did not start,
// -2 when it ended without running its checks (a child test calls MarkChildRan at its end).
namespace parv::test {

inline constexpr const char* kChildRanMarker = "child-ran.marker";

// Called by a child test after its checks, in its working folder.
inline void MarkChildRan() {
  CloseHandle(CreateFileA(kChildRanMarker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

inline std::filesystem::path ThisProgram() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

inline int RunCopyOfThisProgram(const std::filesystem::path& exe, const std::string& filter,
                                DWORD limitMs = 60000) {
  std::error_code error;
  const std::filesystem::path marker = exe.parent_path() / kChildRanMarker;
  std::filesystem::remove(marker, error);
  if (exe != ThisProgram()) {
    std::filesystem::create_directories(exe.parent_path(), error);
    std::filesystem::copy_file(ThisProgram(), exe, std::filesystem::copy_options::overwrite_existing, error);
  }
  std::string command(1, '"');
  command.append(exe.string()).append("\" --gtest_filter=").append(filter);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      exe.parent_path().string().c_str(), &startup, &process))
    return -1;
  // The child's windows need nothing from ours; a plain wait is enough.
  WaitForSingleObject(process.hProcess, limitMs);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (!std::filesystem::exists(marker, error)) return -2;
  std::filesystem::remove(marker, error);
  return static_cast<int>(code);
}

// A fresh folder under the temporary folder, named after the test and this process.
inline std::filesystem::path FreshTempFolder(const std::string& name) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  std::filesystem::path folder = std::filesystem::path(temp) / name;
  folder += std::string("-").append(std::to_string(GetCurrentProcessId()));
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder, error);
  return folder;
}

}  // namespace parv::test
