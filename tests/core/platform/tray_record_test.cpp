/*
 * Checks the byte layout of a tray-icon record at handle widths 4 and 8, and the Prepare calls
 * that fill it. Read and Tip take fields back out of the raw bytes at the offsets
 * TrayRecordLayoutFor reports, so each check looks at the bytes themselves. The Prepare calls run
 * in turn on one record, and the later checks rely on what earlier calls left in place.
 */
#include "platform/tray_record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace parv::platform;

// Assembles width bytes little-endian from offset at: bytes 44 33 22 11 read back as 0x11223344.
// Width 4 or 8 covers both the 32-bit fields and the handles.
std::uint64_t Read(const TrayIconRecord& r, std::size_t at, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t{r.Data()[at + i]} << (8 * i);
  return value;
}

// The whole fixed tip field, including the zero byte and the blank fill, so the padding is
// compared too.
std::string Tip(const TrayIconRecord& r, const TrayRecordLayout& l) {
  return std::string(reinterpret_cast<const char*>(r.Data()) + l.szTip, kTrayTipBytes);
}

// Width 4: the size field and five 4-byte fields end at 24, and the 64-byte tip brings the total
// to 88. Width 8: hWnd moves to 8, leaving four unused bytes after the size field. hIcon moves
// from 28 to 32 to sit on an 8-byte boundary, so the tip starts at 40 and the record is 104 bytes.
TEST(TrayRecordLayout, MatchesTheShellsFirstVersionAnsiRecord) {
  const TrayRecordLayout narrow = TrayRecordLayoutFor(4);
  EXPECT_EQ(narrow.size, 88u);
  EXPECT_EQ(narrow.hWnd, 4u);
  EXPECT_EQ(narrow.uID, 8u);
  EXPECT_EQ(narrow.uFlags, 12u);
  EXPECT_EQ(narrow.uCallbackMessage, 16u);
  EXPECT_EQ(narrow.hIcon, 20u);
  EXPECT_EQ(narrow.szTip, 24u);
  const TrayRecordLayout wide = TrayRecordLayoutFor(8);
  EXPECT_EQ(wide.size, 104u);
  EXPECT_EQ(wide.hWnd, 8u);
  EXPECT_EQ(wide.uID, 16u);
  EXPECT_EQ(wide.uFlags, 20u);
  EXPECT_EQ(wide.uCallbackMessage, 24u);
  EXPECT_EQ(wide.hIcon, 32u);
  EXPECT_EQ(wide.szTip, 40u);
}

class TrayIconRecordTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TrayIconRecordTest, EachOperationSetsItsFieldsAndKeepsTheOthers) {
  const std::size_t width = GetParam();
  const TrayRecordLayout l = TrayRecordLayoutFor(width);
  // Every byte differs, so a field written at the wrong offset, in the wrong byte order or cut to
  // 32 bits shows up. The 4-byte values fit a 32-bit handle.
  const std::uint64_t owner = width == 8 ? 0x1122334455667788u : 0x11223344u;
  const std::uint64_t icon = width == 8 ? 0x0102030405060708u : 0x01020304u;
  TrayIconRecord r(width);
  ASSERT_EQ(r.Size(), l.size);

  r.PrepareAdd(owner, "Parvelle", icon, 9);
  EXPECT_EQ(Read(r, 0, 4), l.size);
  EXPECT_EQ(Read(r, l.hWnd, width), owner);
  EXPECT_EQ(Read(r, l.uID, 4), 9u);
  // Add sets flag value 7, which contains the bits 4 and 2 that the tip and icon calls set on
  // their own.
  EXPECT_EQ(Read(r, l.uFlags, 4), 7u);
  EXPECT_EQ(Read(r, l.uCallbackMessage, 4), 512u);
  EXPECT_EQ(Read(r, l.hIcon, width), icon);
  // Eight characters, a zero byte, then 55 blanks fill the 64-byte field.
  EXPECT_EQ(Tip(r, l), std::string("Parvelle\0", 9) + std::string(55, ' '));

  r.PrepareTip(owner, "Hearts", 9);
  EXPECT_EQ(Read(r, l.uFlags, 4), 4u);
  EXPECT_EQ(Read(r, l.hIcon, width), icon) << "a tip change keeps the icon";
  EXPECT_EQ(Tip(r, l), std::string("Hearts\0", 7) + std::string(57, ' '));

  r.PrepareIcon(owner, 0x42, 9);
  EXPECT_EQ(Read(r, l.uFlags, 4), 2u);
  EXPECT_EQ(Read(r, l.hIcon, width), 0x42u);
  EXPECT_EQ(Tip(r, l), std::string("Hearts\0", 7) + std::string(57, ' ')) << "icon keeps tip";

  // Only owner and id change here; the callback message checked below still holds 512 from the
  // add.
  r.PrepareDelete(0x77, 3);
  EXPECT_EQ(Read(r, l.hWnd, width), 0x77u);
  EXPECT_EQ(Read(r, l.uID, 4), 3u);
  EXPECT_EQ(Read(r, l.uFlags, 4), 2u) << "delete leaves the flags of the previous call";
  EXPECT_EQ(Read(r, l.uCallbackMessage, 4), 512u);
}

// One record serves all four cases in turn. A tip of up to 63 characters gets a zero byte and then
// blanks. Exactly 64 characters fill the field with no zero byte, and longer tips are cut to their
// first 64 bytes.
TEST_P(TrayIconRecordTest, TipIsZeroTerminatedAndBlankFilledOrCutTo64Bytes) {
  const TrayRecordLayout l = TrayRecordLayoutFor(GetParam());
  struct Case {
    std::string tip;
    std::string field;
  };
  // The alphabet repeats, so the 64-byte cut ends at a known letter and a cut at any other place
  // changes the text.
  const std::string hundred = [] {
    std::string s;
    for (int i = 0; i < 100; ++i) s.push_back(static_cast<char>('A' + i % 26));
    return s;
  }();
  const Case cases[] = {
      {"", std::string(1, '\0') + std::string(63, ' ')},
      {std::string(63, 'x'), std::string(63, 'x') + std::string(1, '\0')},
      {std::string(64, 'y'), std::string(64, 'y')},
      {hundred, hundred.substr(0, 64)},
  };
  TrayIconRecord r(GetParam());
  for (const Case& c : cases) {
    SCOPED_TRACE("tip of " + std::to_string(c.tip.size()) + " characters");
    r.PrepareTip(1, c.tip, 0);
    EXPECT_EQ(Tip(r, l), c.field);
  }
}

// Runs every TEST_P above once with 4-byte handles and once with 8-byte handles.
INSTANTIATE_TEST_SUITE_P(HandleWidths, TrayIconRecordTest, ::testing::Values(4u, 8u));

}  // namespace
