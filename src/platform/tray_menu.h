#pragma once
#include <string>

// One line of a notification icon's menu. Portable, so the menu's content is built and
// checked by core code; the shell turns the lines into a popup menu.
namespace parv::platform {

struct TrayMenuItem {
  std::string text;
  unsigned command = 0;    // 0: a separator line (the text is not used)
  bool isDefault = false;  // drawn bold; the item the icon's left click stands for
};

}  // namespace parv::platform
