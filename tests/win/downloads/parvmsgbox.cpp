// Test helper for the scenarios: waits for a standard message box with the given title,
// prints its text on one line (CR LF shown as "\n"), then answers it.
//   parvmsgbox TITLE ANSWER [LIMIT_MS]
// ANSWER: yes, no, ok, cancel, or none (leave it open). Exit code 0 when a box was found
// (and answered), 1 on a time-out (default 20000 ms), 2 on wrong arguments.
//   parvmsgbox --close TITLE
// asks the top-level window with exactly that title to close (WM_CLOSE), as a user would;
// exit code 0 when there was one.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int ButtonId(const std::string& answer) {
  if (answer == "yes") return IDYES;
  if (answer == "no") return IDNO;
  if (answer == "ok") return IDOK;
  if (answer == "cancel") return IDCANCEL;
  if (answer == "none") return 0;
  return -1;
}

// The static text control of a message box has id 0xFFFF.
std::string BoxText(HWND box) {
  char text[4096] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  std::string line;
  for (const char* c = text; *c; ++c) {
    if (*c == '\r') continue;
    if (*c == '\n')
      line += "\\n";
    else
      line += *c;
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--close") {
    const HWND window = FindWindowA(nullptr, argv[2]);
    return window && PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
  }
  if (argc < 3 || ButtonId(argv[2]) < 0) {
    std::fprintf(stderr, "usage: parvmsgbox TITLE yes|no|ok|cancel|none [LIMIT_MS]\n");
    return 2;
  }
  const int button = ButtonId(argv[2]);
  const DWORD limit = argc > 3 ? static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)) : 20000;
  const DWORD start = GetTickCount();
  for (;;) {
    const HWND box = FindWindowA("#32770", argv[1]);
    if (box && IsWindowVisible(box)) {
      Sleep(100);  // the box fills in its text as it opens
      std::printf("%s\n", BoxText(box).c_str());
      std::fflush(stdout);
      if (button != 0) {
        const HWND control = GetDlgItem(box, button);
        if (control)
          SendMessageA(control, BM_CLICK, 0, 0);
        else
          PostMessageA(box, WM_COMMAND, button, 0);
      }
      return 0;
    }
    if (GetTickCount() - start >= limit) return 1;
    Sleep(25);
  }
}
