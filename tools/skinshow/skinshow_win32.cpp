// skinshow FORM-NAME [CAPTION [WIDTH HEIGHT]]
// Shows a borderless form with that name and caption, painted with the skin and dragged by
// its title bar like the launcher's windows. Closing it (the close zone of a form named
// frmBundle, Escape, or the system) ends the program.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "launcher/window_rules.h"
#include "runtime/application.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "skin/frame_metrics.h"
#include "skin/skin_painter.h"
#include "skin/window_drag.h"

namespace {

using namespace parv;

class SkinnedForm : public runtime::Form {
 public:
  SkinnedForm(const std::string& name, const std::string& caption, int width, int height)
      : Form(name,
             runtime::FormDesign{caption}.Size(width, height).Start(runtime::StartPosition::CenterScreen)) {
    onActivate = [this] { skin::SkinForm(surface); };
    onKeyDown = [this](int key, int) {
      if (key == VK_ESCAPE) Unload();
    };
    onQueryUnload = [](bool&, runtime::UnloadMode) { runtime::EndProgram(0); };
    surface.onMouseDown = [this](const runtime::MouseEvent& e) {
      skin::BeginWindowDrag(*this, e.button, e.x, e.y);
    };
    surface.onMouseMove = [this](const runtime::MouseEvent& e) { skin::DragWindow(*this, e.x, e.y); };
    surface.onMouseUp = [this](const runtime::MouseEvent& e) { skin::EndWindowDrag(*this, e.button); };
    message.SetFont({"Arial", 8.25f, true});
    message.SetForeColor(RGB(0xFF, 0xFF, 0xFF));
    message.SetWordWrap(true);
    message.SetAutoSize(true);
    // Loaded first, this form is the main form; its Load then loads the skin's holder.
    onLoad = [this] {
      const int left = skin::LeftFrameWidth();
      message.Move(left + 1, 45, Width() - left - skin::RightFrameWidth() + 4, 0);
      message.SetCaption("Drag me by the title bar.\r\nThe close box closes only the launcher window.");
    };
  }
  runtime::PictureBox surface{*this, "picSurface", runtime::ControlDesign().Size(1, 1)};
  runtime::Label message{*this, "lblMessage", runtime::ControlDesign(), &surface};
};

int Number(const char* text, int fallback) {
  const int value = text ? std::atoi(text) : 0;
  return value > 0 && value < 4000 ? value : fallback;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  runtime::InitApplication("Parvelle Skin Show");
  const std::string name = __argc > 1 ? __argv[1] : "frmBundle";
  const std::string caption = __argc > 2 ? __argv[2] : launcher::kLauncherCaption;
  SkinnedForm form(name, caption, Number(__argc > 3 ? __argv[3] : nullptr, 420),
                   Number(__argc > 4 ? __argv[4] : nullptr, 260));
  form.Show();
  return runtime::RunMessageLoop();
}
