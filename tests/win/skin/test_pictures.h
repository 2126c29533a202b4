#pragma once
#include <windows.h>

#include <functional>

#include "runtime/picture.h"

// Synthetic pictures for pixel tests: every pixel's colour from a function of (x, y).
namespace parv::test {

inline runtime::Picture MakePicture(int width, int height,
                                    const std::function<COLORREF(int x, int y)>& colorAt) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixels = static_cast<DWORD*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colorAt(x, y);
      pixels[y * width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  }
  return runtime::Picture(bitmap, width, height);
}

inline runtime::Picture FlatPicture(int width, int height, COLORREF color) {
  return MakePicture(width, height, [color](int, int) { return color; });
}

}  // namespace parv::test
