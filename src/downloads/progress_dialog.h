#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "downloads/progress_details.h"
#include "downloads/progress_dialog_logic.h"
#include "downloads/taskbar_progress.h"
#include "runtime/form.h"
#include "runtime/timer.h"
#include "skin/confirm_form.h"
#include "transfer/download.h"
#include "transfer/transfer_ui.h"

// The behaviour of frmConfirm as the progress dialog of a download: its layout, the
// activation that runs the transfer, the bar sized from the percentage caption, OK, Cancel
// and the keys, dragging by the title band, and the questions and progress the transfer
// object asks for. The caller prepares the form's controls and public members, then calls
// ShowModal; it returns once the transfer has ended and the dialog has hidden itself.
namespace parv::downloads {

class ProgressDialog final : public transfer::TransferUi {
 public:
  // Attaches the behaviour to the form's handler slots and runs the dialog's load steps.
  explicit ProgressDialog(skin::frmConfirm& form);
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;

  skin::frmConfirm& Form() { return form_; }

  // Shows the dialog modally over `owner` and returns when it has hidden itself; with the
  // "AutoPatch" tag the whole download has run by then (its transfer object told of `maker`)
  // and m_strDownloadResult holds its word.
  void ShowModal(runtime::Form& owner, const transfer::MakerHost& maker);

  // A transfer is running in the dialog (also while the user has hidden it with "Y").
  bool Downloading() const { return downloading_; }

  // Why the last transfer in the dialog ended (nothing ended before the first one).
  transfer::TransferResult LastTransferResult() const;

  // The positions of the plain layout (run twice on activation, see Activate).
  void LayoutDialog();

  // TransferUi: the resume question and the invalid-URL message as message boxes titled
  // with the application title; the progress display in lblProgress while the dialog shows.
  bool AskResume(const std::string& question) override;
  void ShowInvalidUrl(const std::string& message) override;
  bool ProgressVisible() override;
  std::int64_t ProgressCounter() override;
  void SetProgressCounter(std::int64_t bytes) override;
  void SetProgressCaption(const std::string& caption) override;
  // The details under the bar (progress_details.h).
  void ReportPhase(transfer::TransferPhase phase, const std::string& host) override;
  void ReportBytes(std::int64_t done, std::int64_t total) override;

 private:
  void Load();
  void Activate();
  void RunDownload(bool flgSilentAutoResume);
  void OkClick();
  void CancelClick();
  void SurfaceMouseDown(const runtime::MouseEvent& e);
  void KeyUp(int keyCode);
  void SizeBarFromCaption();
  void KeyDown(int keyCode);
  void ShowFocus(DialogButton button);
  const runtime::Control* FocusedButton() const;
  void PlaceFocusRing();
  void ShowDetails();
  void ShowDownloadParts(int barWidth);
  void DpiChanged(const RECT& suggested);

  skin::frmConfirm& form_;
  runtime::Form* owner_ = nullptr;
  transfer::MakerHost maker_;
  bool m_flgKeyDown = false;
  // An activation while the transfer runs (after a message box, say) must not start another.
  bool downloading_ = false;
  std::unique_ptr<transfer::clsDownload> m_clsDownload;
  std::unique_ptr<TaskbarProgress> taskbar_;
  DialogButton focused_ = DialogButton::kNone;
  ProgressDetails details_;
  // Ticks while a transfer runs (the transfer pumps events), so silence shows as it grows.
  runtime::Timer tmrDetails_{500};
};

// The progress dialog on the program's frmConfirm, attached on first use.
ProgressDialog& TheProgressDialog();

}  // namespace parv::downloads
