#include "downloads/progress_dialog_logic.h"

#include <cmath>

#include "downloads/download_rules.h"

namespace parv::downloads {

DialogLayout LayoutDialog(const DialogMetrics& m, bool troughVisible) {
  DialogLayout d;
  d.trough.top = 45 + m.messageHeight + m.letterHeight + 4;
  d.trough.left = (m.surfaceWidth - m.trough.width) / 2;
  d.bar = {d.trough.left, d.trough.top};
  d.okButton.left = m.leftFrameWidth + 18;
  d.cancelButton.left = m.surfaceWidth - m.cancelButton.width - m.rightFrameWidth - 20;
  d.okButton.top = troughVisible ? d.trough.top + m.trough.height : d.trough.top;
  d.cancelButton.top = d.okButton.top;
  d.message = {m.leftFrameWidth + 1, 45};
  d.messageWidth = m.surfaceWidth - m.rightFrameWidth - m.leftFrameWidth + 4;
  d.percentage = {d.trough.left, d.trough.top - m.letterHeight};
  d.percentageWidth = m.trough.width;
  d.formHeight = d.okButton.top + m.okButton.height + m.bottomFrameHeight + 8;
  return d;
}

DialogLayout DownloadingLayout(const DialogMetrics& m) {
  DialogLayout d = LayoutDialog(m, true);
  d.bar = {d.trough.left, d.trough.top + 1};
  d.details = {d.message.left, d.trough.top + m.trough.height + 4};
  d.detailsWidth = d.messageWidth;
  d.okButton.top =
      m.detailsHeight > 0 ? d.details.top + m.detailsHeight + 8 : d.trough.top + m.trough.height + 8;
  d.cancelButton.top = d.okButton.top;
  d.formHeight = d.okButton.top + m.okButton.height + m.bottomFrameHeight + 8;
  return d;
}

double LeadingPercent(std::string_view caption) {
  // Grammar: digits ["." digits] then anything; no leading number reads as 0.
  constexpr double kCap = 100000.0;
  double value = 0;
  size_t i = 0;
  for (; i < caption.size() && caption[i] >= '0' && caption[i] <= '9'; ++i)
    if (value < kCap) value = value * 10 + (caption[i] - '0');
  if (i < caption.size() && caption[i] == '.') {
    double scale = 0.1;
    for (++i; i < caption.size() && caption[i] >= '0' && caption[i] <= '9'; ++i, scale /= 10)
      value += (caption[i] - '0') * scale;
  }
  return value > kCap ? kCap : value;
}

int ProgressBarWidth(std::string_view caption) {
  return static_cast<int>(std::lround(LeadingPercent(caption) / 100.0 * kFullBarWidth));
}

DialogButton NextFocusedButton(DialogButton current, bool okEnabled, bool cancelEnabled) {
  const DialogButton other = current == DialogButton::kOk ? DialogButton::kCancel : DialogButton::kOk;
  const auto enabled = [&](DialogButton button) {
    return button == DialogButton::kOk ? okEnabled : cancelEnabled;
  };
  if (current == DialogButton::kNone) {
    if (okEnabled) return DialogButton::kOk;
    return cancelEnabled ? DialogButton::kCancel : DialogButton::kNone;
  }
  if (enabled(other)) return other;
  return enabled(current) ? current : DialogButton::kNone;
}

KeyAction KeyUpAction(int keyCode, bool keyWentDown, bool okEnabled, bool listsVisible, DialogButton focused,
                      bool cancelEnabled) {
  if (!keyWentDown) return KeyAction::kNone;
  if (keyCode == kKeyEscape) return KeyAction::kCancel;
  if (keyCode == 'Y' || keyCode == 'O') return KeyAction::kOk;
  if ((keyCode == kKeyEnter || keyCode == kKeySpace) && focused == DialogButton::kCancel)
    return cancelEnabled ? KeyAction::kCancel : KeyAction::kNone;
  if (keyCode == kKeyEnter || keyCode == kKeySpace) return okEnabled ? KeyAction::kOk : KeyAction::kNone;
  if ((keyCode == 'C' || keyCode == 'N') && !listsVisible) return KeyAction::kCancel;
  return KeyAction::kNone;
}

std::string_view DownloadResultWord(bool fileComplete, std::string_view resultSoFar) {
  if (fileComplete) return kResultSuccess;
  return resultSoFar == kResultCancelled ? kResultCancelled : kResultFailure;
}

}  // namespace parv::downloads
