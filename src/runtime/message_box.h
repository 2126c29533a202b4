#pragma once
#include <windows.h>

#include <string>

namespace parv::runtime {

// A standard message box titled with the application title and owned by the active form (or
// by nobody when none of our forms is active). `flags` are MessageBoxA's (MB_YESNO ...);
// returns its answer (IDYES ...).
int MsgBox(const std::string& text, UINT flags = MB_OK);

}  // namespace parv::runtime
