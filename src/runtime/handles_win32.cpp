/*
 * Creates the short-lived DCs and 32-bit pixel bitmaps that pictures use, and does one-colour
 * fills and bitmap copies. Each handle made here is owned by a UniqueHandle, so it is closed at
 * the end of its scope.
 */
#include "runtime/handles.h"

namespace parv::runtime {

MemoryDc CreateMemoryDc(HDC like) {
  return MemoryDc(CreateCompatibleDC(like));
}

ScreenDc GetScreenDc() {
  return ScreenDc(GetDC(nullptr));
}

BITMAPINFO PixelBitmapInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes row 0 the top row. Rows are width × 4 bytes with no padding.
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

GdiBitmap CreatePixelBitmap(int width, int height, void** bits) {
  const BITMAPINFO info = PixelBitmapInfo(width, height);
  // The bitmap belongs to no DC. `bits` receives the pointer to its pixel memory, valid as long as
  // the bitmap lives.
  return GdiBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

bool ReadPixels(HBITMAP bitmap, int width, int height, void* pixels) {
  BITMAPINFO info = PixelBitmapInfo(width, height);
  const ScreenDc screen = GetScreenDc();
  if (!screen) return false;
  // GetDIBits returns the number of rows copied, and 0 on failure; any shortfall gives false.
  return GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(height), pixels, &info, DIB_RGB_COLORS) ==
         height;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  const GdiBrush brush(CreateSolidBrush(color));
  if (brush) FillRect(dc, &rect, brush.Get());
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF color) {
  const GdiBrush brush(CreateSolidBrush(color));
  if (brush) FrameRect(dc, &rect, brush.Get());
}

void DrawBitmap(HDC target, int x, int y, int width, int height, HBITMAP bitmap) {
  // The source DC holds `bitmap` selected. Its Selection ends before the DC is deleted, since
  // members are destroyed in reverse order.
  const DrawingDc source(target, bitmap);
  if (source) BitBlt(target, x, y, width, height, source.Get(), 0, 0, SRCCOPY);
}

}  // namespace parv::runtime
