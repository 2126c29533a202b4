/*
 * Implements the common control behaviour and the picture box. A Control registers itself with its
 * form on construction and unregisters on destruction; every change to place, size, visibility or
 * enabled state asks the form to composite again rather than drawing directly. Accessibility facts
 * are assembled on request, falling back to the control's own text and tooltip. A PictureBox owns
 * a memory DC holding a 32-bit image; MakeImage rebuilds that image on resize, ApplyDcState keeps
 * the DC's colours and font in step, and drawing done through Hdc appears when Refresh flushes and
 * the form repaints.
 */
#include "runtime/controls.h"

#include <algorithm>
#include <utility>

#include "runtime/form.h"

namespace parv::runtime {

// ---- Control ----

Control::Control(Form& form, std::string name, ControlDesign design, PictureBox* parent)
    : form_(form),
      parent_(parent),
      name_(std::move(name)),
      left_(design.left),
      top_(design.top),
      width_(std::max(design.width, 0)),
      height_(std::max(design.height, 0)),
      visible_(design.visible),
      enabled_(design.enabled) {
  // The form learns of the control while its derived part is still unconstructed, so the form must
  // not call virtual members here.
  form_.AddControl(this);
}

Control::~Control() {
  form_.RemoveControl(this);
}

void Control::Move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  Invalidate();
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Invalidate();
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Invalidate();
}

bool Control::Shown() const {
  // Walks up the parent chain; one hidden ancestor hides the control.
  for (const Control* control = this; control; control = control->parent_) {
    if (!control->visible_) return false;
  }
  return true;
}

void Control::BringToFront() {
  form_.ControlMovedToFront(this);
}

void Control::SetToolTip(std::string text) {
  toolTip_ = std::move(text);
  form_.ControlToolTipChanged();
}

RECT Control::FormRect() const {
  RECT rect{left_, top_, left_ + width_, top_ + height_};
  // Each parent's offset is added in turn: a control at (5, 6) inside a box at (100, 40) gets a
  // rectangle starting at (105, 46).
  for (const Control* control = parent_; control; control = control->parent_) {
    OffsetRect(&rect, control->left_, control->top_);
  }
  return rect;
}

void Control::SetAccessible(AccessibleRole role, std::string name) {
  role_ = role;
  accessibleName_ = std::move(name);
}

void Control::SetAccessibleDescription(std::string description) {
  accessibleDescription_ = std::move(description);
}

void Control::SetAccessibleValue(std::string value) {
  // An unchanged value raises no value-change event.
  if (value == accessibleValue_) return;
  accessibleValue_ = std::move(value);
  form_.AccessibleChanged(this, EVENT_OBJECT_VALUECHANGE);
}

AccessibleFacts Control::Facts() const {
  AccessibleFacts facts;
  facts.role = role_;
  facts.name = accessibleName_.empty() ? OwnText() : accessibleName_;
  facts.description = accessibleDescription_.empty() ? toolTip_ : accessibleDescription_;
  facts.value = accessibleValue_;
  facts.rect = FormRect();
  facts.enabled = enabled_;
  facts.hasDefaultAction = role_ == AccessibleRole::kPushButton;
  return facts;
}

void Control::OwnTextChanged() const {
  // An explicit accessible name hides changes to the own text, so none is announced then.
  if (accessibleName_.empty()) form_.AccessibleChanged(this, EVENT_OBJECT_NAMECHANGE);
}

void Control::Paint(HDC, POINT) const {}

void Control::Invalidate() const {
  form_.Invalidate();
}

// ---- PictureBox ----

PictureBox::PictureBox(Form& form, std::string name, ControlDesign design, PictureBox* parent)
    : Control(form, std::move(name), design, parent) {
  // Sizes were clamped to zero or more by Control; MakeImage still makes at least a 1 x 1 image.
  MakeImage(Width(), Height(), false);
}

// The image is at least 1 x 1 pixel (a DIB section cannot be empty); Point() and the
// compositing use the box's own size.
void PictureBox::MakeImage(int width, int height, bool keepContent) {
  // The memory DC is made once and reused for every later image.
  if (!dc_) {
    dc_ = CreateMemoryDc();
    if (!dc_) return;
  }
  void* bits = nullptr;
  GdiBitmap fresh = CreatePixelBitmap(std::max(width, 1), std::max(height, 1), &bits);
  if (!fresh) return;
  if (const DrawingDc freshDc(nullptr, fresh.Get()); freshDc) {
    // The picture shows wherever the box grows; drawings made so far are kept where they fit.
    PaintBase(freshDc.Get(), width, height);
    BITMAP previousImage{};
    // dc_ still holds the old image here, so its contents are copied before the swap: an old 100 x
    // 50 image resized to 80 x 70 copies 80 x 50, and rows 50 to 69 keep the base.
    if (keepContent && image_ && GetObjectA(image_.Get(), sizeof previousImage, &previousImage)) {
      BitBlt(freshDc.Get(), 0, 0, std::min<int>(width, previousImage.bmWidth),
             std::min<int>(height, previousImage.bmHeight), dc_.Get(), 0, 0, SRCCOPY);
    }
  }
  // The fresh bitmap goes into dc_ before image_ takes it over, so the old bitmap is released only
  // after it has been replaced in the DC.
  imageSelection_.Select(dc_.Get(), fresh.Get());
  image_ = std::move(fresh);
  ApplyDcState();
}

void PictureBox::ApplyDcState() {
  if (!dc_) return;
  SetBkColor(dc_.Get(), backColor_);
  SetTextColor(dc_.Get(), foreColor_);
  SetBkMode(dc_.Get(), TRANSPARENT);
  // The GDI font is made only here on first need; SetFont replaces it later.
  if (!gdiFont_) {
    gdiFont_ = CreateGdiFont(font_, OwnerForm().Dpi());
    fontSelection_.Select(dc_.Get(), gdiFont_.Get());
  }
}

void PictureBox::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  if (picture_ && autoSize_) {
    // The base Move is used so no content-keeping rebuild happens; the image is remade plainly and
    // Cls then paints background and picture.
    Control::Move(Left(), Top(), picture_.Width(), picture_.Height());
    MakeImage(Width(), Height(), false);
  }
  Cls();
}

void PictureBox::ClearPicture() {
  picture_ = Picture();
  Cls();
}

HDC PictureBox::Hdc() {
  return dc_.Get();
}

void PictureBox::SetBackColor(COLORREF color) {
  backColor_ = color;
  ApplyDcState();
  Cls();
}

void PictureBox::SetForeColor(COLORREF color) {
  foreColor_ = color;
  ApplyDcState();
}

void PictureBox::SetFont(const runtime::Font& font) {
  font_ = font;
  // Sizes below kMinFontSize are raised to it.
  font_.size = std::max(font_.size, kMinFontSize);
  GdiFont fresh = CreateGdiFont(font_, OwnerForm().Dpi());
  // On failure the previously selected GDI font stays in the DC.
  if (!fresh || !dc_) return;
  fontSelection_.Select(dc_.Get(), fresh.Get());
  gdiFont_ = std::move(fresh);
}

int PictureBox::TextWidth(const std::string& text) const {
  return MeasureText(font_, text, OwnerForm().Dpi()).cx;
}
int PictureBox::TextHeight(const std::string& text) const {
  return MeasureText(font_, text, OwnerForm().Dpi()).cy;
}

// Rebuilds the GDI font for the form's new DPI.
void PictureBox::DpiChanged() {
  SetFont(font_);
}

void PictureBox::PaintBase(HDC dc, int width, int height) const {
  FillSolid(dc, RECT{0, 0, std::max(width, 1), std::max(height, 1)}, backColor_);
  if (picture_) DrawBitmap(dc, 0, 0, picture_.Width(), picture_.Height(), picture_.Bitmap());
}

void PictureBox::Cls() {
  if (!dc_) return;
  PaintBase(dc_.Get(), Width(), Height());
  Invalidate();
}

COLORREF PictureBox::Point(int x, int y) {
  // Bounds use the box's size, not the image's, which is at least 1 x 1.
  if (!dc_ || x < 0 || y < 0 || x >= Width() || y >= Height()) return CLR_INVALID;
  // Pending batched GDI drawing must finish before a pixel is read back.
  GdiFlush();
  return GetPixel(dc_.Get(), x, y);
}

void PictureBox::PSet(int x, int y, COLORREF color) {
  if (dc_) SetPixelV(dc_.Get(), x, y, color);
}

void PictureBox::Refresh() {
  GdiFlush();
  OwnerForm().Refresh();
}

void PictureBox::Move(int left, int top, int width, int height) {
  // Moving alone keeps the image; only a size change rebuilds it, keeping what fits.
  const bool resized = width != Width() || height != Height();
  Control::Move(left, top, width, height);
  if (resized) MakeImage(Width(), Height(), true);
}

void PictureBox::Paint(HDC target, POINT origin) const {
  if (dc_) BitBlt(target, origin.x, origin.y, Width(), Height(), dc_.Get(), 0, 0, SRCCOPY);
}

}  // namespace parv::runtime
