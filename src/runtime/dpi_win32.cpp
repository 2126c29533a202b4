/*
 * Implements the DPI queries and the awareness declaration by looking up newer user32 and shcore
 * functions at run time and falling back step by step: to an older API, then to the screen DC's
 * LOGPIXELS, then to kDefaultDpi. WindowDpi falls back to SystemDpi, which falls back to
 * ScreenDpi, so each query ends in a positive number. SystemDpi and WindowDpi each look up their
 * function pointer once per process, in a function-local static.
 */
#include "runtime/dpi.h"

#include "runtime/handles.h"

namespace parv::runtime {

namespace {

// Functions newer systems have, looked up at run time so that older ones still start.
template <typename Function>
Function SystemFunction(const char* module, const char* name) {
  HMODULE library = GetModuleHandleA(module);
  // A module that is not mapped yet is loaded here and never freed in this code, so the returned
  // pointer stays usable.
  if (!library) library = LoadLibraryA(module);
  if (!library) return nullptr;
  // Through the generic function type, which converts to any other without a warning.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

}  // namespace

int ScreenDpi(int axis) {
  const ScreenDc screen = GetScreenDc();
  // A zero or negative reading, or no DC at all, ends up as kDefaultDpi.
  const int dpi = screen ? GetDeviceCaps(screen.Get(), axis) : kDefaultDpi;
  return dpi > 0 ? dpi : kDefaultDpi;
}

void DeclareDpiAwareness() {
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  if (const auto setContext = SystemFunction<SetContext>("user32.dll", "SetProcessDpiAwarenessContext")) {
    // Version 2 is tried first; a system that has the function but not version 2 rejects it and
    // takes version 1.
    if (setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) ||
        setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE))
      return;
    if (GetLastError() == ERROR_ACCESS_DENIED) return;  // declared already (manifest)
  }
  using SetAwareness = HRESULT(WINAPI*)(int);
  // PROCESS_PER_MONITOR_DPI_AWARE in shcore's enumeration.
  constexpr int kPerMonitorAware = 2;
  if (const auto setAwareness = SystemFunction<SetAwareness>("shcore.dll", "SetProcessDpiAwareness")) {
    const HRESULT result = setAwareness(kPerMonitorAware);
    if (SUCCEEDED(result) || result == E_ACCESSDENIED) return;
  }
  // Last resort: system DPI aware, the only level the oldest systems offer.
  SetProcessDPIAware();
}

int SystemDpi() {
  using GetSystem = UINT(WINAPI*)();
  // Null on systems without the function; each call then measures the screen DC instead.
  static const auto getSystem = SystemFunction<GetSystem>("user32.dll", "GetDpiForSystem");
  const int dpi = getSystem ? static_cast<int>(getSystem()) : ScreenDpi();
  return dpi > 0 ? dpi : kDefaultDpi;
}

int WindowDpi(HWND window) {
  using GetForWindow = UINT(WINAPI*)(HWND);
  static const auto getForWindow = SystemFunction<GetForWindow>("user32.dll", "GetDpiForWindow");
  // A null window skips the call, and GetDpiForWindow answers 0 for a window it cannot read; both
  // cases end at SystemDpi.
  const int dpi = window && getForWindow ? static_cast<int>(getForWindow(window)) : 0;
  return dpi > 0 ? dpi : SystemDpi();
}

}  // namespace parv::runtime
