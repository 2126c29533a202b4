// launcher_probe: what the launcher scenarios need to see or do from the Windows side.
//
//   launcher_probe traytips
//       prints the tip of every icon in the notification area's window, one per line (the
//       tips live in the tray host's tooltip, read through its process memory)
//   launcher_probe menu
//       prints "menu X Y W H" for every shown popup menu
//   launcher_probe foreground
//       prints the title of the foreground window
//   launcher_probe state TITLE
//       prints "minimized", "hidden" or "normal" for the first top-level window titled TITLE
//       (exit code 1 when there is none)
//   launcher_probe minimize TITLE
//       minimizes that window
//   launcher_probe keyboardcues on|off
//       sets the user's "always show focus cues" setting; prints what it was ("on", "off")
//   launcher_probe endsession TITLE [cancelled]
//       ends the session for the process of that window as Windows does: WM_QUERYENDSESSION
//       to each of its top-level windows (prints "query refused" when one says no), then
//       WM_ENDSESSION; prints "ended after N ms" once the process has ended (counted from
//       the first WM_ENDSESSION), or "still running" after 20 seconds (exit code 1).
//       "cancelled": WM_ENDSESSION tells that the session goes on (another program refused);
//       prints "still running" when the process is still there 3 seconds later
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND window, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::string ClassOf(HWND window) {
  char name[128] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The tooltip owned by the tray host's window holds one tool per icon. Its texts are in
// the host's memory: the request and the text buffer are placed there.
int PrintTrayTips() {
  HWND tray = FindWindowA(nullptr, "Wine System Tray");
  if (!tray) tray = FindWindowA("Shell_TrayWnd", nullptr);
  if (!tray) return 1;
  DWORD pid = 0;
  GetWindowThreadProcessId(tray, &pid);
  HANDLE host = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!host) return 1;
  constexpr SIZE_T kTextOffset = 1024, kTextBytes = 1024;
  auto* remote =
      static_cast<char*>(VirtualAllocEx(host, nullptr, kTextOffset + kTextBytes, MEM_COMMIT, PAGE_READWRITE));
  for (HWND window : TopLevelWindows()) {
    if (ClassOf(window) != TOOLTIPS_CLASSA || GetWindow(window, GW_OWNER) != tray) continue;
    const auto tools = static_cast<int>(SendMessageA(window, TTM_GETTOOLCOUNT, 0, 0));
    for (int k = 0; k < tools && remote; ++k) {
      TTTOOLINFOW request{};
      request.cbSize = sizeof request;
      request.lpszText = reinterpret_cast<LPWSTR>(remote + kTextOffset);
      WCHAR text[kTextBytes / sizeof(WCHAR)] = {};
      if (!WriteProcessMemory(host, remote, &request, sizeof request, nullptr) ||
          !WriteProcessMemory(host, remote + kTextOffset, text, sizeof text, nullptr) ||
          !SendMessageW(window, TTM_ENUMTOOLSW, k, reinterpret_cast<LPARAM>(remote)) ||
          !ReadProcessMemory(host, remote + kTextOffset, text, sizeof text - sizeof(WCHAR), nullptr))
        continue;
      std::printf("%ls\n", text);
    }
  }
  if (remote) VirtualFreeEx(host, remote, 0, MEM_RELEASE);
  CloseHandle(host);
  return 0;
}

int PrintMenus() {
  for (HWND window : TopLevelWindows()) {
    if (ClassOf(window) != "#32768" || !IsWindowVisible(window)) continue;
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("menu %ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top);
  }
  return 0;
}

int PrintForeground() {
  char title[256] = {};
  GetWindowTextA(GetForegroundWindow(), title, sizeof title);
  std::printf("%s\n", title);
  return 0;
}

int PrintState(HWND window) {
  std::printf("%s\n", IsIconic(window) ? "minimized" : IsWindowVisible(window) ? "normal" : "hidden");
  return 0;
}

int EndSession(HWND window, bool cancelled) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (!process) return 1;
  std::vector<HWND> own;
  for (HWND candidate : TopLevelWindows()) {
    DWORD owner = 0;
    GetWindowThreadProcessId(candidate, &owner);
    if (owner == pid) own.push_back(candidate);
  }
  for (HWND candidate : own) {
    DWORD_PTR agreed = TRUE;
    if (SendMessageTimeoutA(candidate, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000,
                            &agreed) &&
        !agreed) {
      std::printf("query refused\n");
      return 1;
    }
  }
  const DWORD start = GetTickCount();
  for (HWND candidate : own) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(candidate, WM_ENDSESSION, !cancelled, ENDSESSION_LOGOFF, SMTO_NORMAL, 20000,
                        &ignored);
  }
  const bool ended = WaitForSingleObject(process, cancelled ? 3000 : 20000) == WAIT_OBJECT_0;
  CloseHandle(process);
  if (!ended) {
    std::printf("still running\n");
    return cancelled ? 0 : 1;
  }
  std::printf("ended after %lu ms\n", GetTickCount() - start);
  return 0;
}

int SetKeyboardCues(bool on) {
  BOOL was = FALSE;
  SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &was, 0);
  if (!SystemParametersInfoA(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(on)),
                             SPIF_UPDATEINIFILE | SPIF_SENDCHANGE))
    return 1;
  std::printf("%s\n", was ? "on" : "off");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "traytips") return PrintTrayTips();
  if (command == "menu") return PrintMenus();
  if (command == "foreground") return PrintForeground();
  if (command == "keyboardcues" && argc >= 3) return SetKeyboardCues(std::string(argv[2]) == "on");
  if (argc >= 3 && (command == "state" || command == "minimize" || command == "endsession")) {
    HWND window = FindWindowA(nullptr, argv[2]);
    if (!window) return 1;
    if (command == "state") return PrintState(window);
    if (command == "endsession") return EndSession(window, argc > 3 && std::string(argv[3]) == "cancelled");
    ShowWindow(window, SW_MINIMIZE);
    return 0;
  }
  std::fprintf(stderr,
               "usage: launcher_probe traytips | menu | foreground | keyboardcues on|off | state TITLE | "
               "minimize TITLE | "
               "endsession TITLE [cancelled]\n");
  return 2;
}
