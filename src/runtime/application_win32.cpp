/*
 * Keeps the program-wide state (title, hidden application window, loaded forms, main form) in one
 * function-local static and builds the application-level operations on it. InitApplication must
 * run first: it declares DPI awareness before any window exists, stores the title and creates the
 * hidden window. Forms join and leave the list through AddLoadedForm and RemoveLoadedForm; a
 * removal posts a message to the hidden window so that RunMessageLoop, which pumps until the list
 * is empty, wakes and rechecks. EndProgram tears the windows down and exits directly.
 */
#include "runtime/application.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/dpi.h"
#include "runtime/event_loop.h"
#include "runtime/form.h"
#include "runtime/loaded_forms.h"
#include "runtime/picture_prefetch.h"

namespace parv::runtime {

namespace {

struct ApplicationState {
  std::string title;  // the program's own, given to InitApplication
  HWND window = nullptr;
  std::vector<Form*> loaded;
  Form* mainForm = nullptr;
};

ApplicationState& State() {
  static ApplicationState state;
  return state;
}

}  // namespace

// Defined with the timers: the application window's procedure dispatches their ticks.
LRESULT CALLBACK ApplicationWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void InitApplication(const std::string& title) {
  DeclareDpiAwareness();  // before the first window
  SetAppTitle(title);
  ApplicationWindow();
}

const std::string& AppTitle() {
  return State().title;
}

void SetAppTitle(const std::string& title) {
  State().title = title;
  if (State().window) SetWindowTextA(State().window, title.c_str());
}

HWND ApplicationWindow() {
  ApplicationState& state = State();
  // A window that was destroyed is recreated on the next call, with the current title.
  if (state.window && IsWindow(state.window)) return state.window;
  // Registration runs once per process; if it failed, every later call returns null without
  // retrying.
  static const bool registered = [] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ApplicationWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kApplicationWindowClass;
    return RegisterClassA(&windowClass) != 0;
  }();
  if (!registered) return nullptr;
  state.window = CreateWindowExA(0, kApplicationWindowClass, state.title.c_str(), WS_POPUP, 0, 0, 0, 0,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  return state.window;
}

Form* MainForm() {
  return State().mainForm;
}

const std::vector<Form*>& LoadedForms() {
  return State().loaded;
}

bool IsFormLoaded(const Form& form) {
  const auto& loaded = State().loaded;
  return std::find(loaded.begin(), loaded.end(), &form) != loaded.end();
}

Form* ActiveForm() {
  HWND active = GetActiveWindow();
  if (!active) return nullptr;
  for (Form* form : State().loaded) {
    if (form->Hwnd() == active) return form;
  }
  return nullptr;
}

void AddLoadedForm(Form* form) {
  ApplicationState& state = State();
  // The first form ever added becomes the main form; RemoveLoadedForm leaves it set.
  if (!state.mainForm) state.mainForm = form;
  if (!IsFormLoaded(*form)) state.loaded.push_back(form);
}

void RemoveLoadedForm(Form* form) {
  auto& loaded = State().loaded;
  const auto kept = std::remove(loaded.begin(), loaded.end(), form);
  // A form that was not in the list changes nothing and wakes no loop.
  if (kept == loaded.end()) return;
  loaded.erase(kept, loaded.end());
  WakeEventLoops();
}

// Loops built on PumpEvents sleep until the next message: give them one. Never creates the
// application window (forms are also destroyed at the very end of the program).
void WakeEventLoops() {
  if (HWND window = State().window) PostMessageA(window, WM_NULL, 0, 0);
}

int TwipsPerPixelX() {
  // 1440 twips per inch divided by the DPI, in integer arithmetic: 96 gives 15, 144 gives 10, 120
  // gives 12.
  return 1440 / ScreenDpi(LOGPIXELSX);
}
int TwipsPerPixelY() {
  return 1440 / ScreenDpi(LOGPIXELSY);
}

int RunMessageLoop() {
  RunEventsUntil([] { return State().loaded.empty(); });
  FinishPrefetch();
  MSG quit;
  // A WM_QUIT still waiting in the queue supplies the exit code from its wParam; without one the
  // result is 0.
  if (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return static_cast<int>(quit.wParam);
  return 0;
}

void EndProgram(int exitCode) {
  FinishPrefetch();
  ApplicationState& state = State();
  // Reverse load order, so the main form, loaded first, is destroyed last; forms without a window
  // are skipped.
  for (auto it = state.loaded.rbegin(); it != state.loaded.rend(); ++it) {
    if ((*it)->Hwnd()) DestroyWindow((*it)->Hwnd());
  }
  if (state.window) DestroyWindow(state.window);
  ExitProcess(static_cast<UINT>(exitCode));
}

}  // namespace parv::runtime
