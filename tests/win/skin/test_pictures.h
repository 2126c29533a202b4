/*
 * Builds pictures for pixel tests: MakePicture gets a 32-bit bitmap with writable pixels from
 * CreatePixelBitmap, fills each pixel from a colour function of (x, y) and wraps it in a Picture;
 * FlatPicture is the one-colour case.
 */
#pragma once
#include <windows.h>

#include <functional>
#include <utility>

#include "runtime/handles.h"
#include "runtime/picture.h"

// Synthetic pictures for pixel tests: every pixel's colour from a function of (x, y).
namespace parv::test {

inline runtime::Picture MakePicture(int width, int height,
                                    const std::function<COLORREF(int x, int y)>& colorAt) {
  void* bits = nullptr;
  runtime::GdiBitmap bitmap = runtime::CreatePixelBitmap(width, height, &bits);
  auto* pixels = static_cast<DWORD*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colorAt(x, y);
      // COLORREF holds red in the low byte, but each pixel is written as 0x00RRGGBB, so red and
      // blue change places; rows sit width pixels apart.
      pixels[y * width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  }
  return runtime::Picture(std::move(bitmap), width, height);
}

inline runtime::Picture FlatPicture(int width, int height, COLORREF color) {
  return MakePicture(width, height, [color](int, int) { return color; });
}

}  // namespace parv::test
