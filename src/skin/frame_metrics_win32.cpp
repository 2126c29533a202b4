/*
 * Reads the skin's frame sizes from the picture slots of the holder form that ConfirmForm returns,
 * so each query also loads that form if it is not loaded. Once loaded, a slot carries its
 * picture's size; a slot with no picture keeps its design size.
 */
#include "skin/frame_metrics.h"

#include "skin/confirm_form.h"

namespace parv::skin {

int LeftFrameWidth() {
  return ConfirmForm().picDialogLeft.Width();
}
int LeftPieceHeight() {
  return ConfirmForm().picDialogLeft.Height();
}
int TopBarHeight() {
  return ConfirmForm().picDialogTop.Height();
}
int TopPieceWidth() {
  return ConfirmForm().picDialogTop.Width();
}
int RightFrameWidth() {
  return ConfirmForm().picDialogRight.Width();
}
int RightPieceHeight() {
  return ConfirmForm().picDialogRight.Height();
}
int BottomFrameHeight() {
  return ConfirmForm().picDialogBottom.Height();
}
int BottomPieceWidth() {
  return ConfirmForm().picDialogBottom.Width();
}
int CloseButtonWidth() {
  return ConfirmForm().picDialogClose.Width();
}
int CloseButtonHeight() {
  return ConfirmForm().picDialogClose.Height();
}
int IconHeight() {
  return ConfirmForm().picDialogIcon.Height();
}
int BackgroundWidth() {
  return ConfirmForm().picDialogBack.Width();
}
int BackgroundHeight() {
  return ConfirmForm().picDialogBack.Height();
}

}  // namespace parv::skin
