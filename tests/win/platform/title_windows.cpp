// Helper program for the window-search tests: creates top-level windows with the titles
// given on its command line ("hidden:" before a title keeps that window hidden), sets the
// named "ready" event, and keeps the windows until the named "exit" event is set or a
// minute has passed.
//   title_windows <ready event> <exit event> <title>...
#include <windows.h>

#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]);
  const HANDLE quit = OpenEventA(SYNCHRONIZE, FALSE, argv[2]);
  if (ready == nullptr || quit == nullptr) return 3;

  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "ParvTitleWindow";
  if (RegisterClassA(&windowClass) == 0) return 4;
  for (int i = 3; i < argc; ++i) {
    std::string title = argv[i];
    const bool hidden = title.rfind("hidden:", 0) == 0;
    if (hidden) title.erase(0, 7);
    const HWND window =
        CreateWindowExA(0, windowClass.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW, 10 * i, 10 * i, 200,
                        100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) return 5;
    if (!hidden) ShowWindow(window, SW_SHOWNOACTIVATE);
  }
  SetEvent(ready);

  // Serve messages (other processes move our windows) until told to exit, bounded.
  const DWORD deadline = GetTickCount() + 60000;
  for (;;) {
    const DWORD now = GetTickCount();
    if (static_cast<LONG>(deadline - now) <= 0) return 1;
    const DWORD woken = MsgWaitForMultipleObjects(1, &quit, FALSE, deadline - now, QS_ALLINPUT);
    if (woken == WAIT_OBJECT_0) return 0;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
}
