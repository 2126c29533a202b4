// The stand-in game installer of the tests and the demo. A copy named Install-<Game>.exe
// "installs" <Game>: it copies the stand-in game parvgame.exe, which lies beside it, to
// Parv<Game>.exe in its own folder, where the launcher looks first, and writes the proof
// file Installed-<Game>.txt holding the command line it was started with. Exit code 0 on
// success, 1 when its name or the stand-in game is missing or a copy fails.
//
// It uses kernel32 only and no C++ library so that it stays small: the tests pad and sign
// it to exact sizes around 100000 bytes.
#include <windows.h>

namespace {

constexpr char kPrefix[] = "Install-";
constexpr char kSuffix[] = ".exe";

// Case-insensitive comparison of the first n characters (ASCII).
bool SameNoCase(const char* a, const char* b, int n) {
  for (int i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Appends `text` to `buffer` (holding `used` characters) within `capacity`; false when full.
bool Append(char* buffer, int& used, int capacity, const char* text) {
  for (; *text; ++text) {
    if (used + 1 >= capacity) return false;
    buffer[used++] = *text;
  }
  buffer[used] = '\0';
  return true;
}

int Install() {
  char self[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1;
  int nameStart = static_cast<int>(length);
  while (nameStart > 0 && self[nameStart - 1] != '\\') --nameStart;
  const char* name = self + nameStart;
  const int nameLength = static_cast<int>(length) - nameStart;
  const int prefixLength = sizeof kPrefix - 1, suffixLength = sizeof kSuffix - 1;
  const int gameLength = nameLength - prefixLength - suffixLength;
  if (gameLength <= 0 || !SameNoCase(name, kPrefix, prefixLength) ||
      !SameNoCase(name + nameLength - suffixLength, kSuffix, suffixLength))
    return 1;
  char game[MAX_PATH] = {};
  for (int i = 0; i < gameLength; ++i) game[i] = name[prefixLength + i];

  char folder[MAX_PATH] = {};
  for (int i = 0; i < nameStart; ++i) folder[i] = self[i];

  char source[MAX_PATH], target[MAX_PATH], proof[MAX_PATH];
  int s = 0, t = 0, p = 0;
  if (!Append(source, s, MAX_PATH, folder) || !Append(source, s, MAX_PATH, "parvgame.exe")) return 1;
  if (!Append(target, t, MAX_PATH, folder) || !Append(target, t, MAX_PATH, "Parv") ||
      !Append(target, t, MAX_PATH, game) || !Append(target, t, MAX_PATH, ".exe"))
    return 1;
  if (!Append(proof, p, MAX_PATH, folder) || !Append(proof, p, MAX_PATH, "Installed-") ||
      !Append(proof, p, MAX_PATH, game) || !Append(proof, p, MAX_PATH, ".txt"))
    return 1;

  if (!CopyFileA(source, target, FALSE)) return 1;
  const HANDLE file =
      CreateFileA(proof, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const char* commandLine = GetCommandLineA();
  DWORD written = 0;
  const BOOL ok = WriteFile(file, commandLine, lstrlenA(commandLine), &written, nullptr);
  CloseHandle(file);
  return ok ? 0 : 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return Install();
}
