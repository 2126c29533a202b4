#include <algorithm>
#include <cstdint>
#include <span>

#include "runtime/controls.h"
#include "runtime/disabled_look.h"
#include "runtime/form.h"
#include "runtime/loaded_forms.h"

namespace parv::runtime {

namespace {

// A copy of `picture` in the disabled look; empty when the copy cannot be made.
Picture DisabledCopy(const Picture& picture) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.Width();
  info.bmiHeader.biHeight = -picture.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!copy) return {};
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, picture.Bitmap(), 0, static_cast<UINT>(picture.Height()), bits, &info,
                             DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != picture.Height()) {
    DeleteObject(copy);
    return {};
  }
  ApplyDisabledLook(std::span(static_cast<std::uint32_t*>(bits),
                              static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height())));
  return Picture(copy, picture.Width(), picture.Height());
}

}  // namespace

// ---- Image ----

Image::Image(Form& form, std::string name, ControlDesign design, PictureBox* parent)
    : Control(form, std::move(name), design, parent) {}

void Image::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  disabledPicture_ = Picture();
  if (picture_) {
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
  if (!Enabled() && !disabledPicture_) disabledPicture_ = DisabledCopy(picture_);
  const Picture& shown = !Enabled() && disabledPicture_ ? disabledPicture_ : picture_;
  HDC source = CreateCompatibleDC(target);
  if (!source) return;
  HGDIOBJ old = SelectObject(source, shown.Bitmap());
  BitBlt(target, origin.x, origin.y, std::min(Width(), picture_.Width()),
         std::min(Height(), picture_.Height()), source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

// ---- Label ----

Label::Label(Form& form, std::string name, ControlDesign design, PictureBox* parent)
    : Control(form, std::move(name), design, parent) {}

void Label::SetCaption(std::string caption) {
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
  Control::Move(left, top, width, height);
  FitHeight();
}

// With AutoSize the height follows the text for the current width (word wrap), or both sizes
// follow it (no word wrap).
void Label::FitHeight() {
  if (!autoSize_) return;
  const SIZE size = MeasureTextBlock(font_, caption_, Width(), wordWrap_, OwnerForm().Dpi());
  const int width = wordWrap_ ? Width() : size.cx;
  if (width != Width() || size.cy != Height()) Control::Move(Left(), Top(), width, size.cy);
}

void Label::DpiChanged() {
  FitHeight();
  Invalidate();
}

void Label::Paint(HDC target, POINT origin) const {
  RECT rect{origin.x, origin.y, origin.x + Width(), origin.y + Height()};
  if (!transparent_) {
    HBRUSH brush = CreateSolidBrush(backColor_);
    FillRect(target, &rect, brush);
    DeleteObject(brush);
  }
  if (caption_.empty()) return;
  HFONT font = CreateGdiFont(font_, OwnerForm().Dpi());
  HGDIOBJ old = font ? SelectObject(target, font) : nullptr;
  SetBkMode(target, TRANSPARENT);
  SetTextColor(target, foreColor_);
  DrawTextA(target, caption_.data(), static_cast<int>(caption_.size()), &rect, LabelTextFlags(true));
  if (old) SelectObject(target, old);
  if (font) DeleteObject(font);
}

}  // namespace parv::runtime
