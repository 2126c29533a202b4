#pragma once
#include <windows.h>

#include <filesystem>
#include <functional>

#include "runtime/handles.h"
#include "runtime/picture.h"
#include "runtime/pump.h"

namespace parv::test {

// Pumps events until `done` holds or `limitMs` passes; returns whether it held.
inline bool PumpUntil(const std::function<bool()>& done, DWORD limitMs = 5000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > limitMs) return false;
    runtime::PumpEvents(50);
  }
  return true;
}

// A picture the program ships, as the build puts it beside the programs (bin/Images).
inline std::filesystem::path ShippedImage(const char* name) {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path().parent_path() / "bin" / "Images" / name;
}

inline COLORREF PixelOf(const runtime::Picture& picture, int x, int y) {
  const runtime::DrawingDc dc(nullptr, picture.Bitmap());
  return GetPixel(dc.Get(), x, y);
}

}  // namespace parv::test
