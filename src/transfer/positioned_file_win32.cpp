/*
 * Windows side of the positioned file and its helpers. Each write names its own 64-bit offset, so
 * writes need not come in order. Sizes and times are read with GetFileAttributesExA, and the bias
 * is read from the zone information.
 */
#include "transfer/positioned_file.h"

namespace parv::transfer {

bool PositionedFile::Open(const std::string& path) {
  Close();
  // OPEN_ALWAYS keeps the bytes already there for a continued download and creates the file when
  // it is missing. The share flags let others read and write while the file grows.
  handle_.Reset(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return IsOpen();
}

bool PositionedFile::WriteAt(std::int64_t position, std::string_view bytes) {
  if (!IsOpen() || position < 1) return false;
  // Position 1 is offset 0. The offset is split into its low and high 32 bits for OVERLAPPED.
  std::uint64_t offset = static_cast<std::uint64_t>(position - 1);
  while (!bytes.empty()) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    // WriteFile takes a 32-bit count, so each call writes at most 1 GiB. A short write continues
    // from where it stopped, and a write of zero bytes counts as failure so the loop cannot spin
    // forever.
    const DWORD piece = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(handle_.Get(), bytes.data(), piece, &written, &at) || written == 0) return false;
    bytes.remove_prefix(written);
    offset += written;
  }
  return true;
}

bool PositionedFile::Truncate() {
  if (!IsOpen()) return false;
  LARGE_INTEGER zero{};
  // SetEndOfFile cuts at the current pointer, so the pointer is moved to 0 first.
  return SetFilePointerEx(handle_.Get(), zero, nullptr, FILE_BEGIN) && SetEndOfFile(handle_.Get());
}

std::optional<std::int64_t> FileLength(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool DeleteTargetFile(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  return DeleteFileA(path.c_str()) != 0;
}

std::int64_t LocalModificationTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  FILETIME local;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
      !FileTimeToLocalFileTime(&data.ftLastWriteTime, &local)) {
    return 0;
  }
  const std::uint64_t ticks = (static_cast<std::uint64_t>(local.dwHighDateTime) << 32) | local.dwLowDateTime;
  // FILETIME counts 100 ns ticks, so 10,000,000 ticks make one second.
  return static_cast<std::int64_t>(ticks / 10000000u);
}

std::int32_t StandardBiasMinutes() {
  TIME_ZONE_INFORMATION zone{};
  if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return 0;
  // Bias is UTC minus local time in minutes. The standard-time offset is added so that the result
  // ignores daylight saving.
  return zone.Bias + zone.StandardBias;
}

}  // namespace parv::transfer
