#pragma once
#include <windows.h>

#include <string>

// The notification-area icon of an owner window. The shell reports mouse activity on the
// icon to the owner as WM_MOUSEMOVE with the mouse message (e.g. WM_LBUTTONUP) in lParam.
// One shared record serves all four operations: call them on the UI thread only.
namespace parv::platform {

// Each returns true when the shell reported success.
bool AddTrayIcon(HWND owner, const std::string& tip, HICON icon, UINT id);
bool SetTrayTip(HWND owner, const std::string& tip, UINT id);
bool SetTrayIcon(HWND owner, HICON icon, UINT id);
bool DeleteTrayIcon(HWND owner, UINT id);

}  // namespace parv::platform
