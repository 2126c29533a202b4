/*
 * Converts between the ANSI code page, UTF-16 and UTF-8 in two passes: the first call measures the
 * output, the second fills a buffer of exactly that size.
 */
#include "downloads/installer_text.h"

#include <windows.h>

namespace parv::downloads {

std::wstring WidenAnsi(std::string_view text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  // A zero or negative measurement means the conversion failed, and the result is then empty.
  if (n <= 0) return {};
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Utf8FromWide(std::wstring_view text, bool strict) {
  if (text.empty()) return {};
  const DWORD flags = strict ? WC_ERR_INVALID_CHARS : 0;
  const int n = WideCharToMultiByte(CP_UTF8, flags, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                    nullptr, nullptr);
  // Under WC_ERR_INVALID_CHARS, invalid UTF-16 makes this measurement fail, which gives the empty
  // strict result.
  if (n <= 0) return {};
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, flags, text.data(), static_cast<int>(text.size()), utf8.data(), n, nullptr,
                      nullptr);
  return utf8;
}

}  // namespace parv::downloads
