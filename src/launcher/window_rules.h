#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Decisions of the launcher window that need no window: keys, window-state changes,
// the pause after a pick and the patterns that find game windows.
namespace parv::launcher {

// The launcher window's design caption, and the application title of the launcher's
// message boxes and hidden application window (the program's one title).
inline constexpr const char* kLauncherCaption = "Parvelle Bundle Launcher";

// The grid indexes of the shown games whose name starts with the character whose code
// is keyCode (letter keys report the upper-case letter, the main 5 key "5").
std::vector<int> GamesForKey(const std::vector<std::string>& games, int keyCode);

enum class ResizeAction {
  kNone,
  kHide,       // minimized: a launcher out of the way leaves no minimized window behind
  kEndSolo,    // a solo launcher shown restored has done its job: hide and close
  kAppendZkm,  // a board-game Tessel launcher lost its code from the caption
};

struct WindowState {
  bool minimized = false;
  bool visible = false;
  bool solo = false;
  bool tessel = false;
};

ResizeAction DecideResize(const WindowState& state, std::string_view bundleLetters, std::string_view caption);

bool EndsWith(std::string_view text, std::string_view suffix);

// The title pattern of a running game's window: "Parvelle " + the name + "*"; the name
// is the title word (Five Hundred, not 500) where the caller needs it.
std::string GameWindowPattern(std::string_view titleName);

// How long a pause sleeps after it has processed pending events once. startTime and now
// are tick counts as signed 32-bit values; a now below startTime means the counter
// wrapped, and a pause then only gives up its time slice (0 ms), as it does once the
// end has passed.
std::uint32_t PauseSleepMilliseconds(std::int32_t startTime, float seconds, std::int32_t now);

// A pause of this many seconds or less only processes pending events.
inline constexpr float kPauseShortestSleep = 0.02f;

}  // namespace parv::launcher
