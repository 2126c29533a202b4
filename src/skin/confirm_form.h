#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/controls.h"
#include "runtime/form.h"

// frmConfirm: the skinned dialog and, at the same time, the holder of the skin pictures. It is
// created and loaded on first use (ConfirmForm()); its Load runs LoadSkinResources and then
// the dialog's own load steps (onDialogLoad). It is only ever hidden, never unloaded, so the
// pictures stay loaded for the whole run. The dialog's behaviour (layout, activation,
// download, keys, buttons) is attached by its owner through the handler slots.
namespace parv::skin {

class frmConfirm : public runtime::Form {
 public:
  frmConfirm();

  // The surface the painter draws on; every visible control lies on it.
  runtime::PictureBox picConfirm;

  // Hidden picture slots of the skin (declared below the surface, never shown).
  runtime::PictureBox picDialogClose;
  runtime::PictureBox picDialogBack;
  runtime::PictureBox picDialogLeft;
  runtime::PictureBox picDialogBottom;
  runtime::PictureBox picDialogTop;
  runtime::PictureBox picDialogRight;
  runtime::PictureBox picDialogBottomRight;
  runtime::PictureBox picDialogBottomRightMask;
  runtime::PictureBox picDialogIcon;
  runtime::PictureBox picDialogIconMask;

  // The dialog's controls on picConfirm, bottom to top.
  runtime::Control lineProgress;
  runtime::Control cmbList;
  runtime::Control cmbEdit;
  runtime::PictureBox picProgressHole;
  runtime::PictureBox picProgress;
  runtime::Image butOK;
  runtime::Image butCancel;
  runtime::Image butDelete;
  runtime::Image butPauseResume;
  runtime::Label lblConfirm;
  runtime::Label lblProgress;
  // Under the bar while a download runs: bytes, speed and time left, or what the transfer is
  // doing before its first byte, or how long no data has come. Two lines.
  runtime::Label lblDetails;
  // The keyboard's focus cue on OK or Cancel, once Tab is used.
  runtime::FocusRing focusRing;

  // The pointing hand (MouseIcon) that the launcher shows over its game pictures.
  HCURSOR MouseIcon() const;

  // Public state of the dialog, read and written by the download service.
  std::string m_strAutopatchURL;
  std::string m_strAutopatchLocal;
  std::string m_strDownloadResult;

  // The dialog's own load steps, run after LoadSkinResources in the Load event.
  std::function<void()> onDialogLoad;

  // The DPI the skin pictures in the slots were loaded for (0 before loading).
  int skinDpi = 0;
  // Whether the dialog's own pictures are in their slots (UseDialogPictures).
  bool dialogPicturesUsed = false;
  // Sizes the dialog and its surface to their design size scaled to the form's DPI.
  void SizeToDpi();
};

// Design size of the dialog and its surface: 4845 x 2652 twips at 15 twips per pixel (at
// 96 DPI; scaled to the form's DPI).
inline constexpr int kConfirmDesignWidth = 323;
inline constexpr int kConfirmDesignHeight = 177;

// The holder form, created and loaded (skin pictures read) on the first call.
frmConfirm& ConfirmForm();

}  // namespace parv::skin
