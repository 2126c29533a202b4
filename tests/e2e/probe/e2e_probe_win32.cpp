// e2e_probe: a small helper of the scenarios, run under Wine beside the programs under test.
//
//   e2e_probe msgbox TITLE ANSWER [SECONDS]
//       waits (default 20 s) for a message box titled TITLE, prints its text, then answers
//       it: yes, no, ok, or none (leave it open). Exit code 1 when none appeared.
//   e2e_probe windows PREFIX
//       prints "visible TITLE" or "hidden TITLE" for every top-level window (hidden ones
//       included) whose title begins with PREFIX.
//   e2e_probe close TITLE
//       sends WM_CLOSE to the first top-level window titled exactly TITLE (exit code 1
//       when there is none).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int WaitForMessageBox(const char* title, const std::string& answer, int seconds) {
  const DWORD start = GetTickCount();
  HWND box = nullptr;
  while (!(box = FindWindowA("#32770", title))) {
    if (GetTickCount() - start > static_cast<DWORD>(seconds) * 1000) return 1;
    Sleep(50);
  }
  char text[1024] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  std::printf("%s\n", text);
  std::fflush(stdout);
  const int button = answer == "yes" ? IDYES : answer == "no" ? IDNO : answer == "ok" ? IDOK : 0;
  if (button) PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  return 0;
}

struct WindowList {
  std::string prefix;
};

BOOL CALLBACK ListWindow(HWND window, LPARAM context) {
  const auto* list = reinterpret_cast<const WindowList*>(context);
  char title[256] = {};
  const int length = GetWindowTextA(window, title, sizeof title);
  if (length > 0 && std::string(title, length).rfind(list->prefix, 0) == 0)
    std::printf("%s %s\n", IsWindowVisible(window) ? "visible" : "hidden", title);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "msgbox" && argc >= 4)
    return WaitForMessageBox(argv[2], argv[3], argc > 4 ? std::atoi(argv[4]) : 20);
  if (command == "windows" && argc >= 3) {
    WindowList list{argv[2]};
    EnumWindows(ListWindow, reinterpret_cast<LPARAM>(&list));
    return 0;
  }
  if (command == "close" && argc >= 3) {
    HWND window = FindWindowA(nullptr, argv[2]);
    if (!window) return 1;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_NORMAL, 2000, &ignored);
    return 0;
  }
  std::fprintf(stderr, "usage: e2e_probe msgbox TITLE ANSWER [SECONDS] | windows PREFIX | close TITLE\n");
  return 2;
}
