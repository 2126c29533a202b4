/*
 * Builds the confirm dialog form, which also holds the skin's picture slots, and hands out one
 * lazily created instance of it. The constructor places slots and controls at design sizes and
 * sets fonts, colours and screen-reader roles. It also installs an onLoad that sizes the form for
 * its DPI, fills the slots through LoadSkinResources, then runs the owner's onDialogLoad.
 * ConfirmForm creates the form once and loads it whenever it is found not loaded.
 */
#include "skin/confirm_form.h"

#include <memory>

#include "runtime/cursor.h"
#include "skin/dpi_scale.h"
#include "skin/skin_resources.h"

namespace parv::skin {

using runtime::ControlDesign;

namespace {

// Design sizes are those of the shipped pictures: a slot whose file is missing keeps its
// design size and shows only its background colour.
constexpr ControlDesign kHidden = ControlDesign().Hidden();
// Both fonts share face and size; only the message and percentage labels are bold, while the
// two-line details label is not.
const runtime::Font kDialogFont{"Arial", 8.25f, true};
const runtime::Font kDetailsFont{"Arial", 8.25f, false};

}  // namespace

frmConfirm::frmConfirm()
    : Form("frmConfirm", runtime::FormDesign{}
                             .Size(kConfirmDesignWidth, kConfirmDesignHeight)
                             .NotInTaskbar()
                             .Start(runtime::StartPosition::CenterOwner)),
      picConfirm(*this, "picConfirm", ControlDesign().Size(kConfirmDesignWidth, kConfirmDesignHeight)),
      picDialogClose(*this, "picDialogClose", kHidden.Size(22, 20)),
      picDialogBack(*this, "picDialogBack", kHidden.Size(400, 320)),
      picDialogLeft(*this, "picDialogLeft", kHidden.Size(11, 300)),
      picDialogBottom(*this, "picDialogBottom", kHidden.Size(400, 11)),
      picDialogTop(*this, "picDialogTop", kHidden.Size(400, 34)),
      picDialogRight(*this, "picDialogRight", kHidden.Size(11, 300)),
      picDialogBottomRight(*this, "picDialogBottomRight", kHidden.Size(24, 24)),
      picDialogBottomRightMask(*this, "picDialogBottomRightMask", kHidden.Size(24, 24)),
      picDialogIcon(*this, "picDialogIcon", kHidden.Size(24, 20)),
      picDialogIconMask(*this, "picDialogIconMask", kHidden.Size(24, 20)),
      lineProgress(*this, "lineProgress", kHidden, &picConfirm),
      cmbList(*this, "cmbList", kHidden, &picConfirm),
      cmbEdit(*this, "cmbEdit", kHidden, &picConfirm),
      picProgressHole(*this, "picProgressHole", kHidden.Size(252, 16), &picConfirm),
      picProgress(*this, "picProgress", kHidden.Size(248, 14), &picConfirm),
      butOK(*this, "butOK", ControlDesign().Size(90, 28), &picConfirm),
      butCancel(*this, "butCancel", ControlDesign().Size(90, 28), &picConfirm),
      butDelete(*this, "butDelete", kHidden, &picConfirm),
      butPauseResume(*this, "butPauseResume", kHidden, &picConfirm),
      lblConfirm(*this, "lblConfirm", ControlDesign().At(12, 45).Size(303, 14), &picConfirm),
      lblProgress(*this, "lblProgress", ControlDesign().Size(248, 14).Hidden(), &picConfirm),
      lblDetails(*this, "lblDetails", ControlDesign().Size(303, 28).Hidden(), &picConfirm),
      focusRing(*this, "focusRing", &picConfirm) {
  // Auto-size lets each slot take the size of the picture loaded into it, and that size is what
  // the frame metrics later read back.
  for (runtime::PictureBox* slot :
       {&picDialogClose, &picDialogBack, &picDialogLeft, &picDialogBottom, &picDialogTop, &picDialogRight,
        &picDialogBottomRight, &picDialogBottomRightMask, &picDialogIcon, &picDialogIconMask,
        &picProgressHole, &picProgress}) {
    slot->SetAutoSize(true);
  }
  lblConfirm.SetFont(kDialogFont);
  lblConfirm.SetForeColor(RGB(0xFF, 0xFF, 0xFF));
  lblConfirm.SetWordWrap(true);
  lblConfirm.SetAutoSize(true);
  lblProgress.SetFont(kDialogFont);
  lblProgress.SetForeColor(RGB(0xC0, 0xC0, 0xFF));
  lblDetails.SetFont(kDetailsFont);
  lblDetails.SetForeColor(RGB(0xC0, 0xC0, 0xFF));
  lblDetails.SetWordWrap(true);
  // What a screen reader finds: the message, the bar with the percentage as its value, the
  // two buttons. The percentage label itself is read as the bar's value.
  lblConfirm.SetAccessible(runtime::AccessibleRole::kStaticText);
  picProgressHole.SetAccessible(runtime::AccessibleRole::kProgressBar, "Progress");
  butOK.SetAccessible(runtime::AccessibleRole::kPushButton, "OK");
  butCancel.SetAccessible(runtime::AccessibleRole::kPushButton, "Cancel");
  lblDetails.SetAccessible(runtime::AccessibleRole::kStaticText);
  // SizeToDpi runs before the pictures load and before the owner's steps, so both see the surface
  // at its scaled size; an empty onDialogLoad is skipped.
  onLoad = [this] {
    SizeToDpi();
    LoadSkinResources(*this);
    if (onDialogLoad) onDialogLoad();
  };
}

// At 144 DPI the design 323 x 177 becomes 485 x 266, since 484.5 and 265.5 round away from zero.
// The surface gets both dimensions but the form only its width, and each Move is skipped when the
// size already matches.
void frmConfirm::SizeToDpi() {
  const DpiScale scale(Dpi());
  const int width = scale(kConfirmDesignWidth);
  const int height = scale(kConfirmDesignHeight);
  if (picConfirm.Width() != width || picConfirm.Height() != height) picConfirm.Move(0, 0, width, height);
  if (Width() != width) Move(Left(), Top(), width, Height());
}

HCURSOR frmConfirm::MouseIcon() const {
  return runtime::HandCursor();
}

frmConfirm& ConfirmForm() {
  // The function-local static owns the single form for the rest of the run, so later calls return
  // the same object.
  static std::unique_ptr<frmConfirm> form;
  if (!form) form = std::make_unique<frmConfirm>();
  // Touching the holder loads it, also again after it was unloaded.
  if (!form->Loaded()) form->Load();
  return *form;
}

}  // namespace parv::skin
