#pragma once
// winsock2.h first: without WIN32_LEAN_AND_MEAN windows.h would bring the older winsock.h.
#include <winsock2.h>
// windows.h, then what builds on it.
#include <windows.h>
// After windows.h.
#include <objbase.h>
#include <wincrypt.h>

#include <utility>

// The one way this program owns a Win32 handle: a move-only owner per kind of handle, a
// selection that puts a DC's object back, a COM reference, and the few drawing steps that
// need a short-lived DC or brush.
namespace parv::runtime {

// Owns one handle of the kind `Traits` describes: its type, the value that means "none" and
// how it is closed. Closes it once, when the owner goes or takes another; a moved-from owner
// holds none.
template <typename Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Detach()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Detach());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  explicit operator bool() const { return handle_ != Traits::Invalid(); }
  Handle Get() const { return handle_; }
  // Closes the handle held and takes `handle`.
  void Reset(Handle handle = Traits::Invalid()) {
    const Handle old = std::exchange(handle_, handle);
    if (old != Traits::Invalid()) Traits::Close(old);
  }
  // Gives the handle up without closing it.
  Handle Detach() { return std::exchange(handle_, Traits::Invalid()); }
  // For calls that return a handle through a pointer: closes the one held first.
  Handle* Put() {
    Reset();
    return &handle_;
  }

 private:
  Handle handle_ = Traits::Invalid();
};

// Files and find searches fail with INVALID_HANDLE_VALUE; other kernel objects with null.
struct FileHandleTraits {
  using Handle = HANDLE;
  static Handle Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) { CloseHandle(handle); }
};
struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle handle) { CloseHandle(handle); }
};
struct FindHandleTraits {
  using Handle = HANDLE;
  static Handle Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) { FindClose(handle); }
};
struct RegistryKeyTraits {
  using Handle = HKEY;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle key) { RegCloseKey(key); }
};
struct SocketTraits {
  using Handle = SOCKET;
  static Handle Invalid() { return INVALID_SOCKET; }
  static void Close(Handle socket) { closesocket(socket); }
};
// A DC of our own (CreateCompatibleDC); the screen's DC is borrowed and given back instead.
struct MemoryDcTraits {
  using Handle = HDC;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle dc) { DeleteDC(dc); }
};
struct ScreenDcTraits {
  using Handle = HDC;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle dc) { ReleaseDC(nullptr, dc); }
};
// Bitmaps, fonts, brushes: deleted only once no DC holds them selected (see Selection).
template <typename Object>
struct GdiObjectTraits {
  using Handle = Object;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle object) { DeleteObject(object); }
};
// Memory the system allocated for the caller (GlobalAlloc), such as the texts of settings.
struct GlobalMemoryTraits {
  using Handle = HGLOBAL;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle memory) { GlobalFree(memory); }
};
struct MenuTraits {
  using Handle = HMENU;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle menu) { DestroyMenu(menu); }
};
struct CertificateStoreTraits {
  using Handle = HCERTSTORE;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle store) { CertCloseStore(store, 0); }
};
struct CertificateContextTraits {
  using Handle = PCCERT_CONTEXT;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle certificate) { CertFreeCertificateContext(certificate); }
};
struct CertificateChainTraits {
  using Handle = PCCERT_CHAIN_CONTEXT;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle chain) { CertFreeCertificateChain(chain); }
};

using FileHandle = UniqueHandle<FileHandleTraits>;
using KernelHandle = UniqueHandle<KernelHandleTraits>;
using FindHandle = UniqueHandle<FindHandleTraits>;
using RegistryKey = UniqueHandle<RegistryKeyTraits>;
using SocketHandle = UniqueHandle<SocketTraits>;
using MemoryDc = UniqueHandle<MemoryDcTraits>;
using ScreenDc = UniqueHandle<ScreenDcTraits>;
template <typename Object>
using GdiObject = UniqueHandle<GdiObjectTraits<Object>>;
using GdiBitmap = GdiObject<HBITMAP>;
using GdiFont = GdiObject<HFONT>;
using GdiBrush = GdiObject<HBRUSH>;
using GlobalMemory = UniqueHandle<GlobalMemoryTraits>;
using MenuHandle = UniqueHandle<MenuTraits>;
using CertificateStore = UniqueHandle<CertificateStoreTraits>;
using CertificateContext = UniqueHandle<CertificateContextTraits>;
using CertificateChain = UniqueHandle<CertificateChainTraits>;

// One reference to a COM object, released when the owner goes.
template <typename Interface>
struct ComTraits {
  using Handle = Interface*;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle object) { object->Release(); }
};
template <typename Interface>
class ComRef : public UniqueHandle<ComTraits<Interface>> {
 public:
  using UniqueHandle<ComTraits<Interface>>::UniqueHandle;
  Interface* operator->() const { return this->Get(); }
};

// COM started on this thread for the owner's lifetime (S_FALSE, started already, also needs
// its CoUninitialize; a thread in the other apartment model gets no start and no end).
class ComApartment {
 public:
  explicit ComApartment(DWORD model = COINIT_APARTMENTTHREADED)
      : started_(SUCCEEDED(CoInitializeEx(nullptr, model))) {}
  ~ComApartment() {
    if (started_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool started_;
};

// Keeps GDI objects selected into a DC and, at its end, selects back what the DC held before
// the first of them. Declared after the objects it selects, so it ends before they are deleted.
class Selection {
 public:
  Selection() = default;
  Selection(HDC dc, HGDIOBJ object) { Select(dc, object); }
  ~Selection() { Restore(); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

  // Selects `object` into `dc` (the same DC on every call); nothing when either is null.
  void Select(HDC dc, HGDIOBJ object) {
    if (!dc || !object) return;
    const HGDIOBJ replaced = SelectObject(dc, object);
    if (!original_) {
      dc_ = dc;
      original_ = replaced;
    }
  }
  void Restore() {
    if (original_) SelectObject(dc_, std::exchange(original_, nullptr));
  }

 private:
  HDC dc_ = nullptr;
  HGDIOBJ original_ = nullptr;
};

// A memory DC compatible with `like` (the screen's when null).
MemoryDc CreateMemoryDc(HDC like = nullptr);

// A memory DC with `object` (a bitmap to draw into, a font to measure with) selected into it
// for its lifetime. Empty when the system refuses the DC.
class DrawingDc {
 public:
  DrawingDc(HDC like, HGDIOBJ object) : dc_(CreateMemoryDc(like)), selection_(dc_.Get(), object) {}
  explicit operator bool() const { return static_cast<bool>(dc_); }
  HDC Get() const { return dc_.Get(); }

 private:
  MemoryDc dc_;
  Selection selection_;
};

// The screen's DC, borrowed until the owner goes.
ScreenDc GetScreenDc();

// The header of a top-down 32-bit DIB of width x height, as pictures and picture boxes keep
// their pixels.
BITMAPINFO PixelBitmapInfo(int width, int height);
// A DIB section of that format; `bits` receives its pixels.
GdiBitmap CreatePixelBitmap(int width, int height, void** bits);
// Copies the pixels of `bitmap` (width x height) into `pixels` in that format; false when the
// system copies fewer rows.
bool ReadPixels(HBITMAP bitmap, int width, int height, void* pixels);

// Fills `rect` of `dc` with one colour.
void FillSolid(HDC dc, const RECT& rect, COLORREF color);
// Frames `rect` of `dc` with a one-pixel line of one colour.
void FrameSolid(HDC dc, const RECT& rect, COLORREF color);
// Copies width x height pixels of `bitmap`, from its top left corner, to (x, y) of `target`.
void DrawBitmap(HDC target, int x, int y, int width, int height, HBITMAP bitmap);

}  // namespace parv::runtime
