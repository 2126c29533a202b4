#pragma once
#include <string>
#include <string_view>

// File-system questions of the launcher, answered by the platform (Win32 shell only).
namespace parv::config {

// True when a file or folder matches the path. A pattern goes to the platform's
// find-first-file search, so "*" and "?" match; a plain name is answered by its attributes,
// which says the same for less. A path rooted on the current drive without
// a drive letter ("\Images\x.gif") never counts; a trailing backslash is ignored.
bool FileExists(std::string_view path);

// The folder of the running executable, without a trailing backslash (a drive root keeps it).
std::string LauncherFolder();

// The running executable's file name without folder and extension.
std::string ExeName();

}  // namespace parv::config
