// <shellapi.h> needs <windows.h>, which tray_icon.h brings, before it.
// clang-format off
#include "platform/tray_icon.h"
#include <shellapi.h>
// clang-format on

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/tray_record.h"

namespace parv::platform {

namespace {

constexpr TrayRecordLayout kLayout = TrayRecordLayoutFor(sizeof(HWND));
static_assert(kLayout.size == NOTIFYICONDATAA_V1_SIZE);
static_assert(kLayout.hWnd == offsetof(NOTIFYICONDATAA, hWnd));
static_assert(kLayout.uID == offsetof(NOTIFYICONDATAA, uID));
static_assert(kLayout.uFlags == offsetof(NOTIFYICONDATAA, uFlags));
static_assert(kLayout.uCallbackMessage == offsetof(NOTIFYICONDATAA, uCallbackMessage));
static_assert(kLayout.hIcon == offsetof(NOTIFYICONDATAA, hIcon));
static_assert(kLayout.szTip == offsetof(NOTIFYICONDATAA, szTip));

TrayIconRecord& Record() {
  static TrayIconRecord record(sizeof(HWND));
  return record;
}

std::uint64_t HandleValue(const void* handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

bool Send(DWORD message) {
  // The zeros after the record stop a shell that reads a cut tip (no terminating zero) as a
  // zero-terminated string from running past our memory.
  union {
    NOTIFYICONDATAA data;
    unsigned char bytes[sizeof(NOTIFYICONDATAA) + 1];
  } image{};
  std::memcpy(image.bytes, Record().Data(), Record().Size());
  return Shell_NotifyIconA(message, &image.data) != FALSE;
}

}  // namespace

bool AddTrayIcon(HWND owner, const std::string& tip, HICON icon, UINT id) {
  Record().PrepareAdd(HandleValue(owner), tip, HandleValue(icon), id);
  return Send(NIM_ADD);
}

bool SetTrayTip(HWND owner, const std::string& tip, UINT id) {
  Record().PrepareTip(HandleValue(owner), tip, id);
  return Send(NIM_MODIFY);
}

bool SetTrayIcon(HWND owner, HICON icon, UINT id) {
  Record().PrepareIcon(HandleValue(owner), HandleValue(icon), id);
  return Send(NIM_MODIFY);
}

bool DeleteTrayIcon(HWND owner, UINT id) {
  Record().PrepareDelete(HandleValue(owner), id);
  return Send(NIM_DELETE);
}

}  // namespace parv::platform
