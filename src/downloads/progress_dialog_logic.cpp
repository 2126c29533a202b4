/*
 * Computes the dialog's positions, the bar width from a percentage caption, the focus cue's next
 * button, the answer to a released key and the result word, each as a pure function of its
 * arguments. DownloadingLayout starts from LayoutDialog with the trough shown and then moves the
 * bar, the details and the buttons. ProgressBarWidth reads its number through LeadingPercent.
 * Every design distance passes through the metrics' DpiScale, so one set of constants serves every
 * DPI.
 */
#include "downloads/progress_dialog_logic.h"

#include <cmath>

#include "downloads/download_rules.h"

namespace parv::downloads {

namespace {

// The design's fixed distances (96 DPI).
constexpr int kMessageTop = 45;
constexpr int kTroughGap = 4;  // below the percentage line
constexpr int kOkInset = 18;
constexpr int kCancelInset = 20;
constexpr int kBottomMargin = 8;
constexpr int kButtonGap = 8;        // between trough (or details) and buttons while downloading
constexpr int kDetailsGap = 4;       // between the trough and the details under it
constexpr int kBarInset = 1;         // the bar below the trough's top
constexpr int kMessageInset = 1;     // the message right of the left frame
constexpr int kMessageWidening = 4;  // the message reaches past the frames' inner edges

}  // namespace

DialogLayout LayoutDialog(const DialogMetrics& m, bool troughVisible) {
  const skin::DpiScale& s = m.scale;
  DialogLayout d;
  // The trough sits below the message, with one letter height for the percentage line and the gap.
  // At 96 DPI, a 30-pixel message and 13-pixel letters give 45 + 30 + 13 + 4 = 92.
  d.trough.top = s(kMessageTop) + m.messageHeight + m.letterHeight + s(kTroughGap);
  // Centred on the surface: a 300-wide surface and a 250-wide trough give left 25, and integer
  // division drops an odd half pixel.
  d.trough.left = (m.surfaceWidth - m.trough.width) / 2;
  d.bar = {d.trough.left, d.trough.top};
  d.okButton.left = m.leftFrameWidth + s(kOkInset);
  d.cancelButton.left = m.surfaceWidth - m.cancelButton.width - m.rightFrameWidth - s(kCancelInset);
  // With the trough shown the buttons start at its bottom edge; with it hidden they take its top,
  // so the hidden trough leaves no empty band.
  d.okButton.top = troughVisible ? d.trough.top + m.trough.height : d.trough.top;
  d.cancelButton.top = d.okButton.top;
  d.message = {m.leftFrameWidth + s(kMessageInset), s(kMessageTop)};
  // The message spans the inner area between the two frames, then reaches a few pixels further so
  // its text is not clipped at the frames.
  d.messageWidth = m.surfaceWidth - m.rightFrameWidth - m.leftFrameWidth + s(kMessageWidening);
  // The percentage line occupies the letter height just above the trough, which is why the
  // trough's top added that height.
  d.percentage = {d.trough.left, d.trough.top - m.letterHeight};
  d.percentageWidth = m.trough.width;
  // The form ends below the buttons with the bottom frame and a margin, so the height follows
  // wherever the buttons landed.
  d.formHeight = d.okButton.top + m.okButton.height + m.bottomFrameHeight + s(kBottomMargin);
  return d;
}

DialogLayout DownloadingLayout(const DialogMetrics& m) {
  const skin::DpiScale& s = m.scale;
  DialogLayout d = LayoutDialog(m, true);
  d.bar = {d.trough.left, d.trough.top + s(kBarInset)};
  d.details = {d.message.left, d.trough.top + m.trough.height + s(kDetailsGap)};
  d.detailsWidth = d.messageWidth;
  // The button row must be recomputed here, because the plain layout put it directly on the
  // trough, while now the details line or a gap sits in between.
  d.okButton.top = m.detailsHeight > 0 ? d.details.top + m.detailsHeight + s(kButtonGap)
                                       : d.trough.top + m.trough.height + s(kButtonGap);
  d.cancelButton.top = d.okButton.top;
  // Recomputed because the buttons moved; the plain layout's height would cut them off.
  d.formHeight = d.okButton.top + m.okButton.height + m.bottomFrameHeight + s(kBottomMargin);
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
    // "12.5%" reads 12, then adds 5 × 0.1 to give 12.5; each further digit weighs a tenth of the
    // one before it.
    for (++i; i < caption.size() && caption[i] >= '0' && caption[i] <= '9'; ++i, scale /= 10)
      value += (caption[i] - '0') * scale;
  }
  // The integer loop can step past the cap once (99999 then one more digit), so the result is
  // clamped here.
  return value > kCap ? kCap : value;
}

int ProgressBarWidth(std::string_view caption, const skin::DpiScale& scale) {
  // "45%" at 96 DPI gives 0.45 × 248 = 111.6, rounded to 112 pixels.
  return static_cast<int>(std::lround(LeadingPercent(caption) / 100.0 * scale(kFullBarWidth)));
}

DialogButton NextFocusedButton(DialogButton current, bool okEnabled, bool cancelEnabled) {
  const DialogButton other = current == DialogButton::kOk ? DialogButton::kCancel : DialogButton::kOk;
  const auto enabled = [&](DialogButton button) {
    return button == DialogButton::kOk ? okEnabled : cancelEnabled;
  };
  // From no cue, Tab lands on OK first, or on Cancel when OK is disabled.
  if (current == DialogButton::kNone) {
    if (okEnabled) return DialogButton::kOk;
    return cancelEnabled ? DialogButton::kCancel : DialogButton::kNone;
  }
  // With OK on and both enabled the cue moves to Cancel. During a transfer OK is disabled, so from
  // Cancel it stays on Cancel.
  if (enabled(other)) return other;
  return enabled(current) ? current : DialogButton::kNone;
}

KeyAction KeyUpAction(int keyCode, bool keyWentDown, bool okEnabled, bool listsVisible, DialogButton focused,
                      bool cancelEnabled) {
  // A key released without a key down since activation, such as one pressed before the dialog
  // became active, is ignored.
  if (!keyWentDown) return KeyAction::kNone;
  if (keyCode == kKeyEscape) return KeyAction::kCancel;
  if (keyCode == 'Y' || keyCode == 'O') return KeyAction::kOk;
  // This test comes before the plain Enter rule, so Enter on a focused but disabled Cancel does
  // nothing rather than falling through to OK.
  if ((keyCode == kKeyEnter || keyCode == kKeySpace) && focused == DialogButton::kCancel)
    return cancelEnabled ? KeyAction::kCancel : KeyAction::kNone;
  if (keyCode == kKeyEnter || keyCode == kKeySpace) return okEnabled ? KeyAction::kOk : KeyAction::kNone;
  if ((keyCode == 'C' || keyCode == 'N') && !listsVisible) return KeyAction::kCancel;
  return KeyAction::kNone;
}

std::string_view DownloadResultWord(bool fileComplete, std::string_view resultSoFar) {
  if (fileComplete) return kResultSuccess;
  // Any result other than the cancel word, including an empty one, becomes a failure when the file
  // is incomplete.
  return resultSoFar == kResultCancelled ? kResultCancelled : kResultFailure;
}

}  // namespace parv::downloads
