// startbench PROGRAM TITLE: starts PROGRAM (in its own folder), waits for a visible
// top-level window whose title begins with TITLE and whose middle pixel on the screen is
// no longer the empty screen's black, prints the milliseconds from the start to then, and
// asks the window to close (WM_CLOSE). Every wait is bounded (30 s) and sleeps between looks.
//
// startbench --hold SECONDS: keeps a hidden window for that long (or until killed). Wine ends
// its desktop process about a second after the last program on the desktop has gone, and starts
// it again with the next one; held open, that start does not fall into a measured run.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Search {
  std::string prefix;
  HWND found = nullptr;
};

BOOL CALLBACK MatchVisiblePrefix(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  char title[256] = {};
  const int length = GetWindowTextA(window, title, sizeof title);
  if (length > 0 && IsWindowVisible(window) && std::string(title, length).rfind(search->prefix, 0) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

bool Painted(HWND window) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) return false;
  HDC screen = GetDC(nullptr);
  const COLORREF middle = GetPixel(screen, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  ReleaseDC(nullptr, screen);
  return middle != CLR_INVALID && middle != RGB(0, 0, 0);
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int HoldDesktop(const char* seconds) {
  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "startbench hold", WS_POPUP, 0, 0, 0, 0, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) return 1;
  const DWORD deadline = GetTickCount() + 1000u * static_cast<DWORD>(std::strtoul(seconds, nullptr, 10));
  MSG msg;
  for (LONG left; (left = static_cast<LONG>(deadline - GetTickCount())) > 0;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  DestroyWindow(window);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--hold") return HoldDesktop(argv[2]);
  if (argc < 3) {
    std::fprintf(stderr, "usage: startbench PROGRAM TITLE | --hold SECONDS\n");
    return 2;
  }
  std::string program = argv[1];
  const std::string folder = program.substr(0, program.find_last_of('\\') + 1);
  std::string commandLine = "\"" + program + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    std::fprintf(stderr, "startbench: cannot start %s\n", program.c_str());
    return 1;
  }
  Search search{argv[2]};
  bool painted = false;
  for (;;) {
    QueryPerformanceCounter(&now);
    if (Milliseconds(start, now, frequency) > 30000) break;
    search.found = nullptr;
    EnumWindows(MatchVisiblePrefix, reinterpret_cast<LPARAM>(&search));
    if (search.found && Painted(search.found)) {
      painted = true;
      break;
    }
    Sleep(2);
  }
  if (painted) std::printf("%.1f\n", Milliseconds(start, now, frequency));
  if (search.found) PostMessageA(search.found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return painted ? 0 : 1;
}
