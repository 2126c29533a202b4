#include "platform/tray_record.h"

#include <algorithm>

namespace parv::platform {

TrayIconRecord::TrayIconRecord(std::size_t handleBytes)
    : handleBytes_(handleBytes == 4 ? 4 : 8), layout_(TrayRecordLayoutFor(handleBytes_)) {}

void TrayIconRecord::PrepareAdd(std::uint64_t owner, std::string_view tip, std::uint64_t icon,
                                std::uint32_t id) {
  SetCommon(owner, id);
  Put(layout_.uFlags, kFlagsAdd, 4);
  Put(layout_.hIcon, icon, handleBytes_);
  SetTip(tip);
}

void TrayIconRecord::PrepareTip(std::uint64_t owner, std::string_view tip, std::uint32_t id) {
  SetCommon(owner, id);
  Put(layout_.uFlags, kFlagTip, 4);
  SetTip(tip);
}

void TrayIconRecord::PrepareIcon(std::uint64_t owner, std::uint64_t icon, std::uint32_t id) {
  SetCommon(owner, id);
  Put(layout_.uFlags, kFlagIcon, 4);
  Put(layout_.hIcon, icon, handleBytes_);
}

void TrayIconRecord::PrepareDelete(std::uint64_t owner, std::uint32_t id) {
  SetCommon(owner, id);
}

void TrayIconRecord::SetCommon(std::uint64_t owner, std::uint32_t id) {
  Put(0, layout_.size, 4);
  Put(layout_.hWnd, owner, handleBytes_);
  Put(layout_.uID, id, 4);
  Put(layout_.uCallbackMessage, kCallbackMessage, 4);
}

// The text, a zero, then blanks up to 64 bytes; a text of 64 or more bytes fills the field
// without its zero (the shell then shows 63 characters).
void TrayIconRecord::SetTip(std::string_view tip) {
  unsigned char* field = bytes_.data() + layout_.szTip;
  std::fill(field, field + kTrayTipBytes, static_cast<unsigned char>(' '));
  const std::size_t kept = std::min(tip.size(), kTrayTipBytes);
  std::copy_n(tip.data(), kept, field);
  if (kept < kTrayTipBytes) field[kept] = 0;
}

// Little-endian, as both the 32- and 64-bit forms of the record are.
void TrayIconRecord::Put(std::size_t at, std::uint64_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) bytes_[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace parv::platform
