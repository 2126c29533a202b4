#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "runtime/accessible.h"
#include "runtime/font.h"
#include "runtime/handles.h"
#include "runtime/picture.h"

// Windowless controls. They have no window of their own: the form composites them in
// z-order (declaration order, BringToFront moves one to the top), hit-tests them and routes
// mouse events to them. Positions and sizes are pixels relative to the parent surface (or
// to the form's client area when there is none).
namespace parv::runtime {

class Form;
class PictureBox;

// Mouse event arguments: button 1 left, 2 right, 4 middle (for moves: the buttons held);
// shift 1 Shift, 2 Ctrl, 4 Alt; x, y in the control's pixels.
struct MouseEvent {
  int button = 0;
  int shift = 0;
  float x = 0;
  float y = 0;
};

// Design-time place, size and flags of a control, e.g. ControlDesign().At(8, 45).Size(300, 14).Hidden().
struct ControlDesign {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = true;
  bool enabled = true;

  constexpr ControlDesign At(int x, int y) const {
    ControlDesign design = *this;
    design.left = x;
    design.top = y;
    return design;
  }
  constexpr ControlDesign Size(int w, int h) const {
    ControlDesign design = *this;
    design.width = w;
    design.height = h;
    return design;
  }
  constexpr ControlDesign Hidden() const {
    ControlDesign design = *this;
    design.visible = false;
    return design;
  }
  constexpr ControlDesign Disabled() const {
    ControlDesign design = *this;
    design.enabled = false;
    return design;
  }
};

// The common part of every control; on its own it is an inert, never drawn control (used for
// design elements that this program only ever hides).
class Control {
 public:
  Control(Form& form, std::string name, ControlDesign design = {}, PictureBox* parent = nullptr);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  Form& OwnerForm() const { return form_; }
  PictureBox* Parent() const { return parent_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Every size change goes through Move, so subclasses see it in one place.
  virtual void Move(int left, int top, int width, int height);
  void SetLeft(int left) { Move(left, top_, width_, height_); }
  void SetTop(int top) { Move(left_, top, width_, height_); }
  void SetWidth(int width) { Move(left_, top_, width, height_); }
  void SetHeight(int height) { Move(left_, top_, width_, height); }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  // Repaints: a disabled image button looks disabled.
  void SetEnabled(bool enabled);
  // Visible itself and every parent visible.
  bool Shown() const;
  // Puts the control on top of the others (ZOrder 0).
  void BringToFront();

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& ToolTip() const { return toolTip_; }
  void SetToolTip(std::string text);
  // The pointer shown over the control; null = the standard arrow. Not owned.
  HCURSOR Cursor() const { return cursor_; }
  void SetCursor(HCURSOR cursor) { cursor_ = cursor; }

  // The control's rectangle in the form's client coordinates.
  RECT FormRect() const;

  // Screen readers (accessible.h): the role and a name that replaces the control's own text
  // (a label's caption). The description is the tooltip unless one is set; a push button's
  // default action is its Click.
  void SetAccessible(AccessibleRole role, std::string name = {});
  AccessibleRole Role() const { return role_; }
  void SetAccessibleDescription(std::string description);
  // What a progress bar reads out ("45%"); a change is announced.
  void SetAccessibleValue(std::string value);
  AccessibleFacts Facts() const;

  // Click: button pressed and released over the same enabled control.
  std::function<void()> onClick;
  std::function<void(const MouseEvent&)> onMouseDown;
  std::function<void(const MouseEvent&)> onMouseMove;
  std::function<void(const MouseEvent&)> onMouseUp;

  // Draws the control onto the form's composition, its top-left corner at `origin`.
  virtual void Paint(HDC target, POINT origin) const;
  // The form's DPI changed: fonts and text sizes follow it.
  virtual void DpiChanged() {}

 protected:
  // Asks the form to composite again at its next paint.
  void Invalidate() const;
  // The control's own text, its accessible name when none is set (a label's caption).
  virtual std::string OwnText() const { return {}; }
  // Tells screen readers that the control's name changed (when its own text is its name).
  void OwnTextChanged() const;

 private:
  Form& form_;
  PictureBox* parent_;
  std::string name_;
  int left_, top_, width_, height_;
  bool visible_, enabled_;
  std::string tag_;
  std::string toolTip_;
  HCURSOR cursor_ = nullptr;
  AccessibleRole role_ = AccessibleRole::kNone;
  std::string accessibleName_;
  std::string accessibleDescription_;
  std::string accessibleValue_;
};

// A picture box: a surface with a persistent image (a memory DC holding a 32-bit DIB section
// of the box's size). Drawing goes into the image through Hdc(); Refresh() shows it. A hidden
// picture box is a "picture slot". The image is the background colour with the picture (if
// any) at its top-left corner; Cls() restores that.
class PictureBox : public Control {
 public:
  PictureBox(Form& form, std::string name, ControlDesign design = {}, PictureBox* parent = nullptr);

  // Sizes to the picture when one is given (AutoSize); otherwise keeps its size.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
  bool HasPicture() const { return static_cast<bool>(picture_); }
  void SetPicture(Picture picture);
  void ClearPicture();

  // The image's device context. It carries the box's background colour (SetBkColor), text
  // colour (SetTextColor), font and a transparent text background.
  HDC Hdc();
  COLORREF BackColor() const { return backColor_; }
  // Sets the background colour and redraws the image as background plus picture.
  void SetBackColor(COLORREF color);
  COLORREF ForeColor() const { return foreColor_; }
  void SetForeColor(COLORREF color);
  const runtime::Font& Font() const { return font_; }
  void SetFont(const runtime::Font& font);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  // Clears the image to the background colour and the picture.
  void Cls();
  // Colour of a pixel of the image; CLR_INVALID outside it.
  COLORREF Point(int x, int y);
  void PSet(int x, int y, COLORREF color);
  // Shows the image now (the form composites and paints at once).
  void Refresh();

  // Resizing keeps what the image holds; new parts show the background and the picture.
  void Move(int left, int top, int width, int height) override;
  void Paint(HDC target, POINT origin) const override;
  void DpiChanged() override;

 private:
  void MakeImage(int width, int height, bool keepContent);
  // Background colour, then the picture at the top-left corner.
  void PaintBase(HDC dc, int width, int height) const;
  void ApplyDcState();

  bool autoSize_ = false;
  Picture picture_;
  COLORREF backColor_ = RGB(0xC0, 0xC0, 0xC0);
  COLORREF foreColor_ = RGB(0, 0, 0);
  runtime::Font font_;
  // The selections end first, so that the image and the font are no longer selected when
  // they are deleted, and the DC last.
  MemoryDc dc_;
  GdiBitmap image_;
  GdiFont gdiFont_;
  Selection imageSelection_;
  Selection fontSelection_;
};

// An image control: shows a picture and takes its size; reacts to clicks when enabled (the
// launcher's game pictures and the dialog's OK and Cancel buttons). While disabled it shows
// its picture greyed and washed out (disabled_look.h).
class Image : public Control {
 public:
  Image(Form& form, std::string name, ControlDesign design = {}, PictureBox* parent = nullptr);
  bool HasPicture() const { return static_cast<bool>(picture_); }
  void SetPicture(Picture picture);
  void ClearPicture();
  void Paint(HDC target, POINT origin) const override;

 private:
  Picture picture_;
  // The disabled look of picture_, made on first need.
  mutable Picture disabledPicture_;
};

// A label: centred text with a transparent background, optional word wrap, and a height that
// follows the text (AutoSize) for its current width.
class Label : public Control {
 public:
  Label(Form& form, std::string name, ControlDesign design = {}, PictureBox* parent = nullptr);

  const std::string& Caption() const { return caption_; }
  // Runs onChange when the text differs from the current one.
  void SetCaption(std::string caption);
  const runtime::Font& Font() const { return font_; }
  void SetFont(const runtime::Font& font);
  COLORREF ForeColor() const { return foreColor_; }
  void SetForeColor(COLORREF color);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  COLORREF BackColor() const { return backColor_; }
  void SetBackColor(COLORREF color);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  void Move(int left, int top, int width, int height) override;
  void Paint(HDC target, POINT origin) const override;
  void DpiChanged() override;

  std::function<void()> onChange;

 protected:
  std::string OwnText() const override { return caption_; }

 private:
  void FitHeight();

  std::string caption_;
  runtime::Font font_;
  COLORREF foreColor_ = RGB(0, 0, 0);
  COLORREF backColor_ = RGB(0xC0, 0xC0, 0xC0);
  bool transparent_ = true;
  bool wordWrap_ = false;
  bool autoSize_ = false;
};

// A keyboard focus cue in the skin's style: a frame `thickness` pixels wide in three bands of
// the skin's brass (dark gold outside, gold, light gold inside; focus_ring_bands.h), not a
// dotted line, shown only once the keyboard is used. It never takes the mouse (it is
// disabled), so clicks reach what it surrounds. Hidden until placed.
class FocusRing : public Control {
 public:
  FocusRing(Form& form, std::string name, PictureBox* parent = nullptr);
  // The frame's width in pixels (at least 1), scaled by the owner for its DPI.
  void SetThickness(int thickness);
  int Thickness() const { return thickness_; }
  // Places the ring `gap` pixels outside `target` (which must share its parent) and shows it.
  void Surround(const Control& target, int gap);
  void Paint(HDC target, POINT origin) const override;

 private:
  int thickness_ = 1;
};

}  // namespace parv::runtime
