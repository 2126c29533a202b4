/*
 * Backs the transfer fixture: environment lookups for the loopback peers, the mapping of server
 * paths to Windows paths, sparse tail writes and reads, file times, and the URL and download
 * helpers. SetUp must run first because it fills `folder_`, which every `Target()` path is built
 * on. When the peer variables are missing, SetUp returns before making the folder, and the test is
 * skipped or failed.
 */
#include "transfer_fixture.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../loopback_peers.h"
#include "transfer/positioned_file.h"

namespace transfer_test {

// An unset variable gives "", so callers never see a null.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// An unset or non-numeric value gives 0.
int EnvPort(const char* name) {
  return std::atoi(Env(name).c_str());
}

// For example, "/srv/www" becomes "Z:\srv\www".
std::string WinPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

bool WriteTail(const std::string& path, std::int64_t size, const std::string& bytes) {
  parv::transfer::PositionedFile file;
  // Positions count from 1, so the bytes end at byte `size`. With size 10 and 3 bytes, `WriteAt`
  // gets 8, the same bytes that `ReadTail` reads from 0-based offset 7.
  return file.Open(path) && file.WriteAt(size - static_cast<std::int64_t>(bytes.size()) + 1, bytes);
}

std::string ReadTail(const std::string& path, std::int64_t size, std::size_t length) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(size - static_cast<std::int64_t>(length));
  std::string tail(length, '\0');
  in.read(tail.data(), static_cast<std::streamsize>(length));
  return tail;
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void SetModified(const std::string& path, int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  st.wDay = static_cast<WORD>(day);
  st.wHour = static_cast<WORD>(hour);
  st.wMinute = static_cast<WORD>(minute);
  st.wSecond = static_cast<WORD>(second);
  FILETIME ft;
  // The SYSTEMTIME is converted with no time zone applied, so the fields are taken as Greenwich
  // time.
  SystemTimeToFileTime(&st, &ft);
  HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  // On failure the assertion returns from this function before `SetFileTime` runs.
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
  SetFileTime(h, nullptr, nullptr, &ft);
  CloseHandle(h);
}

void TransferTest::SetUp() {
  if (parv::test::PeersMissing({"PARV_HTTP_PORT", "PARV_WWW_ROOT", "PARV_FTP_PORT", "PARV_FTP_ROOT",
                                "PARV_FAULT_PORT", "PARV_FAULT_FTP_PORT", "PARV_FAULT_DIR"})) {
    return;
  }
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  CreateDirectoryA("transfer-tmp", nullptr);
  // The folder is named suite.test. Slashes, which gtest puts in parameterized names, would
  // otherwise make nested paths.
  folder_ = std::string("transfer-tmp\\") + info->test_suite_name() + "." + info->name();
  for (char& c : folder_) {
    if (c == '/') c = '_';
  }
  CreateDirectoryA(folder_.c_str(), nullptr);
  char full[MAX_PATH];
  // The folder is made absolute so targets do not depend on the working directory later.
  GetFullPathNameA(folder_.c_str(), MAX_PATH, full, nullptr);
  folder_ = full;
  WIN32_FIND_DATAA found;
  // Only files left by an earlier run are deleted. Subfolders stay.
  HANDLE search = FindFirstFileA((folder_ + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      DeleteFileA((folder_ + "\\" + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
}

std::string TransferTest::HttpUrl(const std::string& path) const {
  return "http://127.0.0.1:" + Env("PARV_HTTP_PORT") + "/" + path;
}
std::string TransferTest::FaultUrl(const std::string& path) const {
  return "http://127.0.0.1:" + Env("PARV_FAULT_PORT") + "/" + path;
}
std::string TransferTest::FtpUrl(const std::string& path, const std::string& login) const {
  // The login is inserted as given before the host, so a caller includes its trailing "@".
  return "ftp://" + login + "127.0.0.1:" + Env("PARV_FTP_PORT") + "/" + path;
}
std::string TransferTest::FaultFtpUrl(const std::string& path, const std::string& login) const {
  return "ftp://" + login + "127.0.0.1:" + Env("PARV_FAULT_FTP_PORT") + "/" + path;
}
std::string TransferTest::LastRequest(const std::string& scenario) const {
  return ReadWholeFile(WinPath(Env("PARV_FAULT_DIR")) + "\\requests\\" + scenario).value_or("");
}

bool TransferTest::Get(const std::string& url, std::int64_t forceResume, bool allowResume, bool silent) {
  std::string target = Target();
  return download.GetFileFull(target, url, allowResume, forceResume, silent);
}

}  // namespace transfer_test
