/*
 * Prepares what the download dialog tests share: once per suite, the application and a shown owner
 * window; before each test, the files the loopback nginx serves from its /anonftp/ folder. SetUp
 * first checks that every server variable is set and returns at once if any is missing. Otherwise
 * it rewrites the served files and fails the test when ServeFiles reports an error. The path
 * helpers read the environment on each call, so tests always get the current ports and folders.
 */
#include "dialog_fixture.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>

#include "../child_process.h"
#include "../loopback_peers.h"
#include "../payload.h"
#include "../whole_file.h"
#include "runtime/application.h"

namespace parv::test {

namespace {

std::string WindowsPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// "" when the files are in place in `folder`; otherwise what went wrong.
std::string ServeFiles(const std::string& folder) {
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string good = (ThisProgram().parent_path() / "signed" / "good.exe").string();
  for (const char* name : {"Install-Good.exe", "My Game.exe"}) {
    if (!CopyFileA(good.c_str(), (folder + "\\" + name).c_str(), FALSE)) return "cannot copy " + good;
  }
  // big.bin is written and read back on every SetUp, so a file left by an earlier test is always
  // replaced by the same bytes, and a short write fails here rather than as a strange download
  // later.
  const std::string big = Payload(1200000, 0x5EED);
  WriteWholeFile(folder + "\\big.bin", big);
  if (ReadWholeFile(folder + "\\big.bin") != big) return "cannot write big.bin in " + folder;
  return "";
}

std::string ServedFolder() {
  // An unset root would give Z:\anonftp, but SetUp returns before this when PARV_WWW_ROOT is
  // missing.
  const char* root = std::getenv("PARV_WWW_ROOT");
  return WindowsPath(std::string(root ? root : "") + "/anonftp");
}

}  // namespace

runtime::Form* DownloadDialogFixture::owner_ = nullptr;

void DownloadDialogFixture::SetUpTestSuite() {
  runtime::InitApplication(kAppTitle);
  // The dialog tests expect the progress dialog to be owned by this window and the window to be
  // disabled while the dialog is up, so it must exist and be shown first.
  owner_ = new runtime::Form("frmBundle", {.caption = kAppTitle, .width = 200, .height = 120});
  owner_->Show();
}

void DownloadDialogFixture::SetUp() {
  if (PeersMissing({"PARV_HTTP_PORT", "PARV_WWW_ROOT", "PARV_NGINX_LOG", "PARV_FAULT_PORT"})) return;
  ASSERT_EQ(ServeFiles(ServedFolder()), "");
}

std::string DownloadDialogFixture::Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string DownloadDialogFixture::Url(const std::string& name, const std::string& folder) {
  return "http://127.0.0.1:" + Env("PARV_HTTP_PORT") + "/" + folder + "/" + name;
}

std::string DownloadDialogFixture::ServedPath(const std::string& name) {
  return ServedFolder() + "\\" + name;
}

std::string DownloadDialogFixture::NginxLog() {
  return WindowsPath(Env("PARV_NGINX_LOG"));
}

}  // namespace parv::test
