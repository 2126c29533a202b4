#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/controls.h"

// The skin pictures: loading them into the holder's slots, transparency masks, and the block
// copies that put pictures onto a surface. Coordinates and sizes are pixels.
namespace parv::skin {

class frmConfirm;

// Loads the eight pictures of the skin's frame into their slots (a missing file leaves its
// slot with its background colour only) and builds the masks of the bottom-right corner (black
// is transparent) and of the icon (its top-left pixel's colour is transparent). Once the dialog
// has asked for its own pictures (UseDialogPictures), they are loaded again with these.
void LoadSkinResources(frmConfirm& form);

// Loads the dialog's own pictures (progress trough and bar, OK and Cancel) into their slots at
// the holder's DPI, on the first call only; a missing file leaves its slot as LoadSkinResources
// does. The launcher window never shows them, so its start-up does not read them: the dialog
// calls this before its first layout.
void UseDialogPictures(frmConfirm& form);

// Puts the skin pictures into the holder at `dpi` (the DPI of the window about to be painted
// or measured): reloads them, and sizes the holder's dialog to its design scaled, when they
// were loaded for another DPI.
void UseSkinAt(int dpi);

// Loads the data file `name` (e.g. "\Images\frmDialogTop.gif") into the target, which then
// takes the picture's size (picture boxes that size to their picture, and images). A missing
// or unreadable file leaves the target without a picture. Returns whether a picture was set.
// At a DPI above 96 (the DPI of the target's form) the picture comes from the artwork set
// for that DPI, else the nearest larger set scaled down smoothly (dpi_scale.h); the file as
// named decides whether there is a picture at all.
bool LoadPictureFile(runtime::PictureBox& target, const std::string& name);
bool LoadPictureFile(runtime::Image& target, const std::string& name);

// Starts decoding, on a worker thread, the frame's pictures and the data files `names` as
// LoadPictureFile would for a window at `dpi`: called before the first window, whose making
// keeps the user-interface thread waiting meanwhile. LoadPictureFile then takes each picture
// from there, once, when it loads the same name at the same DPI; a picture not made there (a
// missing file, another DPI) it loads as always.
void PrefetchPictureFiles(const std::vector<std::string>& names, int dpi);

// Builds into `mask` a monochrome mask of `image`: white where the image has the transparent
// colour, black elsewhere. A negative colour means the image's current background colour.
void MakeMaskedPicture(runtime::PictureBox& image, runtime::PictureBox& mask, std::int64_t transparentColor);

// Draws `image` onto `destination` at (x, y) with its transparent pixels (white in `mask`)
// letting the destination show through. Width or height -2: the image's.
void DrawMaskedPicture(runtime::PictureBox& destination, runtime::PictureBox& image,
                       runtime::PictureBox& mask, int x, int y, int sourceX = 0, int sourceY = 0,
                       int width = -2, int height = -2);

// Copies the source's top-left width x height pixels to (x, y), unscaled. Width or height -1:
// the source's.
void BlitPicture(runtime::PictureBox& destination, runtime::PictureBox& source, int x, int y, int width = -1,
                 int height = -1);

// A BitBlt that splits copies of more than 64000 pixels into four; returns the last copy's result.
BOOL BitBltInQuarters(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                      int sourceY, DWORD rasterOperation);

}  // namespace parv::skin
