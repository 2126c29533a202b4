/*
 * Runs parvfetch.exe as a separate process and collects what it printed. RunParvfetch builds a
 * quoted command line and gives the child NUL as stdin, plus two files beside the working folder
 * as stdout and stderr. It waits up to the limit, ends the child if it is still running, and
 * closes the parent's handles before ReadText loads both files. Env and WinPath turn the loopback
 * servers' settings into values this Windows process can use.
 */
#include "fetch_process.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace parvfetch_test {

namespace {

// What the child wrote, its Windows line ends (CR LF) read as LF.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string text = bytes.str();
  // Erasing the CR leaves the LF at `at`, so the next search starts there and cannot match that
  // same pair again.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.erase(at, 1);
  return text;
}

// A handle the child inherits: a file that takes its output, or NUL for its input.
HANDLE InheritedFile(const std::string& path, DWORD access, DWORD creation) {
  // TRUE marks the handle inheritable, which lets the CreateProcessA call below hand it to the
  // child.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, creation,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

std::string WinPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

FetchRun RunParvfetch(const std::vector<std::string>& args, const std::string& folder,
                      std::uint32_t limitMs) {
  FetchRun run;
  // The executable path is quoted, so spaces in the build path do not split it.
  std::string command(1, '"');
  command.append(WinPath(PARVFETCH_EXE)).append(1, '"');
  for (const std::string& arg : args) command.append(" \"").append(arg).append("\"");
  // Beside the folder, not in it: the folder holds only what parvfetch writes.
  const std::string outPath = folder + ".stdout";
  const std::string errPath = folder + ".stderr";
  HANDLE in = InheritedFile("NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE out = InheritedFile(outPath, GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = InheritedFile(errPath, GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const DWORD start = GetTickCount();
  // CreateProcessA may write into the command buffer, hence data() on a non-const string; `folder`
  // becomes the child's current directory.
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                     folder.c_str(), &startup, &process)) {
    if (WaitForSingleObject(process.hProcess, limitMs) == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(process.hProcess, &code);
      run.exitCode = static_cast<int>(code);
    } else {
      // The short second wait lets the killed child actually end before its output files are read.
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, 5000);
      run.exitCode = -2;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  // When CreateProcessA fails, exitCode stays at its default -1, and the output files, already
  // created empty, are still read.
  run.elapsedMs = GetTickCount() - start;
  // The parent closes its own copies of the three handles before reading the files.
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  run.out = ReadText(outPath);
  run.err = ReadText(errPath);
  return run;
}

}  // namespace parvfetch_test
