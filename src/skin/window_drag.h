#pragma once
#include "runtime/form.h"

// Dragging of the borderless skinned windows by their title bar; the close zone at the top
// right closes the launcher window (the form named "frmBundle") and nothing else. Each skinned
// form forwards its surface's mouse events here. One drag at a time for the whole program.
namespace parv::skin {

// button: 1 = left. x, y: the pointer on the surface in pixels.
void BeginWindowDrag(runtime::Form& form, int button, float x, float y);
void DragWindow(runtime::Form& form, float x, float y);
void EndWindowDrag(runtime::Form& form, int button);

}  // namespace parv::skin
