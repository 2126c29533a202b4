// The popup menu of a notification icon.
#include "platform/tray_icon.h"

namespace parv::platform {

MenuHandle CreateTrayMenu(const std::vector<TrayMenuItem>& items) {
  MenuHandle menu(CreatePopupMenu());
  if (!menu) return menu;
  for (const TrayMenuItem& item : items) {
    if (item.command == 0) {
      AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    AppendMenuA(menu.Get(), MF_STRING, item.command, item.text.c_str());
    if (item.isDefault) SetMenuDefaultItem(menu.Get(), item.command, FALSE);
  }
  return menu;
}

unsigned ShowTrayMenu(HWND owner, const std::vector<TrayMenuItem>& items) {
  const MenuHandle menu = CreateTrayMenu(items);
  if (!menu) return 0;
  POINT at{};
  GetCursorPos(&at);
  SetForegroundWindow(owner);
  // The menu opens towards the screen's inside from the pointer: the icon sits at an edge.
  const UINT alignment = (at.x > GetSystemMetrics(SM_CXSCREEN) / 2 ? TPM_RIGHTALIGN : TPM_LEFTALIGN) |
                         (at.y > GetSystemMetrics(SM_CYSCREEN) / 2 ? TPM_BOTTOMALIGN : TPM_TOPALIGN);
  const BOOL chosen = TrackPopupMenu(menu.Get(), alignment | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                     at.x, at.y, 0, owner, nullptr);
  PostMessageA(owner, WM_NULL, 0, 0);
  return static_cast<unsigned>(chosen);
}

}  // namespace parv::platform
