/*
 * Pure launcher decisions, each depending only on its arguments: the grid entries a key selects,
 * the action a resize message calls for, a game window's title pattern and a pause's remaining
 * sleep.
 */
#include "launcher/window_rules.h"

#include <cmath>

namespace parv::launcher {

std::vector<int> GamesForKey(const std::vector<std::string>& games, int keyCode) {
  std::vector<int> indexes;
  // Only the first byte counts, read as unsigned; empty names never match. Example: keyCode 70
  // selects "Five Hundred".
  for (size_t i = 0; i < games.size(); ++i)
    if (!games[i].empty() && static_cast<unsigned char>(games[i][0]) == keyCode)
      indexes.push_back(static_cast<int>(i));
  return indexes;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

ResizeAction DecideResize(const WindowState& state, std::string_view bundleLetters,
                          std::string_view caption) {
  // Checked first, so a minimized solo or Tessel launcher hides rather than ending or renaming.
  if (state.minimized) return ResizeAction::kHide;
  if (state.visible && state.solo) return ResizeAction::kEndSolo;
  if (state.tessel && bundleLetters == "ZKM" && !EndsWith(caption, "ZKM")) return ResizeAction::kAppendZkm;
  return ResizeAction::kNone;
}

std::string GameWindowPattern(std::string_view titleName) {
  return "Parvelle " + std::string(titleName) + "*";
}

std::uint32_t PauseSleepMilliseconds(std::int32_t startTime, float seconds, std::int32_t now) {
  // Rounded half to even, in 64 bits so that no start time overflows the end.
  const std::int64_t end =
      static_cast<std::int64_t>(startTime) + std::llrint(static_cast<double>(seconds) * 1000.0);
  // Example: startTime 1000 and 0.5 s give end 1500; now 1200 sleeps 300 ms, now 1600 sleeps 0.
  if (now < startTime || now > end) return 0;
  return static_cast<std::uint32_t>(end - now);
}

}  // namespace parv::launcher
