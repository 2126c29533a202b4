#pragma once
#include <cstdint>
#include <functional>
#include <string>

// A timer: ticks every Interval milliseconds while enabled (SetTimer on the hidden application
// window). Ticks run from the event pump like every other event.
namespace parv::runtime {

class Timer {
 public:
  explicit Timer(std::uint32_t intervalMs = 0, bool enabled = false);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  std::uint32_t Interval() const { return interval_; }
  // An interval of 0 stops the ticks (the timer stays enabled, as a form timer does).
  void SetInterval(std::uint32_t intervalMs);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  std::function<void()> onTick;

 private:
  void Restart();
  void Fire();
  friend struct TimerDispatch;

  std::uint32_t interval_;
  bool enabled_;
  std::string tag_;
  std::uintptr_t id_ = 0;  // SetTimer id while running
};

}  // namespace parv::runtime
