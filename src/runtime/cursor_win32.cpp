/*
 * Builds the pointing-hand cursor from a text picture, once per process. MakeHandCursor turns each
 * row of kHandRows into two 32 x 32 monochrome bit planes, which CreateCursor combines, and
 * HandCursor keeps the result in a function-local static so every caller gets the same handle.
 */
#include "runtime/cursor.h"

#include <array>
#include <string_view>

namespace parv::runtime {

namespace {

// The hand, row by row from the top: 'X' black outline, 'o' white, anything else (and the
// rest of each row) transparent. The index finger's tip is the hot spot (12, 9).
constexpr std::array<std::string_view, 32> kHandRows = {"",
                                                        "",
                                                        "",
                                                        "",
                                                        "",
                                                        "",
                                                        "",
                                                        "",
                                                        "",
                                                        "............XX",
                                                        "...........XooX",
                                                        "...........XooX",
                                                        "...........XooX",
                                                        "...........XooX",
                                                        "...........XooXXX",
                                                        "...........XooXooXXX",
                                                        "...........XooXooXooXX",
                                                        "........XX.XooXooXooXoX",
                                                        "........XoXXooooooooXoX",
                                                        "........XooXooooooooooX",
                                                        ".........XoXooooooooooX",
                                                        ".........XooooooooooooX",
                                                        "..........XoooooooooooX",
                                                        "..........XooooooooooX",
                                                        "...........XoooooooooX",
                                                        "...........XooooooooX",
                                                        "............XoooooooX",
                                                        "............XoooooooX",
                                                        "............XXXXXXXXX",
                                                        "",
                                                        "",
                                                        ""};

HCURSOR MakeHandCursor() {
  // Each plane has 32 rows of 32 bits, 4 bytes per row, with the leftmost pixel in the high bit.
  std::array<BYTE, 32 * 4> andPlane{};
  std::array<BYTE, 32 * 4> xorPlane{};
  for (size_t row = 0; row < kHandRows.size(); ++row) {
    for (size_t column = 0; column < 32; ++column) {
      // Rows shorter than 32 characters, including the empty ones, are padded with transparent
      // cells.
      const char cell = column < kHandRows[row].size() ? kHandRows[row][column] : '.';
      // Column 13 is in byte 1 of its row with bit 0x80 >> 5 = 0x04; in row 9 that is byte 9 * 4 +
      // 1 = 37.
      const BYTE bit = static_cast<BYTE>(0x80u >> (column % 8));
      const size_t index = row * 4 + column / 8;
      // AND bit 1 with XOR bit 0 keeps the screen pixel; AND 0 with XOR 0 draws black; AND 0 with
      // XOR 1 draws white.
      if (cell != 'X' && cell != 'o') andPlane[index] |= bit;  // transparent: screen kept
      if (cell == 'o') xorPlane[index] |= bit;                 // white
    }
  }
  return CreateCursor(GetModuleHandleA(nullptr), kHandCursorHotX, kHandCursorHotY, 32, 32, andPlane.data(),
                      xorPlane.data());
}

}  // namespace

HCURSOR HandCursor() {
  // Created on first call and never destroyed, so the handle stays valid for the whole run.
  static const HCURSOR cursor = MakeHandCursor();
  return cursor;
}

}  // namespace parv::runtime
