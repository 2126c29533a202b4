#include <windows.h>

#include "config/block_config.h"
#include "config/data_files.h"
#include "config/file_system.h"
#include "downloads/download_rules.h"
#include "downloads/download_wrapper.h"
#include "downloads/installer_verification.h"
#include "downloads/progress_dialog.h"
#include "runtime/application.h"
#include "runtime/message_box.h"
#include "transfer/maker_host.h"

namespace parv::downloads {
namespace {

constexpr char kVendorFile[] = "\\Images\\vendor.gif";

// The window the dialog is modal over: the launcher's main window.
runtime::Form* DialogOwner() {
  return runtime::MainForm();
}

// An open handle that keeps others from changing, renaming or deleting the file between its
// checks and its start; closed on scope exit.
class FileLock {
 public:
  explicit FileLock(const std::string& path)
      : handle_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~FileLock() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // The file's size, -1 when it could not be opened or measured.
  std::int64_t Size() const {
    LARGE_INTEGER size{};
    if (handle_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(handle_, &size)) return -1;
    return size.QuadPart;
  }

 private:
  HANDLE handle_;
};

// Starts the program at `path` with its quoted path as the whole command line, minimized
// with the focus, and does not wait for it.
void StartInstaller(const std::string& path) {
  std::string commandLine = QuotedProgramCommandLine(path);
  if (commandLine.empty()) return;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

std::string TrustedPublisher() {
  const std::string vendorFile = config::FindDataFile(kVendorFile);
  return TrustedInstallerPublisher(
      vendorFile.empty() ? "" : config::ReadConfigValue(vendorFile, "InstallerPublisher"));
}

}  // namespace

std::string clsDownloadWrapper::DownloadFile(std::string strName, std::string strURL, std::string strLocal) {
  const std::string path = strLocal.empty() ? LocalPathFromURL(config::LauncherFolder(), strURL) : strLocal;
  runtime::Form* owner = DialogOwner();
  if (path.empty() || !owner) {
    runtime::MsgBox(DownloadNotCompletedMessage(strName, kResultFailure), MB_OK);
    return {};
  }

  ProgressDialog& dialog = TheProgressDialog();
  skin::frmConfirm& form = dialog.Form();
  form.Hide();
  form.butOK.SetEnabled(false);
  form.lblConfirm.SetCaption("Downloading " + strName + "\r\nPlease be patient...");
  form.cmbEdit.SetVisible(false);
  form.cmbList.SetVisible(false);
  form.lblProgress.SetVisible(true);
  form.lblProgress.SetCaption("0%");
  form.SetCaption("Downloading latest version...");
  form.SetTag("AutoPatch");
  form.m_strAutopatchLocal = path;
  form.m_strAutopatchURL = strURL;

  dialog.ShowModal(*owner);

  const std::string result = form.m_strDownloadResult;
  form.lblProgress.SetVisible(false);
  form.butOK.SetEnabled(true);
  form.butCancel.SetEnabled(true);
  form.SetTag("");
  if (result == kResultSuccess) return path;
  runtime::MsgBox(DownloadNotCompletedMessage(strName, result), MB_OK);
  return {};
}

void clsDownloadWrapper::ApplyUpgradePatchOnline(bool /*flgFullVersion*/, const std::string& strGameName) {
  const std::string fileName = InstallerFileName(strGameName);
  const std::string url = InstallerURL(transfer::MakerWebHost(), fileName);
  const std::string installer = DownloadFile(strGameName, url, config::LauncherFolder() + "\\" + fileName);
  if (installer.empty()) return;
  const FileLock lock(installer);
  if (lock.Size() < kMinInstallerSize) return;
  if (VerifyInstaller(installer, TrustedPublisher()) != InstallerCheck::kVerified) {
    runtime::MsgBox(UnverifiedInstallerMessage(strGameName), MB_OK);
    return;
  }
  StartInstaller(installer);
}

}  // namespace parv::downloads
