#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/handles.h"

// A file written at explicit 1-based positions (64-bit), opened without truncation so
// that a continued download writes behind the bytes already there. Move-only owner.
namespace parv::transfer {

class PositionedFile {
 public:
  bool Open(const std::string& path);
  void Close() { handle_.Reset(); }
  bool IsOpen() const { return static_cast<bool>(handle_); }
  // Writes every byte at `position` (1 = the first byte of the file).
  bool WriteAt(std::int64_t position, std::string_view bytes);
  // Cuts the file to nothing.
  bool Truncate();

 private:
  runtime::FileHandle handle_;
};

std::optional<std::int64_t> FileLength(const std::string& path);
// Clears read-only and similar attributes, then deletes; false when the file stays.
bool DeleteTargetFile(const std::string& path);
// The last write time as local time, seconds since 1601 (see remote_time.h); 0 on failure.
std::int64_t LocalModificationTime(const std::string& path);
// The machine's standard bias in minutes (Greenwich = local + bias).
std::int32_t StandardBiasMinutes();

}  // namespace parv::transfer
