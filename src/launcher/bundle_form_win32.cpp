// The launcher window: its design, layout, painting, keys, mouse and window-state rules.
#include "launcher/bundle_form.h"

#include "config/data_files.h"
#include "launcher/bundle_choice.h"
#include "launcher/game_catalogue.h"
#include "launcher/launcher_layout.h"
#include "launcher/startup_rules.h"
#include "launcher/window_rules.h"
#include "runtime/dpi.h"
#include "skin/confirm_form.h"
#include "skin/frame_metrics.h"
#include "skin/skin_painter.h"
#include "skin/skin_resources.h"
#include "skin/window_drag.h"

namespace parv::launcher {

namespace {

// The window is designed in twips, 15 to a pixel at 96 DPI; the layout scales those pixels
// to the window's DPI.
constexpr int kDesignTwipsPerPixel = 15;
constexpr int DesignPixels(int twips) {
  return twips / kDesignTwipsPerPixel;
}
constexpr int kDesignWidth = DesignPixels(6360);
constexpr int kDesignHeight = DesignPixels(4425);
constexpr PixelRect kDesignTitle{DesignPixels(1800), DesignPixels(240), DesignPixels(255), DesignPixels(255)};

runtime::FormDesign LauncherDesign() {
  runtime::FormDesign design;
  design.caption = kLauncherCaption;
  design.width = kDesignWidth;
  design.height = kDesignHeight;
  design.backColor = RGB(0x00, 0x80, 0x00);
  design.startPosition = runtime::StartPosition::CenterScreen;
  return design;
}

constexpr COLORREF kSurfaceColor = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kTitleTransparentColor = RGB(0, 0, 0);

}  // namespace

frmBundle::frmBundle()
    : Form("frmBundle", LauncherDesign()),
      picBundle(*this, "picBundle", {0, 0, DesignPixels(6372), DesignPixels(4245), false}),
      picTitle(*this, "picTitle",
               {kDesignTitle.left, kDesignTitle.top, kDesignTitle.width, kDesignTitle.height, false},
               &picBundle),
      picTitleMask(*this, "picTitleMask", {0, 0, 0, 0, false}, &picBundle),
      shpFocusRing(*this, "shpFocusRing", &picBundle),
      picTray("picTray"),
      tmrReactivate(1000, false) {
  picBundle.SetBackColor(kSurfaceColor);
  picTitle.SetAutoSize(true);
  picTitleMask.SetAutoSize(true);
  for (int k = 0; k < kGameSlots; ++k) {
    imgGames[k] = std::make_unique<runtime::Image>(
        *this, "imgGames" + std::to_string(k),
        runtime::ControlDesign{0, 0, DesignPixels(1800), DesignPixels(1080), false, false}, &picBundle);
    imgGames[k]->onClick = [this, k] { GameClicked(k); };
  }
  shpFocusRing.BringToFront();

  onLoad = [this] { StartUp(); };
  onActivate = [this] { Activated(); };
  onKeyDown = [this](int keyCode, int shift) { KeyPressed(keyCode, shift); };
  onResize = [this] { Resized(); };
  onDpiChanged = [this](const RECT& suggested) { DpiChanged(suggested); };
  onQueryUnload = [this](bool&, runtime::UnloadMode mode) { CloseLauncher(mode); };
  picBundle.onMouseDown = [this](const runtime::MouseEvent& e) {
    skin::BeginWindowDrag(*this, e.button, e.x, e.y);
  };
  picBundle.onMouseMove = [this](const runtime::MouseEvent& e) { skin::DragWindow(*this, e.x, e.y); };
  picBundle.onMouseUp = [this](const runtime::MouseEvent& e) { skin::EndWindowDrag(*this, e.button); };
  tmrReactivate.onTick = [this] { WatchTick(); };
  // The shell reports the icon's mouse activity as WM_MOUSEMOVE with the event in lParam.
  // A hidden top-level window, picTray also hears the end of the session, which the forms
  // leave to the program: the closing sequence runs once the session really ends.
  picTray.SetHandler([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
      case WM_MOUSEMOVE:
        TrayCallback(static_cast<int>(lParam));
        return true;
      case WM_QUERYENDSESSION:
        result = TRUE;
        return true;
      case WM_ENDSESSION:
        if (wParam) Unload(runtime::UnloadMode::WindowsSession);
        return true;
      default:
        return false;
    }
  });
}

frmBundle& BundleForm() {
  static frmBundle form;
  return form;
}

void PrefetchLauncherPictures() {
  if (ClassifyCommandLine(CommandLineArguments(GetCommandLineA())).kind != StartKind::kNormal) return;
  std::vector<std::string> games;
  for (const std::string_view game : kScanGames) games.push_back(GamePictureName(game));
  skin::PrefetchPictureFiles(games, runtime::SystemDpi());
}

void frmBundle::LayoutLauncher() {
  picBundle.Move(0, 0, ScaleWidth(), ScaleHeight());
  // The skin's frame pieces and the pictures below are those drawn for this window's DPI.
  skin::UseSkinAt(Dpi());

  LayoutInputs in;
  in.scale = skin::DpiScale(Dpi());
  in.designWidth = kDesignWidth;
  in.designHeight = kDesignHeight;
  in.designTitle = kDesignTitle;
  const std::string code = ChooseTitleCode(
      m_strBundleLetters, [](const std::string& name) { return config::DataFileExists(name); });
  const std::string titleName = TitlePictureName(code);
  if (config::DataFileExists(titleName)) {
    titleLoaded_ = skin::LoadPictureFile(picTitle, titleName);
    skin::MakeMaskedPicture(picTitle, picTitleMask, kTitleTransparentColor);
    in.hasTitle = true;
    in.titleWidth = picTitle.Width();
    in.titleHeight = picTitle.Height();
    // The first frame metric read loads the skin pictures.
    in.frameLeft = skin::LeftFrameWidth();
    in.frameTop = skin::TopBarHeight();
  }

  HCURSOR hand = skin::ConfirmForm().MouseIcon();
  for (int k = 0; k < m_iBundleGameCount; ++k) {
    runtime::Image& slot = *imgGames[k];
    skin::LoadPictureFile(slot, GamePictureName(m_strBundleGames[k]));
    slot.SetEnabled(true);
    slot.SetVisible(true);
    slot.SetCursor(hand);
    slot.SetToolTip("Click here to play " + m_strBundleGames[k]);
    slot.SetAccessible(runtime::AccessibleRole::kPushButton, GameTitleName(m_strBundleGames[k]));
    in.slotWidths.push_back(slot.Width());
    in.slotHeights.push_back(slot.Height());
  }
  in.frameBottom = skin::BottomFrameHeight();

  const LauncherLayout layout = ComputeLauncherLayout(in);
  picTitle.Move(layout.title.left, layout.title.top, layout.title.width, layout.title.height);
  for (size_t k = 0; k < layout.slots.size(); ++k) {
    const PixelRect& place = layout.slots[k];
    imgGames[k]->Move(place.left, place.top, place.width, place.height);
  }
  Move(Left(), Top(), layout.width, layout.height);
  picBundle.Move(0, 0, layout.width, layout.height);
  SetUpGridFocus(layout.slots, layout.focusRing);
}

void frmBundle::Activated() {
  PaintLauncher();
  BringToTop();
  SetFocus();
}

void frmBundle::PaintLauncher() {
  skin::SkinForm(picBundle);
  // A title that did not load has nothing to draw.
  if (titleLoaded_)
    skin::DrawMaskedPicture(picBundle, picTitle, picTitleMask, picTitle.Left(), picTitle.Top());
  picBundle.Refresh();
}

// On a monitor of another DPI: the layout again at the new DPI, at the place the system
// suggests, painted anew.
void frmBundle::DpiChanged(const RECT& suggested) {
  LayoutLauncher();
  Move(suggested.left, suggested.top, Width(), Height());
  PaintLauncher();
}

void frmBundle::Resized() {
  const WindowState state{GetWindowState() == runtime::WindowState::Minimized, Visible(), m_flgSoloGame,
                          m_flgTessel};
  switch (DecideResize(state, m_strBundleLetters, Caption())) {
    case ResizeAction::kHide:
      Hide();
      break;
    case ResizeAction::kEndSolo:
      Hide();
      Unload();
      break;
    case ResizeAction::kAppendZkm:
      SetCaption(AppendToCaption(Caption(), "ZKM"));
      break;
    case ResizeAction::kNone:
      break;
  }
}

}  // namespace parv::launcher
