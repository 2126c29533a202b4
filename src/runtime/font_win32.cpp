/*
 * Builds GDI fonts from the forms' point sizes and measures text with them in a throwaway memory
 * DC, so measuring never needs a window. Each measuring call builds its own MeasuringDc, which
 * creates the font at the given DPI and selects it. Both calls return zero sizes when that DC
 * cannot be made.
 */
#include "runtime/font.h"

#include <algorithm>
#include <cmath>

namespace parv::runtime {

namespace {

// A screen-compatible memory DC with a font selected, for measuring. The font outlives the
// DC's selection of it.
class MeasuringDc {
 public:
  // font_ is declared before dc_, so it exists when the DC selects it and is destroyed only after
  // the DC.
  MeasuringDc(const Font& font, int dpi) : font_(CreateGdiFont(font, dpi)), dc_(nullptr, font_.Get()) {}
  HDC Get() const { return dc_.Get(); }

 private:
  GdiFont font_;
  DrawingDc dc_;
};

int LineHeight(HDC dc) {
  TEXTMETRICA metrics{};
  // 0 when the metrics cannot be read.
  return GetTextMetricsA(dc, &metrics) ? metrics.tmHeight : 0;
}

}  // namespace

GdiFont CreateGdiFont(const Font& font, int dpi) {
  LOGFONTA logFont{};
  const float points = std::max(font.size, kMinFontSize);
  // A negative height asks for the character height in pixels. For example, 8.25 points at 96 DPI
  // gives lround(11.0) = 11, so lfHeight is -11. The height is never under one pixel, and a DPI of
  // zero or below counts as 96.
  logFont.lfHeight =
      -std::max(1L, std::lround(points * static_cast<float>(dpi > 0 ? dpi : kDefaultDpi) / 72.0f));
  logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfQuality = DEFAULT_QUALITY;
  // The name is cut so that the last byte of the zero-initialised face name stays a terminating
  // zero.
  const size_t length = std::min(font.name.size(), sizeof logFont.lfFaceName - 1);
  std::copy_n(font.name.data(), length, logFont.lfFaceName);
  return GdiFont(CreateFontIndirectA(&logFont));
}

SIZE MeasureText(const Font& font, const std::string& text, int dpi) {
  MeasuringDc dc(font, dpi);
  SIZE size{0, 0};
  if (!dc.Get()) return size;
  // Only non-empty text is measured for width; the height is always one line, even for an empty
  // string.
  if (!text.empty()) GetTextExtentPoint32A(dc.Get(), text.data(), static_cast<int>(text.size()), &size);
  size.cy = LineHeight(dc.Get());
  return size;
}

UINT LabelTextFlags(bool wrap) {
  return DT_CENTER | DT_NOPREFIX | (wrap ? DT_WORDBREAK : 0);
}

SIZE MeasureTextBlock(const Font& font, const std::string& text, int width, bool wrap, int dpi) {
  MeasuringDc dc(font, dpi);
  if (!dc.Get()) return {0, 0};
  if (text.empty()) return {0, LineHeight(dc.Get())};
  // With DT_CALCRECT, DrawText draws nothing and sets the rectangle to the text's extent. The
  // width bounds the lines only when wrapping.
  RECT rect{0, 0, std::max(width, 1), 0};
  DrawTextA(dc.Get(), text.data(), static_cast<int>(text.size()), &rect, LabelTextFlags(wrap) | DT_CALCRECT);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace parv::runtime
