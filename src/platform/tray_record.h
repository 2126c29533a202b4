#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The byte image of the record handed to the shell's notification-area call, in the layout
// of its first-version ANSI form: cbSize, hWnd, uID, uFlags, uCallbackMessage, hIcon and a
// 64-byte tip, each field at its natural alignment. Handles are 4 bytes wide in a 32-bit
// program (88 bytes in all) and 8 in a 64-bit one (104 bytes). Portable, so the bytes are
// checked natively; the shell copies the image into the call.
namespace parv::platform {

struct TrayRecordLayout {
  std::size_t hWnd, uID, uFlags, uCallbackMessage, hIcon, szTip, size;
};

constexpr std::size_t kTrayTipBytes = 64;

constexpr TrayRecordLayout TrayRecordLayoutFor(std::size_t handleBytes) {
  const auto align = [handleBytes](std::size_t at) {
    return (at + handleBytes - 1) / handleBytes * handleBytes;
  };
  TrayRecordLayout l{};
  l.hWnd = align(4);
  l.uID = l.hWnd + handleBytes;
  l.uFlags = l.uID + 4;
  l.uCallbackMessage = l.uFlags + 4;
  l.hIcon = align(l.uCallbackMessage + 4);
  l.szTip = l.hIcon + handleBytes;
  l.size = align(l.szTip + kTrayTipBytes);
  return l;
}

// The record shared by the four tray operations. Each Prepare call sets what its operation
// sets; every other field keeps what the previous operation left in it.
class TrayIconRecord {
 public:
  static constexpr std::uint32_t kCallbackMessage = 512;  // WM_MOUSEMOVE
  static constexpr std::uint32_t kFlagIcon = 2;           // NIF_ICON
  static constexpr std::uint32_t kFlagTip = 4;            // NIF_TIP
  static constexpr std::uint32_t kFlagsAdd = 7;           // NIF_MESSAGE | NIF_ICON | NIF_TIP

  explicit TrayIconRecord(std::size_t handleBytes);

  void PrepareAdd(std::uint64_t owner, std::string_view tip, std::uint64_t icon, std::uint32_t id);
  void PrepareTip(std::uint64_t owner, std::string_view tip, std::uint32_t id);
  void PrepareIcon(std::uint64_t owner, std::uint64_t icon, std::uint32_t id);
  void PrepareDelete(std::uint64_t owner, std::uint32_t id);

  const unsigned char* Data() const { return bytes_.data(); }
  std::size_t Size() const { return layout_.size; }

 private:
  void SetCommon(std::uint64_t owner, std::uint32_t id);
  void SetTip(std::string_view tip);
  void Put(std::size_t at, std::uint64_t value, std::size_t width);

  std::size_t handleBytes_;
  TrayRecordLayout layout_;
  std::array<unsigned char, TrayRecordLayoutFor(8).size> bytes_{};
};

}  // namespace parv::platform
