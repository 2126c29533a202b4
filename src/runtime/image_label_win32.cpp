/*
 * Image draws a picture clipped to its size. While disabled, it draws a greyed copy made on first
 * need and kept until the picture changes. Label fills its background unless transparent and draws
 * its caption. With AutoSize it resizes itself to the text after each change of caption, font,
 * wrap, size or DPI.
 */
#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "runtime/controls.h"
#include "runtime/disabled_look.h"
#include "runtime/form.h"
#include "runtime/handles.h"
#include "runtime/loaded_forms.h"

namespace parv::runtime {

namespace {

// A copy of `picture` in the disabled look; empty when the copy cannot be made.
Picture DisabledCopy(const Picture& picture) {
  void* bits = nullptr;
  GdiBitmap copy = CreatePixelBitmap(picture.Width(), picture.Height(), &bits);
  // If the bitmap or the pixel read fails, the copy is empty, and Paint falls back to the normal
  // picture.
  if (!copy || !ReadPixels(picture.Bitmap(), picture.Width(), picture.Height(), bits)) return {};
  ApplyDisabledLook(std::span(static_cast<std::uint32_t*>(bits),
                              static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height())));
  return Picture(std::move(copy), picture.Width(), picture.Height());
}

}  // namespace

// ---- Image ----

Image::Image(Form& form, std::string name, ControlDesign design, PictureBox* parent)
    : Control(form, std::move(name), design, parent) {}

void Image::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  // The cached disabled copy belongs to the old picture, so it is dropped.
  disabledPicture_ = Picture();
  if (picture_) {
    // A picture resizes the Image to its own size.
    Move(Left(), Top(), picture_.Width(), picture_.Height());
  } else {
    Invalidate();
  }
}

void Image::ClearPicture() {
  picture_ = Picture();
  disabledPicture_ = Picture();
  Invalidate();
}

void Image::Paint(HDC target, POINT origin) const {
  if (!picture_) return;
  // The copy is made on the first paint while disabled. If making it fails, each disabled paint
  // tries again.
  if (!Enabled() && !disabledPicture_) disabledPicture_ = DisabledCopy(picture_);
  const Picture& shown = !Enabled() && disabledPicture_ ? disabledPicture_ : picture_;
  // Only the part covered by both the control and the picture is copied.
  DrawBitmap(target, origin.x, origin.y, std::min(Width(), picture_.Width()),
             std::min(Height(), picture_.Height()), shown.Bitmap());
}

// ---- Label ----

Label::Label(Form& form, std::string name, ControlDesign design, PictureBox* parent)
    : Control(form, std::move(name), design, parent) {}

void Label::SetCaption(std::string caption) {
  // An unchanged caption does nothing and fires no Change event.
  if (caption == caption_) return;
  caption_ = std::move(caption);
  FitHeight();
  Invalidate();
  OwnTextChanged();
  Fire(onChange);
}

void Label::SetFont(const runtime::Font& font) {
  font_ = font;
  FitHeight();
  Invalidate();
}

void Label::SetForeColor(COLORREF color) {
  foreColor_ = color;
  Invalidate();
}

void Label::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

void Label::SetBackColor(COLORREF color) {
  backColor_ = color;
  Invalidate();
}

void Label::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  FitHeight();
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitHeight();
}

void Label::Move(int left, int top, int width, int height) {
  // Label's height must follow the new width when it wraps.
  Control::Move(left, top, width, height);
  FitHeight();
}

// With AutoSize the height follows the text for the current width (word wrap), or both sizes
// follow it (no word wrap).
void Label::FitHeight() {
  if (!autoSize_) return;
  // With word wrap, a width of 100 keeps the width at 100 and takes the measured height. Without
  // wrap, both sizes come from the single-line text.
  const SIZE size = MeasureTextBlock(font_, caption_, Width(), wordWrap_, OwnerForm().Dpi());
  const int width = wordWrap_ ? Width() : size.cx;
  // Control::Move, not Move, avoids re-entering FitHeight.
  if (width != Width() || size.cy != Height()) Control::Move(Left(), Top(), width, size.cy);
}

void Label::DpiChanged() {
  FitHeight();
  Invalidate();
}

void Label::Paint(HDC target, POINT origin) const {
  RECT rect{origin.x, origin.y, origin.x + Width(), origin.y + Height()};
  if (!transparent_) FillSolid(target, rect, backColor_);
  if (caption_.empty()) return;
  // The font is made at the form's DPI, selected for the draw, and deselected before it is
  // deleted.
  const GdiFont font = CreateGdiFont(font_, OwnerForm().Dpi());
  const Selection selected(target, font.Get());
  SetBkMode(target, TRANSPARENT);
  SetTextColor(target, foreColor_);
  DrawTextA(target, caption_.data(), static_cast<int>(caption_.size()), &rect, LabelTextFlags(true));
}

}  // namespace parv::runtime
