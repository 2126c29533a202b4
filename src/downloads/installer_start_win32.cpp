#include "downloads/installer_start.h"

#include <windows.h>

#include <cstdint>

#include "downloads/download_rules.h"
#include "downloads/installer_verification.h"

namespace parv::downloads {
namespace {

// An open handle that lets others read the file but not change, rename or delete it.
class FileLock {
 public:
  explicit FileLock(const std::string& path)
      : handle_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~FileLock() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The file's size, -1 when it could not be opened or measured.
  std::int64_t Size() const {
    LARGE_INTEGER size{};
    if (handle_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(handle_, &size)) return -1;
    return size.QuadPart;
  }

 private:
  HANDLE handle_;
};

bool StartMinimized(const std::string& path) {
  std::string commandLine = QuotedProgramCommandLine(path);
  if (commandLine.empty()) return false;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION process{};
  // The path as the program name too: nothing is searched for along the command line.
  if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

InstallerStart StartVerifiedInstaller(const std::string& path, const std::string& publisher) {
  const FileLock lock(path);
  if (lock.Size() < kMinInstallerSize) return InstallerStart::kTooShort;
  if (VerifyInstaller(path, publisher) != InstallerCheck::kVerified) return InstallerStart::kNotVerified;
  return StartMinimized(path) ? InstallerStart::kStarted : InstallerStart::kStartFailed;
}

}  // namespace parv::downloads
