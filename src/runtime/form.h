#pragma once
#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/accessible.h"
#include "runtime/font.h"

// A form: a borderless top-level window (WS_POPUP) that composites its windowless controls.
// The form object lives for the whole program; loading creates its window (and runs Load),
// unloading destroys it (after QueryUnload agreed), and it may be loaded again.
namespace parv::runtime {

class AccessibleObject;
class Control;

enum class WindowState { Normal, Minimized };
enum class StartPosition { Manual, CenterScreen, CenterOwner };
// Why a form is asked to unload (QueryUnload's second argument).
enum class UnloadMode { ControlMenu = 0, Code = 1, WindowsSession = 2, TaskManager = 3, Owner = 5 };

// Design of a form, e.g. FormDesign{"Caption"}.Size(323, 177).Start(StartPosition::CenterOwner).
struct FormDesign {
  std::string caption;
  int left = 0;  // pixels on the screen; used with StartPosition::Manual
  int top = 0;
  int width = 0;  // pixels; a borderless form's outer and client sizes are equal
  int height = 0;
  COLORREF backColor = RGB(0xC0, 0xC0, 0xC0);
  bool showInTaskbar = true;
  StartPosition startPosition = StartPosition::Manual;

  FormDesign At(int x, int y) const {
    FormDesign design = *this;
    design.left = x;
    design.top = y;
    return design;
  }
  FormDesign Size(int w, int h) const {
    FormDesign design = *this;
    design.width = w;
    design.height = h;
    return design;
  }
  FormDesign Back(COLORREF color) const {
    FormDesign design = *this;
    design.backColor = color;
    return design;
  }
  FormDesign NotInTaskbar() const {
    FormDesign design = *this;
    design.showInTaskbar = false;
    return design;
  }
  FormDesign Start(StartPosition position) const {
    FormDesign design = *this;
    design.startPosition = position;
    return design;
  }
};

class Form {
 public:
  Form(std::string name, FormDesign design);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  // The window; null while the form is not loaded.
  HWND Hwnd() const { return hwnd_; }

  bool Loaded() const { return hwnd_ != nullptr; }
  // Creates the (hidden) window, adds the form to the loaded forms and runs onLoad.
  // Does nothing when already loaded.
  void Load();
  // Runs onQueryUnload (which may cancel), then destroys the window and removes the form from
  // the loaded forms. Returns false when cancelled. WM_CLOSE from the system comes here too.
  bool Unload(UnloadMode mode = UnloadMode::Code);

  // Loads if needed and shows the window (minimized when its state is minimized); a shown
  // normal window is activated and brought to the foreground.
  void Show();
  void Hide();
  bool Visible() const;
  // Shows the form over `owner`, disables the owner and pumps events until this form is
  // hidden or unloaded (or the program is asked to quit); then enables and activates the
  // owner again. The form is centred over its owner on its first showing when its design
  // says CenterOwner.
  void ShowModal(Form& owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  WindowState GetWindowState() const;
  void SetWindowState(WindowState state);

  // Place and size on the screen in pixels (outer = client: no border).
  int Left() const;
  int Top() const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Move(int left, int top, int width, int height);
  void SetWidth(int width) { Move(Left(), Top(), width, height_); }
  void SetHeight(int height) { Move(Left(), Top(), width_, height); }
  int ScaleWidth() const { return width_; }
  int ScaleHeight() const { return height_; }

  COLORREF BackColor() const { return backColor_; }
  void SetBackColor(COLORREF color);
  const runtime::Font& Font() const { return font_; }
  void SetFont(const runtime::Font& font) { font_ = font; }
  // The DPI the form is shown at: its monitor's when its window is created, then as the
  // system reports changes (WM_DPICHANGED). Fonts of the form and its controls follow it.
  int Dpi() const { return dpi_; }
  // Takes another DPI (also from code, e.g. to draw for another window) and refreshes the
  // controls' fonts and text sizes.
  void SetDpi(int dpi);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;
  void SetIcon(HICON icon);

  // Composites the controls and paints the window now.
  void Refresh();
  // Marks the window for compositing at the next paint.
  void Invalidate();
  // Top of the Z-order; foreground window; keyboard focus.
  void BringToTop();
  void SetForeground();
  void SetFocus();

  // Controls in z-order, bottom first (the declaration order, changed by BringToFront).
  const std::vector<Control*>& Controls() const { return controls_; }

  // Screen readers (accessible.h). Adds a painted part, or replaces the one under `key`.
  void SetAccessiblePart(const std::string& key, AccessiblePart part);
  // Tells screen readers which control has the keyboard focus inside the form (null: the
  // form itself), e.g. the tile under the launcher's focus ring or the dialog's focused button.
  void AnnounceFocus(const Control* control);
  const Control* AccessibleFocus() const { return accessibleFocus_; }

  // What the form's accessible object reads: the children in reading order (ids 1..n).
  struct AccessibleChild {
    const Control* control = nullptr;  // or, when null, the painted part under `partKey`
    std::string partKey;
    AccessibleFacts facts;
  };
  std::vector<AccessibleChild> AccessibleChildren() const;
  // Runs the default action of child `id` from the event pump (not inside the caller's call,
  // which may come from another process); false when the child has none.
  bool PostDefaultAction(int id);
  // Child id of `control` (0 when it is not exposed).
  int AccessibleChildId(const Control* control) const;

  // Event handler slots. Exceptions thrown by a handler are caught by the runtime.
  std::function<void()> onLoad;
  // The form became the active window after it was hidden, or after another of our forms was.
  // It runs from the event pump, not inside the activation message, so it may pump events.
  std::function<void()> onActivate;
  // Size or window state changed, or the form was first displayed.
  std::function<void()> onResize;
  // Set `cancel` to keep the form loaded.
  std::function<void(bool& cancel, UnloadMode mode)> onQueryUnload;
  // Key preview: the form receives every key (virtual key code; shift 1, ctrl 2, alt 4).
  std::function<void(int keyCode, int shift)> onKeyDown;
  std::function<void(int keyCode, int shift)> onKeyUp;
  // The window moved to a monitor of another DPI: Dpi() is the new one already; `suggested`
  // is the place and size the system proposes. Without a handler the form takes it as is.
  std::function<void(const RECT& suggested)> onDpiChanged;

 private:
  friend class Control;
  friend struct FormWindowClass;
  void AddControl(Control* control);
  void RemoveControl(Control* control);
  void ControlMovedToFront(Control* control);
  void ControlToolTipChanged();
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc);
  Control* HitTest(POINT point) const;
  void RouteMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void UpdateToolTips();
  void AccessibleChanged(const Control* control, DWORD event);
  LRESULT AnswerGetObject(WPARAM wParam, LPARAM lParam);
  void RunPostedActions();
  void DropAccessibleObject();
  void PlaceOnFirstShow(HWND owner);
  void KeepAboveApplicationWindow();

  std::string name_;
  FormDesign design_;
  HWND hwnd_ = nullptr;
  HWND toolTips_ = nullptr;
  std::string caption_;
  std::string tag_;
  int width_, height_;
  COLORREF backColor_;
  runtime::Font font_;
  int dpi_;
  std::vector<Control*> controls_;
  Control* captured_ = nullptr;
  Control* pressed_ = nullptr;
  HWND modalOwner_ = nullptr;
  HICON icon_ = nullptr;
  WindowState state_ = WindowState::Normal;
  int toolIds_ = 0;
  std::map<std::string, AccessiblePart> accessibleParts_;
  const Control* accessibleFocus_ = nullptr;
  AccessibleObject* accessibleObject_ = nullptr;  // one reference held while loaded
  std::deque<std::function<void()>> postedActions_;
  // The form whose Activate ran last: activation coming back to it from another program or a
  // message box is not a new Activate.
  static Form* lastActivated_;
  bool shownOnce_ = false;
  bool activatedWhileShown_ = false;
  bool toolTipsDirty_ = true;
};

}  // namespace parv::runtime
