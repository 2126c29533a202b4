#include "config/file_system.h"

#include <windows.h>

#include "config/string_helpers.h"
#include "runtime/handles.h"

namespace parv::config {

namespace {

// Whether the path's last part is a plain name: no pattern characters, not a drive ("C:") and
// not "." or ".." (the find-first search finds no entry for a drive's root, whatever the path).
bool NamesOneEntry(std::string_view path) {
  if (path.find_first_of("*?<>\"") != std::string_view::npos) return false;
  const size_t cut = path.find_last_of("\\/:");
  const std::string_view last = cut == std::string_view::npos ? path : path.substr(cut + 1);
  return !last.empty() && last != "." && last != "..";
}

}  // namespace

bool FileExists(std::string_view path) {
  if (path.empty()) return false;
  if (path[0] == '\\' && (path.size() < 2 || path[1] != '\\')) return false;
  std::string query(path);
  if (query.back() == '\\') query.pop_back();
  if (query.empty() || query.find('\0') != std::string::npos) return false;
  // A plain name has an entry exactly when it has attributes. Asking for them costs a small
  // part of a directory search (under Wine about 0.01 ms against 0.15 ms), and start-up asks
  // about every data file it loads.
  if (NamesOneEntry(query)) return GetFileAttributesA(query.c_str()) != INVALID_FILE_ATTRIBUTES;
  WIN32_FIND_DATAA found;
  return static_cast<bool>(runtime::FindHandle(FindFirstFileA(query.c_str(), &found)));
}

namespace {

std::string ExecutablePath() {
  // A longer buffer each time the name was cut, up to the longest path Windows has.
  constexpr size_t kLongestPath = 32768;
  for (std::string path(MAX_PATH, '\0'); path.size() <= kLongestPath; path.resize(path.size() * 2)) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
  }
  return {};
}

}  // namespace

std::string LauncherFolder() {
  std::string folder = FolderOfPath(ExecutablePath());
  // "C:\" stays a root; "C:\Games\" loses its backslash.
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

std::string ExeName() {
  const std::string path = ExecutablePath();
  std::string name = path.substr(FolderOfPath(path).size());
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

}  // namespace parv::config
