/*
 * Drives timers from WM_TIMER messages on the application window. Each enabled timer with a
 * nonzero interval holds a SetTimer id, registered in a process-wide map, and the window procedure
 * looks that id up to fire the timer's onTick. Construction, destruction and every change of
 * interval or enabled go through Restart, which kills the old id before it takes a fresh one.
 */
#include "runtime/timer.h"

#include <map>

#include "runtime/application.h"
#include "runtime/loaded_forms.h"

namespace parv::runtime {

// Running timers by their SetTimer id on the application window.
struct TimerDispatch {
  static std::map<std::uintptr_t, Timer*>& Running() {
    static std::map<std::uintptr_t, Timer*> running;
    return running;
  }
  static void Tick(std::uintptr_t id) {
    auto found = Running().find(id);
    // An id that is not in the map, such as a WM_TIMER that arrives after its timer was killed, is
    // ignored.
    if (found != Running().end()) found->second->Fire();
  }
};

LRESULT CALLBACK ApplicationWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    TimerDispatch::Tick(static_cast<std::uintptr_t>(wParam));
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

Timer::Timer(std::uint32_t intervalMs, bool enabled) : interval_(intervalMs), enabled_(enabled) {
  Restart();
}

Timer::~Timer() {
  enabled_ = false;
  // With enabled_ false, Restart only kills and unregisters the id, so the map is left with no
  // entry for a destroyed timer.
  Restart();
}

void Timer::SetInterval(std::uint32_t intervalMs) {
  interval_ = intervalMs;
  Restart();
}

void Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
}

// Any change of interval or enabled starts the count again, as a form timer does.
void Timer::Restart() {
  if (id_) {
    KillTimer(ApplicationWindow(), id_);
    TimerDispatch::Running().erase(id_);
    id_ = 0;
  }
  if (!enabled_ || interval_ == 0) return;
  // Ids start at 1 and each started timer takes the next one, so an id_ of 0 means no timer is
  // running.
  static std::uintptr_t nextId = 1;
  const std::uintptr_t id = nextId++;
  if (SetTimer(ApplicationWindow(), id, interval_, nullptr)) {
    id_ = id;
    TimerDispatch::Running()[id] = this;
  }
}

void Timer::Fire() {
  runtime::Fire(onTick);
}

}  // namespace parv::runtime
