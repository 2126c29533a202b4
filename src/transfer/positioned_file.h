#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A file written at explicit 1-based positions (64-bit), opened without truncation so
// that a continued download writes behind the bytes already there. Move-only owner.
namespace parv::transfer {

class PositionedFile {
 public:
  PositionedFile() = default;
  ~PositionedFile() { Close(); }
  PositionedFile(PositionedFile&& other) noexcept : handle_(other.handle_) {
    other.handle_ = INVALID_HANDLE_VALUE;
  }
  PositionedFile& operator=(PositionedFile&& other) noexcept;
  PositionedFile(const PositionedFile&) = delete;
  PositionedFile& operator=(const PositionedFile&) = delete;

  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Writes every byte at `position` (1 = the first byte of the file).
  bool WriteAt(std::int64_t position, std::string_view bytes);
  // Cuts the file to nothing.
  bool Truncate();

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

std::optional<std::int64_t> FileLength(const std::string& path);
// Clears read-only and similar attributes, then deletes; false when the file stays.
bool DeleteTargetFile(const std::string& path);
// The last write time as local time, seconds since 1601 (see remote_time.h); 0 on failure.
std::int64_t LocalModificationTime(const std::string& path);
// The machine's standard bias in minutes (Greenwich = local + bias).
std::int32_t StandardBiasMinutes();

}  // namespace parv::transfer
