#include "downloads/installer_start.h"

#include <windows.h>
// shellapi.h needs windows.h first.
#include <objbase.h>
#include <shellapi.h>

#include <cstdint>
#include <optional>

#include "downloads/installer_text.h"
#include "downloads/installer_verification.h"
#include "runtime/handles.h"

namespace parv::downloads {
namespace {

// An open handle that lets others read (and run) the file but not change, rename or delete it.
runtime::FileHandle LockFile(const std::wstring& path) {
  return runtime::FileHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The file's size, -1 when it could not be opened or measured.
std::int64_t SizeOf(const runtime::FileHandle& file) {
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.Get(), &size)) return -1;
  return size.QuadPart;
}

// The shell's start honours the program's request for administrator rights (CreateProcess
// fails with ERROR_ELEVATION_REQUIRED instead). It returns once the process exists or the
// user has declined the prompt (ERROR_CANCELLED).
InstallerStartResult StartThroughShell(const std::wstring& path, HWND owner) {
  const runtime::ComApartment com(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.hwnd = owner;
  info.lpVerb = L"open";
  info.lpFile = path.c_str();
  info.nShow = SW_SHOWMINIMIZED;
  InstallerStartResult result{InstallerStart::kStarted, 0};
  if (!ShellExecuteExW(&info)) result = {InstallerStart::kStartFailed, GetLastError()};
  const runtime::KernelHandle process(info.hProcess);  // not waited for: closed at once
  return result;
}

void SetAside(const std::wstring& path) {
  const std::wstring aside = path + WidenAnsi(kUnverifiedSuffix);
  // A file that can be neither moved nor deleted stays; the next offer then meets it again.
  if (!MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING)) DeleteFileW(path.c_str());
}

// Why the locked file may not start; nothing when it may.
std::optional<InstallerStart> Refusal(const std::string& path, const runtime::FileHandle& lock,
                                      const InstallerTrust& trust) {
  if (SizeOf(lock) < kMinInstallerSize) return InstallerStart::kTooShort;
  switch (VerifyInstaller(path, trust, lock.Get())) {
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
  runtime::FileHandle lock = LockFile(widePath);
  const std::optional<InstallerStart> refusal = Refusal(path, lock, trust);
  if (!refusal) return StartThroughShell(widePath, owner);
  lock.Reset();
  if (SetsInstallerAside(*refusal)) SetAside(widePath);
  return {*refusal, 0};
}

}  // namespace parv::downloads
