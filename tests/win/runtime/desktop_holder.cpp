// Keeps Wine's desktop up for a whole test run. Wine starts its desktop process with the first
// program that makes a window and ends it about a second after the last such program ends; the
// desktop process inherits that program's output, so a test that happened to start it kept
// CTest waiting for the end of its output long after the test itself had ended. Started once
// before the tests, with its output elsewhere, this program holds the desktop until the run
// stops Wine. Its one window is message-only, so no test's window search finds it.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const HWND window =
      CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (!window) return 1;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
