/*
 * Runs the skinned confirmation form as the download progress dialog. The constructor hooks the
 * form's events to the member handlers. Activation lays the form out and, for the AutoPatch tag,
 * runs the whole transfer inside RunDownload, while the clsDownload object calls back through the
 * TransferUi methods. Layout reads fresh metrics and applies the positions from
 * progress_dialog_logic. The progress caption resizes the bar and feeds the taskbar, and a timer
 * refreshes the details text. The key, click and activation handlers share downloading_, focused_
 * and m_flgKeyDown.
 */
#include "downloads/progress_dialog.h"

#include <charconv>

#include "downloads/download_rules.h"
#include "downloads/progress_dialog_logic.h"
#include "runtime/application.h"
#include "runtime/font.h"
#include "runtime/message_box.h"
#include "skin/frame_metrics.h"
#include "skin/skin_geometry.h"
#include "skin/skin_painter.h"
#include "skin/skin_resources.h"
#include "skin/window_drag.h"
#include "transfer/user_proxy.h"

namespace parv::downloads {

namespace {

// Compared with the form's Tag: only this tag makes activation start a download and Cancel stop
// the transfer.
constexpr char kAutoPatchTag[] = "AutoPatch";

// The layout's inputs, read fresh each time: the label's height follows its last width.
DialogMetrics ReadMetrics(skin::frmConfirm& f) {
  DialogMetrics m;
  m.scale = skin::DpiScale(f.Dpi());
  m.surfaceWidth = f.picConfirm.Width();
  m.leftFrameWidth = skin::LeftFrameWidth();
  m.rightFrameWidth = skin::RightFrameWidth();
  m.bottomFrameHeight = skin::BottomFrameHeight();
  m.letterHeight = f.TextHeight("X");
  m.messageHeight = f.lblConfirm.Height();
  m.trough = {f.picProgressHole.Width(), f.picProgressHole.Height()};
  m.okButton = {f.butOK.Width(), f.butOK.Height()};
  m.cancelButton = {f.butCancel.Width(), f.butCancel.Height()};
  // The details height is that of two lines of "X" wrapped at the label's width in its own font,
  // so the downloading layout leaves room for two lines.
  m.detailsHeight =
      runtime::MeasureTextBlock(f.lblDetails.Font(), "X\r\nX", f.lblDetails.Width(), true, f.Dpi()).cy;
  return m;
}

}  // namespace

ProgressDialog::ProgressDialog(skin::frmConfirm& form) : form_(form) {
  form_.onDialogLoad = [this] { Load(); };
  form_.onActivate = [this] { Activate(); };
  form_.onKeyDown = [this](int keyCode, int) { KeyDown(keyCode); };
  form_.onKeyUp = [this](int keyCode, int) { KeyUp(keyCode); };
  form_.butOK.onClick = [this] { OkClick(); };
  form_.butCancel.onClick = [this] { CancelClick(); };
  form_.lblProgress.onChange = [this] { SizeBarFromCaption(); };
  form_.onDpiChanged = [this](const RECT& suggested) { DpiChanged(suggested); };
  form_.picConfirm.onMouseDown = [this](const runtime::MouseEvent& e) { SurfaceMouseDown(e); };
  // The system's close (Alt+F4, the close command) is a Cancel: the form stays loaded, as it
  // holds the skin pictures, and a running transfer ends with the Cancel's words.
  form_.onQueryUnload = [this](bool& cancel, runtime::UnloadMode mode) {
    // Only the control-menu close becomes a Cancel; other unload modes proceed unchanged.
    if (mode != runtime::UnloadMode::ControlMenu) return;
    cancel = true;
    CancelClick();
  };
  form_.picConfirm.onMouseMove = [this](const runtime::MouseEvent& e) { skin::DragWindow(form_, e.x, e.y); };
  form_.picConfirm.onMouseUp = [this](const runtime::MouseEvent& e) { skin::EndWindowDrag(form_, e.button); };
  tmrDetails_.onTick = [this] {
    // Each tick lets the details age even without new bytes, then shows the text if it changed.
    details_.Tick(static_cast<std::int64_t>(GetTickCount64()));
    ShowDetails();
  };
  skin::UseDialogPictures(form_);
  // The holder form has usually loaded already (the launcher's layout reads the frame
  // metrics first): run the dialog's own load steps now.
  if (form_.Loaded()) Load();
}

void ProgressDialog::Load() {
  // The form takes the size of the skin surface before anything is laid out on it.
  form_.Move(form_.Left(), form_.Top(), form_.picConfirm.Width(), form_.picConfirm.Height());
  form_.lblConfirm.SetVisible(true);
  form_.lblProgress.SetVisible(false);
  form_.butOK.SetVisible(true);
  form_.butCancel.SetVisible(true);
  LayoutDialog();
}

void ProgressDialog::LayoutDialog() {
  skin::frmConfirm& f = form_;
  // The plain layout follows whether the trough shows at this moment, so calling it during a
  // transfer keeps the buttons below the trough.
  const DialogLayout d = downloads::LayoutDialog(ReadMetrics(f), f.picProgressHole.Visible());
  f.picProgressHole.SetTop(d.trough.top);
  f.picProgress.SetTop(d.trough.top);
  f.picProgressHole.SetLeft(d.trough.left);
  f.butOK.SetLeft(d.okButton.left);
  f.butCancel.SetLeft(d.cancelButton.left);
  f.butOK.SetTop(d.okButton.top);
  f.butCancel.SetTop(d.cancelButton.top);
  f.lineProgress.SetVisible(false);
  f.lblProgress.SetVisible(false);
  f.lblConfirm.Move(d.message.left, d.message.top, d.messageWidth, f.lblConfirm.Height());
  f.lblProgress.Move(d.percentage.left, d.percentage.top, d.percentageWidth, f.lblProgress.Height());
  f.SetHeight(d.formHeight);
  // Repainting the skin only while visible avoids drawing a hidden form; Activate skins explicitly
  // after its layouts.
  if (f.Visible()) skin::SkinForm(f.picConfirm);
}

void ProgressDialog::ShowModal(runtime::Form& owner, const transfer::MakerHost& maker) {
  owner_ = &owner;
  maker_ = maker;
  form_.ShowModal(owner);
}

void ProgressDialog::Activate() {
  skin::frmConfirm& f = form_;
  m_flgKeyDown = false;
  // The key flag above is reset even during a transfer, so a key that went down before a message
  // box cannot act when released.
  if (downloading_) return;
  ShowFocus(DialogButton::kNone);
  f.lblConfirm.SetVisible(true);
  f.lblProgress.SetVisible(false);
  f.butOK.SetVisible(true);
  f.butCancel.SetVisible(true);
  LayoutDialog();
  // The second pass is needed because the metrics read the message label's height, which follows
  // the width the first pass gave it.
  LayoutDialog();
  skin::SkinForm(f.picConfirm);
  f.picConfirm.Refresh();
  // Without the AutoPatch tag the dialog only waits for OK, Cancel or a key.
  if (f.Tag() != kAutoPatchTag) return;

  f.SetCaption("Downloading...");
  skin::SkinForm(f.picConfirm);
  // The download parts start with an empty bar; the caption's changes widen it later.
  ShowDownloadParts(0);
  skin::SkinForm(f.picConfirm);
  f.picConfirm.Refresh();
  RunDownload(false);
}

// The trough, the bar (barWidth wide) and the percentage shown, the buttons below them.
void ProgressDialog::ShowDownloadParts(int barWidth) {
  skin::frmConfirm& f = form_;
  const DialogLayout d = DownloadingLayout(ReadMetrics(f));
  f.picProgressHole.SetVisible(true);
  f.lblProgress.SetVisible(true);
  f.picProgress.Move(d.bar.left, d.bar.top, barWidth, f.picProgress.Height());
  f.picProgress.SetVisible(true);
  f.lblProgress.SetTransparent(true);
  f.lblProgress.BringToFront();
  f.lblDetails.Move(d.details.left, d.details.top, d.detailsWidth, ReadMetrics(f).detailsHeight);
  f.lblDetails.SetCaption("");
  f.lblDetails.SetVisible(true);
  f.butOK.SetTop(d.okButton.top);
  f.butCancel.SetTop(d.cancelButton.top);
  f.SetHeight(d.formHeight);
}

// On a monitor of another DPI: the skin drawn for it, the layout again (with the transfer's
// parts while one runs), at the place the system suggests.
void ProgressDialog::DpiChanged(const RECT& suggested) {
  skin::frmConfirm& f = form_;
  // Skin pictures for the new DPI come first, because the layout reads frame and picture sizes
  // from them.
  skin::UseSkinAt(f.Dpi());
  LayoutDialog();
  LayoutDialog();
  // While a transfer runs, the bar is rebuilt at the new scale from the current caption.
  if (downloading_) ShowDownloadParts(ProgressBarWidth(f.lblProgress.Caption(), skin::DpiScale(f.Dpi())));
  PlaceFocusRing();
  f.Move(suggested.left, suggested.top, f.Width(), f.Height());
  skin::SkinForm(f.picConfirm);
  f.picConfirm.Refresh();
}

void ProgressDialog::RunDownload(bool flgSilentAutoResume) {
  skin::frmConfirm& f = form_;
  downloading_ = true;
  // Cleared before the transfer so that a Cancel during it can write the cancel word, which
  // DownloadResultWord then keeps.
  f.m_strDownloadResult.clear();
  m_clsDownload.reset();
  m_clsDownload = std::make_unique<transfer::clsDownload>(*this, maker_);
  m_clsDownload->SetProxy(transfer::UserProxyConfig());  // the user's proxy, as the download starts
  // Without an owner the window is null, and TaskbarProgress then does nothing.
  taskbar_ = std::make_unique<TaskbarProgress>(owner_ ? owner_->Hwnd() : nullptr);
  // Fresh details for each transfer, so no age or byte count carries over from the last one.
  details_ = ProgressDetails();
  tmrDetails_.SetEnabled(true);
  // The whole transfer runs inside this call and pumps events, so clicks, keys and timer ticks
  // arrive while it is on the stack.
  const bool complete =
      m_clsDownload->GetFileFull(f.m_strAutopatchLocal, f.m_strAutopatchURL, true, -1, flgSilentAutoResume);
  tmrDetails_.SetEnabled(false);
  // Destroying the taskbar object removes the progress state from the button.
  taskbar_.reset();
  f.lblConfirm.SetCaption(complete ? "Download completed successfully." : "Download DID NOT complete.");
  f.m_strDownloadResult = std::string(DownloadResultWord(complete, f.m_strDownloadResult));
  f.m_strAutopatchLocal.clear();
  f.m_strAutopatchURL.clear();
  // After the transfer only OK can act; Cancel is disabled.
  f.butOK.SetEnabled(true);
  f.butCancel.SetEnabled(false);
  // Cleared before hiding, so an activation that follows lays the form out normally instead of
  // returning early.
  downloading_ = false;
  f.Hide();
  f.picProgressHole.SetVisible(false);
  f.picProgress.SetVisible(false);
  f.lblProgress.SetVisible(false);
  f.lblDetails.SetVisible(false);
  ShowFocus(DialogButton::kNone);
}

void ProgressDialog::OkClick() {
  form_.Hide();
}

void ProgressDialog::CancelClick() {
  skin::frmConfirm& f = form_;
  // Cancel stops a transfer only in AutoPatch mode and only once a transfer object exists;
  // otherwise it just hides.
  if (f.Tag() == kAutoPatchTag && m_clsDownload) {
    // Marks the TCP side as errored and closes both channels so that GetFileFull returns; the
    // cancel word set here survives DownloadResultWord.
    m_clsDownload->SetTCPDownloadTag("Error");
    m_clsDownload->CloseFTPDownload();
    m_clsDownload->CloseTCPDownload();
    f.m_strDownloadResult = std::string(kResultCancelled);
  }
  f.Hide();
}

// Tab and Shift+Tab move the focus cue between the buttons as soon as they go down.
void ProgressDialog::KeyDown(int keyCode) {
  m_flgKeyDown = true;
  if (keyCode != kKeyTab) return;
  // The cue moves on the key's down stroke; the release then reaches KeyUp with the flag set.
  ShowFocus(NextFocusedButton(focused_, form_.butOK.Enabled(), form_.butCancel.Enabled()));
}

void ProgressDialog::ShowFocus(DialogButton button) {
  focused_ = button;
  PlaceFocusRing();
  // The focused button is announced, or null when the cue is cleared.
  form_.AnnounceFocus(FocusedButton());
  if (form_.Visible()) form_.Refresh();
}

const runtime::Control* ProgressDialog::FocusedButton() const {
  return focused_ == DialogButton::kOk       ? &form_.butOK
         : focused_ == DialogButton::kCancel ? &form_.butCancel
                                             : nullptr;
}

// The ring around the focused button, its gap and thickness scaled to the form's DPI.
void ProgressDialog::PlaceFocusRing() {
  skin::frmConfirm& f = form_;
  const runtime::Control* target = FocusedButton();
  if (!target) {
    f.focusRing.SetVisible(false);
    return;
  }
  // Gap and thickness come from the form's current DPI, so a DPI change that calls this again
  // resizes the ring.
  const skin::FocusRingMetrics ring = skin::FocusRingAt(skin::DpiScale(f.Dpi()));
  f.focusRing.SetThickness(ring.thickness);
  f.focusRing.Surround(*target, ring.gap);
  f.focusRing.BringToFront();
}

// The painted close box in the title band is a Cancel too; elsewhere the band drags the window.
void ProgressDialog::SurfaceMouseDown(const runtime::MouseEvent& e) {
  // Only the left button, and only while the form has a caption, counts as a click on the painted
  // close box.
  if (e.button == 1 && !form_.Caption().empty() &&
      skin::InCloseZone(e.x, e.y, form_.ScaleWidth(), skin::CloseButtonWidth(), skin::CloseButtonHeight(),
                        skin::RightFrameWidth())) {
    CancelClick();
    return;
  }
  skin::BeginWindowDrag(form_, e.button, e.x, e.y);
}

void ProgressDialog::KeyUp(int keyCode) {
  const skin::frmConfirm& f = form_;
  // Either list showing keeps "C" and "N" from cancelling.
  const bool listsVisible = f.cmbEdit.Visible() || f.cmbList.Visible();
  switch (
      KeyUpAction(keyCode, m_flgKeyDown, f.butOK.Enabled(), listsVisible, focused_, f.butCancel.Enabled())) {
    case KeyAction::kOk:
      OkClick();
      break;
    case KeyAction::kCancel:
      CancelClick();
      break;
    case KeyAction::kNone:
      break;
  }
}

void ProgressDialog::SizeBarFromCaption() {
  // The bar follows every caption change at the form's DPI.
  form_.picProgress.SetWidth(ProgressBarWidth(form_.lblProgress.Caption(), skin::DpiScale(form_.Dpi())));
  // The trough reports the caption text as its accessible value.
  form_.picProgressHole.SetAccessibleValue(form_.lblProgress.Caption());
}

bool ProgressDialog::AskResume(const std::string& question) {
  return runtime::MsgBox(question, MB_YESNO) == IDYES;
}

void ProgressDialog::ShowInvalidUrl(const std::string& message) {
  runtime::MsgBox(message, MB_OK);
}

bool ProgressDialog::ProgressVisible() {
  return form_.Visible();
}

std::int64_t ProgressDialog::ProgressCounter() {
  const std::string& tag = form_.lblProgress.Tag();
  std::int64_t bytes = 0;
  // The byte count lives in the label's Tag as decimal text; a tag that is not wholly one number,
  // such as "12x", reads as 0.
  const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), bytes);
  return error == std::errc() && end == tag.data() + tag.size() ? bytes : 0;
}

void ProgressDialog::SetProgressCounter(std::int64_t bytes) {
  form_.lblProgress.SetTag(std::to_string(bytes));
}

void ProgressDialog::SetProgressCaption(const std::string& caption) {
  // An unchanged caption is not set again, sparing the change event and a repaint.
  if (caption == form_.lblProgress.Caption()) return;
  form_.lblProgress.SetCaption(caption);
  // The taskbar gets the caption's leading number, clamped there to 0–100.
  if (taskbar_) taskbar_->SetPercent(LeadingPercent(caption));
  form_.Refresh();
}

void ProgressDialog::ReportPhase(transfer::TransferPhase phase, const std::string& host) {
  details_.Phase(static_cast<std::int64_t>(GetTickCount64()), phase,
                 DisplayHost(host, form_.m_strAutopatchURL));
  ShowDetails();
}

// Arrivals come thousands a second on a fast line: the text follows on the timer's ticks,
// except for the first bytes, which replace the waiting words at once.
void ProgressDialog::ReportBytes(std::int64_t done, std::int64_t total) {
  const bool first = !details_.BytesSeen();
  details_.Bytes(static_cast<std::int64_t>(GetTickCount64()), done, total);
  if (first) ShowDetails();
}

void ProgressDialog::ShowDetails() {
  // Nothing is shown while the form or the details label is hidden.
  if (!form_.Visible() || !form_.lblDetails.Visible()) return;
  const std::string text = details_.Text();
  // Equal text is not set again, so a tick with no change costs no repaint.
  if (text == form_.lblDetails.Caption()) return;
  form_.lblDetails.SetCaption(text);
  form_.Refresh();
}

transfer::TransferResult ProgressDialog::LastTransferResult() const {
  // Before any transfer this is a default-constructed result.
  return m_clsDownload ? m_clsDownload->LastResult() : transfer::TransferResult{};
}

ProgressDialog& TheProgressDialog() {
  // Built on the first call and reused; attaching it hooks the form's handlers once.
  static ProgressDialog dialog(skin::ConfirmForm());
  return dialog;
}

}  // namespace parv::downloads
