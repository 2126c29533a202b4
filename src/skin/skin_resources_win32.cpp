#include "skin/skin_resources.h"

#include <algorithm>
#include <array>
#include <utility>

#include "config/data_files.h"
#include "runtime/handles.h"
#include "runtime/picture_prefetch.h"
#include "skin/confirm_form.h"
#include "skin/dpi_scale.h"
#include "skin/skin_geometry.h"

namespace parv::skin {

namespace {

// The frame's slots and their files, in the order LoadSkinResources loads them.
struct SkinSlot {
  runtime::PictureBox frmConfirm::*slot;
  const char* file;
};
constexpr std::array<SkinSlot, 8> kFrameSlots = {{
    {&frmConfirm::picDialogClose, "\\Images\\frmDialogClose.gif"},
    {&frmConfirm::picDialogBack, "\\Images\\frmDialogBack.jpg"},
    {&frmConfirm::picDialogLeft, "\\Images\\frmDialogLeft.gif"},
    {&frmConfirm::picDialogBottom, "\\Images\\frmDialogBottom.gif"},
    {&frmConfirm::picDialogTop, "\\Images\\frmDialogTop.gif"},
    {&frmConfirm::picDialogRight, "\\Images\\frmDialogRight.gif"},
    {&frmConfirm::picDialogBottomRight, "\\Images\\frmDialogBottomRight.gif"},
    {&frmConfirm::picDialogIcon, "\\Images\\frmCrown.gif"},
}};

void LoadDialogPictures(frmConfirm& form) {
  LoadPictureFile(form.picProgressHole, "\\Images\\frmProgressHole.gif");
  LoadPictureFile(form.picProgress, "\\Images\\frmProgressBar.gif");
  LoadPictureFile(form.butOK, "\\Images\\butBrassOK.gif");
  LoadPictureFile(form.butCancel, "\\Images\\butBrassCancel.gif");
}

}  // namespace

void LoadSkinResources(frmConfirm& form) {
  form.skinDpi = form.Dpi();
  for (const SkinSlot& frame : kFrameSlots) LoadPictureFile(form.*frame.slot, frame.file);
  MakeMaskedPicture(form.picDialogBottomRight, form.picDialogBottomRightMask, RGB(0, 0, 0));
  const COLORREF iconCorner = form.picDialogIcon.Point(0, 0);
  MakeMaskedPicture(form.picDialogIcon, form.picDialogIconMask,
                    iconCorner == CLR_INVALID ? -1 : static_cast<std::int64_t>(iconCorner));
  if (form.dialogPicturesUsed) LoadDialogPictures(form);
}

void UseDialogPictures(frmConfirm& form) {
  if (form.dialogPicturesUsed) return;
  form.dialogPicturesUsed = true;
  LoadDialogPictures(form);
}

void UseSkinAt(int dpi) {
  frmConfirm& holder = ConfirmForm();
  if (holder.skinDpi == dpi) return;
  holder.SetDpi(dpi);
  holder.SizeToDpi();
  LoadSkinResources(holder);
}

namespace {

// The picture of data file `name` for a window at `dpi`. One search finds each file: a path
// found is a file that exists.
runtime::Picture LoadPictureAtDpi(const std::string& name, int dpi) {
  const std::string named = config::FindDataFile(name);
  if (named.empty()) return {};
  for (const ArtworkSet& set : ArtworkCandidates(dpi)) {
    const bool asNamed = set.percent == kArtworkSets[0].percent;
    const std::string path = asNamed ? named : config::FindDataFile(ArtworkName(name, set.percent));
    if (path.empty()) continue;
    runtime::Picture picture = runtime::LoadPicture(path);
    if (!picture) continue;
    if (set.dpi == dpi) return picture;
    const int width = std::max(1, ScaleBetween(picture.Width(), set.dpi, dpi));
    const int height = std::max(1, ScaleBetween(picture.Height(), set.dpi, dpi));
    return runtime::ResizePicture(picture, width, height);
  }
  return {};
}

std::string PrefetchKey(const std::string& name, int dpi) {
  return name + "@" + std::to_string(dpi);
}

// Shared by both kinds of target: the picture when the data file loads, else empty. The slot
// is redrawn once, with what it ends up holding.
template <typename Target>
bool LoadInto(Target& target, const std::string& name) {
  const int dpi = target.OwnerForm().Dpi();
  runtime::Picture picture = runtime::TakePrefetchedPicture(PrefetchKey(name, dpi));
  if (!picture && !name.empty()) picture = LoadPictureAtDpi(name, dpi);
  if (!picture) {
    target.ClearPicture();
    return false;
  }
  target.SetPicture(std::move(picture));
  return true;
}

}  // namespace

bool LoadPictureFile(runtime::PictureBox& target, const std::string& name) {
  return LoadInto(target, name);
}
bool LoadPictureFile(runtime::Image& target, const std::string& name) {
  return LoadInto(target, name);
}

void PrefetchPictureFiles(const std::vector<std::string>& names, int dpi) {
  std::vector<runtime::PrefetchJob> jobs;
  const auto add = [&](const std::string& name) {
    jobs.push_back({PrefetchKey(name, dpi), [name, dpi] { return LoadPictureAtDpi(name, dpi); }});
  };
  for (const SkinSlot& frame : kFrameSlots) add(frame.file);
  for (const std::string& name : names) add(name);
  runtime::StartPrefetch(std::move(jobs));
}

void MakeMaskedPicture(runtime::PictureBox& image, runtime::PictureBox& mask, std::int64_t transparentColor) {
  mask.ClearPicture();
  const int width = image.Width();
  const int height = image.Height();
  mask.Move(mask.Left(), mask.Top(), width, height);
  mask.SetForeColor(RGB(0, 0, 0));
  mask.SetBackColor(RGB(0xFF, 0xFF, 0xFF));  // also clears it to white
  // A DC compatible with the screen, and a bitmap compatible with that fresh DC: monochrome.
  const runtime::MemoryDc monoDc = runtime::CreateMemoryDc();
  const runtime::GdiBitmap mono(monoDc ? CreateCompatibleBitmap(monoDc.Get(), width, height) : nullptr);
  if (!mono) return;
  const runtime::Selection selected(monoDc.Get(), mono.Get());
  if (transparentColor >= 0 && static_cast<COLORREF>(transparentColor) != image.BackColor()) {
    // Setting the background colour redraws the slot as background plus picture: the
    // picture's pixels are unchanged.
    image.SetBackColor(static_cast<COLORREF>(transparentColor));
  }
  // Colour to monochrome: pixels of the source's background colour become white, others black.
  BitBlt(monoDc.Get(), 0, 0, width, height, image.Hdc(), 0, 0, SRCCOPY);
  // Monochrome to colour: white stays the mask's background (white), black its text colour.
  BitBlt(mask.Hdc(), 0, 0, width, height, monoDc.Get(), 0, 0, SRCCOPY);
}

void DrawMaskedPicture(runtime::PictureBox& destination, runtime::PictureBox& image,
                       runtime::PictureBox& mask, int x, int y, int sourceX, int sourceY, int width,
                       int height) {
  if (width == -2) width = image.Width();
  if (height == -2) height = image.Height();
  BitBltInQuarters(destination.Hdc(), x, y, width, height, mask.Hdc(), sourceX, sourceY, SRCAND);
  BitBltInQuarters(destination.Hdc(), x, y, width, height, image.Hdc(), sourceX, sourceY, SRCPAINT);
}

void BlitPicture(runtime::PictureBox& destination, runtime::PictureBox& source, int x, int y, int width,
                 int height) {
  if (width == -1) width = source.Width();
  if (height == -1) height = source.Height();
  BitBltInQuarters(destination.Hdc(), x, y, width, height, source.Hdc(), 0, 0, SRCCOPY);
}

BOOL BitBltInQuarters(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                      int sourceY, DWORD rasterOperation) {
  BOOL result = FALSE;
  for (const BlockCopy& copy : SplitBlockCopy(x, y, width, height, sourceX, sourceY)) {
    result = BitBlt(destination, copy.x, copy.y, copy.width, copy.height, source, copy.sourceX, copy.sourceY,
                    rasterOperation);
  }
  return result;
}

}  // namespace parv::skin
