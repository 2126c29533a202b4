#pragma once
#include <windows.h>

// DPI awareness and the DPI of windows. The program is per-monitor DPI aware (version 2
// where the system has it): it scales its windows itself and the system leaves their pixels
// alone. Where the system knows no per-window DPI, every window has the screen's.
namespace parv::runtime {

inline constexpr int kDefaultDpi = 96;

// Declares the process per-monitor DPI aware: version 2, else version 1, else system aware.
// A manifest that declared it already wins (the call then changes nothing).
void DeclareDpiAwareness();

// The screen's logical pixels per inch along one axis (LOGPIXELSX or LOGPIXELSY), as its DC
// tells; kDefaultDpi when it cannot be read.
int ScreenDpi(int axis = LOGPIXELSY);

// The system's DPI (the primary screen's logical pixels per inch).
int SystemDpi();

// The DPI of the monitor the window is on, as the system tells it to this program.
int WindowDpi(HWND window);

}  // namespace parv::runtime
