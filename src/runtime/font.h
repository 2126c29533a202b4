#pragma once
#include <windows.h>

#include <string>

// Fonts as the forms describe them (face, size in points, bold) and text measurement.
namespace parv::runtime {

struct Font {
  std::string name = "MS Sans Serif";
  float size = 8.25f;  // points
  bool bold = false;
  bool operator==(const Font&) const = default;
};

// The smallest size the font system accepts: one point. Sizes below it are raised to it.
inline constexpr float kMinFontSize = 1.0f;

// A GDI font for `font` at the screen's vertical resolution; the caller owns it (DeleteObject).
HFONT CreateGdiFont(const Font& font);

// Pixel size of one line of `text` in `font` (TextWidth/TextHeight of the forms).
SIZE MeasureText(const Font& font, const std::string& text);

// Pixel size of `text` laid out as a label draws it: lines broken at line ends and, with
// `wrap`, at word boundaries within `width`.
SIZE MeasureTextBlock(const Font& font, const std::string& text, int width, bool wrap);

// The DrawText flags of a label (centred; word breaks when wrapping; no & prefixes).
UINT LabelTextFlags(bool wrap);

// The screen's logical pixels per inch (vertical).
int ScreenLogPixelsY();

}  // namespace parv::runtime
