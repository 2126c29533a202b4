#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The application as a whole: its title, its hidden application window, the list of loaded
// forms, the screen's twips per pixel and the end of the program.
namespace parv::runtime {

class Form;

// The class of the hidden application window. A second instance finds the first one by this
// class and the application title (FindWindowA) and takes the window directly above it in the
// Z-order (GetWindow GW_HWNDPREV) as the first instance's main form.
inline constexpr const char* kApplicationWindowClass = "ThunderRT6Main";

// Sets the application title, declares the process per-monitor DPI aware and creates the
// hidden application window bearing the title (once).
// Call first thing in WinMain; later calls only change the title.
void InitApplication(const std::string& title);
const std::string& AppTitle();
// Changes the title and the hidden application window's text.
void SetAppTitle(const std::string& title);
// The hidden application window (created on first use with the current title). It also
// carries the program's timers.
HWND ApplicationWindow();

// The main form: the first form loaded. Whenever it is shown or activated it is put directly
// above the hidden application window in the Z-order.
Form* MainForm();

// Loaded forms in load order.
const std::vector<Form*>& LoadedForms();
bool IsFormLoaded(const Form& form);
// The loaded form whose window is active, or null.
Form* ActiveForm();

// Twips per pixel of the screen (15 at 96 dots per inch).
int TwipsPerPixelX();
int TwipsPerPixelY();

// Runs the event pump until the program is asked to quit or no form is loaded any more.
// Returns the exit code.
int RunMessageLoop();
// Ends the program at once: destroys every loaded window and the application window, then
// exits the process with `exitCode`.
[[noreturn]] void EndProgram(int exitCode = 0);

}  // namespace parv::runtime
