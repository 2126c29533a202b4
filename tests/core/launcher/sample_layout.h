#pragma once
#include <cstddef>

#include "launcher/launcher_layout.h"

// The launcher's design at 15 twips per pixel with `count` 96 x 64 game pictures, a 300 x 60
// title and skin frames L=10, T=4, B=12: the inputs the layout and focus tests share.
inline parv::launcher::LayoutInputs SampleLayoutInputs(int count, bool hasTitle = true) {
  parv::launcher::LayoutInputs in;
  in.designWidth = 424;
  in.designHeight = 295;
  in.hasTitle = hasTitle;
  in.designTitle = {120, 16, 17, 17};
  in.titleWidth = 300;
  in.titleHeight = 60;
  in.frameLeft = 10;
  in.frameTop = 4;
  in.frameBottom = 12;
  in.slotWidths.assign(static_cast<std::size_t>(count), 96);
  in.slotHeights.assign(static_cast<std::size_t>(count), 64);
  return in;
}
