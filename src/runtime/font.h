#pragma once
#include <windows.h>

#include <string>

#include "runtime/dpi.h"
#include "runtime/handles.h"

// Fonts as the forms describe them (face, size in points, bold) and text measurement. A point
// is 1/72 inch at the DPI of the window the text is shown in, so text scales with it.
namespace parv::runtime {

struct Font {
  std::string name = "MS Sans Serif";
  float size = 8.25f;  // points
  bool bold = false;
  bool operator==(const Font&) const = default;
};

// The smallest size the font system accepts: one point. Sizes below it are raised to it.
inline constexpr float kMinFontSize = 1.0f;

// A GDI font for `font` at `dpi` pixels per inch.
GdiFont CreateGdiFont(const Font& font, int dpi);

// Pixel size of one line of `text` in `font` at `dpi` (TextWidth/TextHeight of the forms).
SIZE MeasureText(const Font& font, const std::string& text, int dpi = SystemDpi());

// Pixel size of `text` laid out as a label draws it: lines broken at line ends and, with
// `wrap`, at word boundaries within `width`.
SIZE MeasureTextBlock(const Font& font, const std::string& text, int width, bool wrap, int dpi);

// The DrawText flags of a label (centred; word breaks when wrapping; no & prefixes).
UINT LabelTextFlags(bool wrap);

}  // namespace parv::runtime
