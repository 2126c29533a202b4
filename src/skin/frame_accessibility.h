#pragma once
#include "runtime/controls.h"

// The parts of the skin's frame that a screen reader should find on a form with a caption:
// the title band (named with the caption) and the close box, whose default action is a click
// on it, so it does what a click does on that window.
namespace parv::skin {

// Adds the parts to the surface's form (again on each call: they follow the caption and size).
void ExposeFrameParts(runtime::PictureBox& surface);

}  // namespace parv::skin
