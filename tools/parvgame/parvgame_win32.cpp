// parvgame: a stand-in for one of the maker's games. A copy named like a real game
// (ParvHearts.exe, 500Tessel.exe, LumoChess.exe, HeartsRuvane.exe ...) opens one top-level
// window titled "Parvelle " + the game's name and closes on WM_CLOSE.
//
// Options, from the command line or, when started without arguments (as the launcher
// starts games), from the first line of "<program name>.flags" beside the program:
//   --delay-ms N   wait N milliseconds (at most 600000) before the window opens
//   --hidden       never show the window (it still exists and carries its title)
//   --record       write "<program name>.started" beside the program, holding the
//                  working folder the game was started in
//   --slow-close-ms N  take N milliseconds (at most 600000) to answer a request to close,
//                  as a game that asks the player to wait or has hung for a while does
#include <windows.h>

#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

#include "config/file_system.h"
#include "launcher/game_catalogue.h"
#include "launcher/game_search.h"

namespace {

struct Options {
  unsigned delayMs = 0;
  unsigned slowCloseMs = 0;
  bool hidden = false;
  bool record = false;
};

constexpr unsigned kLongestWaitMs = 600000;

// Grammar: blank-separated words; unknown words and a malformed number are ignored.
Options ParseOptions(std::string_view text) {
  Options options;
  unsigned* numberNext = nullptr;
  while (!text.empty()) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const std::string_view word = text.substr(0, text.find_first_of(" \t\r\n"));
    text.remove_prefix(word.size());
    if (numberNext) {
      unsigned value = 0;
      if (std::from_chars(word.data(), word.data() + word.size(), value).ec == std::errc())
        *numberNext = value < kLongestWaitMs ? value : kLongestWaitMs;
      numberNext = nullptr;
    } else if (word == "--delay-ms") {
      numberNext = &options.delayMs;
    } else if (word == "--slow-close-ms") {
      numberNext = &options.slowCloseMs;
    } else if (word == "--hidden") {
      options.hidden = true;
    } else if (word == "--record") {
      options.record = true;
    }
  }
  return options;
}

std::string OwnFile(const std::string& extension) {
  return parv::config::LauncherFolder() + "\\" + parv::config::ExeName() + extension;
}

std::string ReadFirstLine(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line.substr(0, 1000);
}

void RecordStart() {
  char folder[MAX_PATH + 1] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  std::ofstream(OwnFile(".started")) << folder << "\n";
}

unsigned slowCloseMs = 0;

LRESULT CALLBACK GameWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      char title[256] = {};
      const int length = GetWindowTextA(hwnd, title, sizeof title);
      RECT client;
      GetClientRect(hwnd, &client);
      DrawTextA(dc, title, length, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_CLOSE:
      if (slowCloseMs > 0) Sleep(slowCloseMs);
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  std::string optionText = commandLine ? commandLine : "";
  if (optionText.find_first_not_of(" \t") == std::string::npos) optionText = ReadFirstLine(OwnFile(".flags"));
  const Options options = ParseOptions(optionText);
  if (options.record) RecordStart();
  slowCloseMs = options.slowCloseMs;
  if (options.delayMs > 0) Sleep(options.delayMs);

  const std::string game =
      parv::launcher::GameTitleName(parv::launcher::GameNameOfProgram(parv::config::ExeName()));
  const std::string title = "Parvelle " + game;

  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = GameWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "ParvelleStandInGame";
  if (!RegisterClassA(&windowClass)) return 1;
  // Near the top right corner: without a window manager the system's default place is the
  // top left, where the notification area's window may lie.
  constexpr int kWidth = 360, kHeight = 240;
  HWND window = CreateWindowExA(0, windowClass.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                GetSystemMetrics(SM_CXSCREEN) - kWidth - 20, 60, kWidth, kHeight, nullptr,
                                nullptr, instance, nullptr);
  if (!window) return 1;
  if (!options.hidden) ShowWindow(window, showCommand);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
