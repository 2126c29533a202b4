#include "downloads/installer_start.h"

#include <windows.h>
// shellapi.h needs windows.h first.
#include <objbase.h>
#include <shellapi.h>

#include <cstdint>
#include <optional>

#include "downloads/installer_text.h"
#include "downloads/installer_verification.h"

namespace parv::downloads {
namespace {

// An open handle that lets others read (and run) the file but not change, rename or delete it.
class FileLock {
 public:
  explicit FileLock(const std::wstring& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  HANDLE Handle() const { return handle_; }
  void Release() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

  // The file's size, -1 when it could not be opened or measured.
  std::int64_t Size() const {
    LARGE_INTEGER size{};
    if (handle_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(handle_, &size)) return -1;
    return size.QuadPart;
  }

 private:
  HANDLE handle_;
};

// The shell's start honours the program's request for administrator rights (CreateProcess
// fails with ERROR_ELEVATION_REQUIRED instead). It returns once the process exists or the
// user has declined the prompt (ERROR_CANCELLED).
InstallerStartResult StartThroughShell(const std::wstring& path, HWND owner) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.hwnd = owner;
  info.lpVerb = L"open";
  info.lpFile = path.c_str();
  info.nShow = SW_SHOWMINIMIZED;
  InstallerStartResult result{InstallerStart::kStarted, 0};
  if (!ShellExecuteExW(&info)) result = {InstallerStart::kStartFailed, GetLastError()};
  if (info.hProcess) CloseHandle(info.hProcess);
  if (SUCCEEDED(com)) CoUninitialize();
  return result;
}

void SetAside(const std::wstring& path) {
  const std::wstring aside = path + WidenAnsi(kUnverifiedSuffix);
  // A file that can be neither moved nor deleted stays; the next offer then meets it again.
  if (!MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING)) DeleteFileW(path.c_str());
}

// Why the locked file may not start; nothing when it may.
std::optional<InstallerStart> Refusal(const std::string& path, const FileLock& lock,
                                      const InstallerTrust& trust) {
  if (lock.Size() < kMinInstallerSize) return InstallerStart::kTooShort;
  switch (VerifyInstaller(path, trust, lock.Handle())) {
    case InstallerCheck::kVerified:
      return std::nullopt;
    case InstallerCheck::kNoTrustedKey:
      return InstallerStart::kNoTrustedKey;
    default:
      return InstallerStart::kNotVerified;
  }
}

}  // namespace

InstallerStartResult StartVerifiedInstaller(const std::string& path, const InstallerTrust& trust,
                                            HWND owner) {
  const std::wstring widePath = WidenAnsi(path);
  FileLock lock(widePath);
  const std::optional<InstallerStart> refusal = Refusal(path, lock, trust);
  if (!refusal) return StartThroughShell(widePath, owner);
  lock.Release();
  if (SetsInstallerAside(*refusal)) SetAside(widePath);
  return {*refusal, 0};
}

}  // namespace parv::downloads
