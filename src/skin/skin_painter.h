#pragma once
#include <cstdint>
#include <string>

#include "runtime/controls.h"

// The skin painter: a framed, textured surface with a title bar (shadowed caption, close
// button, icon) or, for a form without a caption, a thin top edge.
namespace parv::skin {

// Paints the skin onto `surface` (sized first to its form's client area) and shows it.
void SkinForm(runtime::PictureBox& surface);

// Caption size in points for the screen: designed at 90 pixels per inch.
float ScaleFontSize(float points);

// Draws `text` with the surface's font and text colour, top-left corner at (x, y).
void DrawTextAt(const std::string& text, int x, int y, runtime::PictureBox& surface);

// Copies the button picture to (x, y), keeping the surface's pixels in a triangle of
// `cornerSize` (at most 20) in each corner. Returns the corner size used.
int DrawCloseButton(runtime::PictureBox& surface, runtime::PictureBox& button, int x, int y, int cornerSize);

}  // namespace parv::skin
