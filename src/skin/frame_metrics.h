#pragma once

// The frame metrics of the skin, in pixels, read from the holder's picture slots each time
// (never cached). The first call loads the holder form and with it the skin pictures.
namespace parv::skin {

int LeftFrameWidth();     // width of picDialogLeft
int LeftPieceHeight();    // height of picDialogLeft
int TopBarHeight();       // height of picDialogTop
int TopPieceWidth();      // width of picDialogTop
int RightFrameWidth();    // width of picDialogRight
int RightPieceHeight();   // height of picDialogRight
int BottomFrameHeight();  // height of picDialogBottom
int BottomPieceWidth();   // width of picDialogBottom
int CloseButtonWidth();   // size of picDialogClose
int CloseButtonHeight();
int IconHeight();       // height of picDialogIcon
int BackgroundWidth();  // size of picDialogBack
int BackgroundHeight();

}  // namespace parv::skin
