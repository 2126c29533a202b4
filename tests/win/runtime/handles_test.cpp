#include <gtest/gtest.h>

#include "runtime/handles.h"
// after windows.h
#include <winternl.h>

#include <cstdint>
#include <string>
#include <utility>

#include "../skin/test_pictures.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime_test_support.h"

namespace {

using namespace parv::runtime;

bool IsOpen(HANDLE handle) {
  DWORD flags = 0;
  return GetHandleInformation(handle, &flags) != FALSE;
}

HANDLE NewEvent() {
  return CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

TEST(UniqueHandle, ResetClosesOnceAndLeavesItEmpty) {
  HANDLE later = nullptr;
  {
    KernelHandle owner(NewEvent());
    const HANDLE first = owner.Get();
    ASSERT_TRUE(IsOpen(first));
    owner.Reset();
    EXPECT_FALSE(owner);
    EXPECT_FALSE(IsOpen(first));
    later = NewEvent();  // the system may hand out the closed value again
  }
  EXPECT_TRUE(IsOpen(later)) << "the emptied owner closed a handle it no longer held";
  CloseHandle(later);
}

TEST(UniqueHandle, MovingHandsTheHandleOverAndEmptiesTheSource) {
  KernelHandle source(NewEvent());
  const HANDLE moved = source.Get();
  KernelHandle target(std::move(source));
  EXPECT_FALSE(source);
  EXPECT_EQ(target.Get(), moved);

  KernelHandle assigned(NewEvent());
  const HANDLE replaced = assigned.Get();
  assigned = std::move(target);
  EXPECT_FALSE(IsOpen(replaced)) << "the handle an assignment replaces is closed";
  EXPECT_FALSE(target);
  EXPECT_EQ(assigned.Get(), moved);
  EXPECT_TRUE(IsOpen(moved));
  { const KernelHandle last(assigned.Detach()); }
  EXPECT_FALSE(IsOpen(moved)) << "the last owner closes it";
}

// Files fail with INVALID_HANDLE_VALUE, other objects with null: each owner knows its own.
TEST(UniqueHandle, EachKindKnowsItsEmptyValue) {
  const FileHandle missing(CreateFileA("Z:\\no\\such\\file.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_EQ(missing.Get(), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(missing);
  EXPECT_FALSE(KernelHandle(nullptr));
  EXPECT_FALSE(RegistryKey());
  EXPECT_FALSE(SocketHandle());
  EXPECT_TRUE(KernelHandle(NewEvent()));
}

TEST(Selection, PutsBackWhatTheDcHeldBeforeTheFirstSelection) {
  const MemoryDc dc = CreateMemoryDc();
  ASSERT_TRUE(dc);
  const HGDIOBJ original = GetCurrentObject(dc.Get(), OBJ_BITMAP);
  void* bits = nullptr;
  const GdiBitmap first = CreatePixelBitmap(4, 4, &bits);
  const GdiBitmap second = CreatePixelBitmap(4, 4, &bits);
  {
    Selection selection(dc.Get(), first.Get());
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), first.Get());
    selection.Select(dc.Get(), second.Get());
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), second.Get());
  }
  EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), original);
}

// The GDI objects this process holds. Windows counts them (GetGuiResources); Wine 8 answers 0
// there (not implemented), so under Wine the live entries of the process's GDI handle table
// (the PEB's GdiSharedHandleTable, which Wine keeps per process) are counted. -1: unknown.
long GdiObjectCount() {
  if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
    return static_cast<long>(counted);
  struct Entry {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint16_t unique;
    std::uint8_t type;  // 0: a free entry
    std::uint8_t flags;
    std::uint64_t user;
  };
  static_assert(sizeof(Entry) == 24);
  constexpr size_t kTableOffset = 0xF8;  // of GdiSharedHandleTable in the 64-bit PEB
  constexpr int kEntries = 0x10000;
  PROCESS_BASIC_INFORMATION process{};
  if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process, sizeof process,
                                nullptr) != 0)
    return -1;
  const auto* peb = reinterpret_cast<const unsigned char*>(process.PebBaseAddress);
  const auto* table = *reinterpret_cast<const Entry* const*>(peb + kTableOffset);
  if (!table) return -1;
  long count = 0;
  for (int i = 0; i < kEntries; ++i) count += table[i].type != 0 ? 1 : 0;
  return count;
}

// Every kind of control and every paint step: the form's buffer, a picture box with a picture,
// images (one disabled, which paints a greyed copy), a label on a background of its own and
// the focus ring's frames.
class PaintedForm : public Form {
 public:
  PaintedForm() : Form("frmPainted", FormDesign{"Painted"}.At(120, 120).Size(220, 160)) {
    surface.SetPicture(parv::test::FlatPicture(220, 160, RGB(0, 0x60, 0)));
    picture.SetPicture(parv::test::FlatPicture(40, 30, RGB(0xC0, 0, 0)));
    greyed.SetPicture(parv::test::FlatPicture(40, 30, RGB(0, 0, 0xC0)));
    label.SetFont({"Arial", 9.0f, true});
    label.SetTransparent(false);
    label.SetCaption("Painted");
    ring.Surround(picture, 2);
  }
  PictureBox surface{*this, "picSurface", ControlDesign().Size(220, 160)};
  Image picture{*this, "imgPicture", ControlDesign().At(20, 20), &surface};
  Image greyed{*this, "imgGreyed", ControlDesign().At(100, 20).Disabled(), &surface};
  Label label{*this, "lblText", ControlDesign().At(20, 100).Size(180, 20), &surface};
  FocusRing ring{*this, "ringFocus", &surface};
};

// A leak in any paint step grows the count by at least one object per repaint: first prove
// that the count sees one object, then that a hundred repaints leave it where it was.
TEST(PaintedForm, HundredRepaintsLeaveTheGdiObjectCountAsItWas) {
  PaintedForm form;
  form.Show();
  ASSERT_TRUE(parv::test::PumpUntil([&] { return IsWindowVisible(form.Hwnd()) != FALSE; }));
  form.Refresh();  // the first paint makes what stays (the greyed copy, the system's caches)
  parv::test::PumpUntil([] { return false; }, 200);

  const long before = GdiObjectCount();
  ASSERT_GT(before, 0);
  {
    const GdiBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
    ASSERT_EQ(GdiObjectCount(), before + 1) << "the count cannot observe a GDI object";
  }
  ASSERT_EQ(GdiObjectCount(), before);

  for (int i = 0; i < 100; ++i) {
    form.label.SetCaption("Painted " + std::to_string(i));
    form.surface.SetBackColor(RGB(0, i, 0));
    form.Refresh();
  }
  parv::test::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(GdiObjectCount(), before);
  form.Unload();
}

}  // namespace
