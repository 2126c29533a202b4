/*
 * Runs one download inside the modal progress dialog and, for installers, passes the fetched file
 * on to the signature check and the shell start. DownloadFile sets up the shared dialog's form:
 * captions, which controls show, and the target path and URL in its autopatch fields. It then
 * shows the form modally over the main window with the maker host and agent text, reads back the
 * result left in the form, and restores the buttons. ApplyUpgradePatchOnline builds the
 * installer's name and URL, downloads it through DownloadFile, and only then verifies and starts
 * it.
 */
#include "downloads/download_wrapper.h"

#include "config/file_system.h"
#include "downloads/download_rules.h"
#include "downloads/installer_policy.h"
#include "downloads/installer_start.h"
#include "downloads/progress_dialog.h"
#include "runtime/application.h"
#include "runtime/message_box.h"
#include "transfer/maker_host.h"

namespace parv::downloads {
namespace {

// The window the dialog is modal over: the launcher's main window.
runtime::Form* DialogOwner() {
  return runtime::MainForm();
}

}  // namespace

clsDownloadWrapper::clsDownloadWrapper(std::string makerWebHost) : makerWebHost_(std::move(makerWebHost)) {}

std::string clsDownloadWrapper::DownloadFile(std::string strName, std::string strURL, std::string strLocal) {
  // A non-empty strLocal is used as given; only an empty one is derived from the URL, and an empty
  // derived path is refused by the check below.
  const std::string path = strLocal.empty() ? LocalPathFromURL(config::LauncherFolder(), strURL) : strLocal;
  runtime::Form* owner = DialogOwner();
  ProgressDialog& dialog = TheProgressDialog();
  // One transfer at a time: a download hidden with "Y" gives the launcher back to the user,
  // and a second one would take the dialog (and its transfer object) from under the first.
  if (path.empty() || !owner || dialog.Downloading()) {
    runtime::MsgBox(DownloadNotCompletedMessage(strName, kResultFailure), MB_OK);
    return {};
  }

  skin::frmConfirm& form = dialog.Form();
  // The form is hidden before it is reconfigured; OK stays disabled for the whole transfer and is
  // enabled again only after ShowModal returns.
  form.Hide();
  form.butOK.SetEnabled(false);
  form.lblConfirm.SetCaption("Downloading " + strName + "\r\nPlease be patient...");
  form.cmbEdit.SetVisible(false);
  form.cmbList.SetVisible(false);
  form.lblProgress.SetVisible(true);
  form.lblProgress.SetCaption("0%");
  form.SetCaption("Downloading latest version...");
  // The tag and both autopatch fields are set before ShowModal, and the tag is cleared afterwards
  // so the next use of the shared form starts without it.
  form.SetTag("AutoPatch");
  form.m_strAutopatchLocal = path;
  form.m_strAutopatchURL = strURL;

  dialog.ShowModal(*owner, transfer::MakerHost{makerWebHost_, transfer::GetUserAgentText()});

  // The outcome is read from the form after the modal loop ends; anything other than
  // kResultSuccess ends in the failure message with the transfer's last result.
  const std::string result = form.m_strDownloadResult;
  form.lblProgress.SetVisible(false);
  form.butOK.SetEnabled(true);
  form.butCancel.SetEnabled(true);
  form.SetTag("");
  if (result == kResultSuccess) return path;
  runtime::MsgBox(DownloadFailureMessage(strName, result, dialog.LastTransferResult()), MB_OK);
  return {};
}

void clsDownloadWrapper::ApplyUpgradePatchOnline(bool /*flgFullVersion*/, const std::string& strGameName) {
  const std::string fileName = InstallerFileName(strGameName);
  const std::string url = InstallerURL(makerWebHost_, fileName);
  // The installer always goes beside the launcher under its own file name, so DownloadFile never
  // derives a path here.
  const std::string installer = DownloadFile(strGameName, url, config::LauncherFolder() + "\\" + fileName);
  if (installer.empty()) return;
  runtime::Form* owner = DialogOwner();
  // Without a main window the shell prompt gets no owner, but the start is still attempted.
  const InstallerStartResult start =
      StartVerifiedInstaller(installer, ReadInstallerTrust(), owner ? owner->Hwnd() : nullptr);
  const std::string message = InstallerStartMessage(strGameName, start.outcome, start.systemError);
  // An empty message means the outcome needs no word to the user.
  if (!message.empty()) runtime::MsgBox(message, MB_OK);
}

}  // namespace parv::downloads
