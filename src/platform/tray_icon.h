#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "platform/tray_menu.h"
#include "runtime/handles.h"

// The notification-area icon of an owner window. The shell reports mouse activity on the
// icon to the owner as WM_MOUSEMOVE with the mouse message (e.g. WM_LBUTTONUP) in lParam.
// One shared record serves all four operations: call them on the UI thread only.
namespace parv::platform {

// Each returns true when the shell reported success.
bool AddTrayIcon(HWND owner, const std::string& tip, HICON icon, UINT id);
bool SetTrayTip(HWND owner, const std::string& tip, UINT id);
bool SetTrayIcon(HWND owner, HICON icon, UINT id);
bool DeleteTrayIcon(HWND owner, UINT id);

using runtime::MenuHandle;

// The popup menu of the lines, in order; the default line is drawn bold.
MenuHandle CreateTrayMenu(const std::vector<TrayMenuItem>& items);

// Shows the menu at the pointer in the manner a notification icon's menu needs: the owner
// becomes the foreground window first, or the menu would not close when the user clicks
// elsewhere, and a message posted to it afterwards lets the next right click open it again.
// Returns the chosen line's command; 0 when the menu closed without a choice.
unsigned ShowTrayMenu(HWND owner, const std::vector<TrayMenuItem>& items);

}  // namespace parv::platform
