/*
 * Tests of forms: modal showing, the list of loaded forms with QueryUnload's cancel and mode, key
 * preview, Activate events, window state, and pixel geometry with centring. Each test builds its
 * own PlainForm objects, shows or loads them, then pumps messages with PumpUntil, a Timer or
 * PumpEvents until the state it checks is reached. Every modal test ends the showing itself, by
 * hiding or unloading the dialog from its Activate handler or from a timer that handler starts, so
 * that ShowModal can return and the test can go on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/application.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime/timer.h"
#include "runtime_test_support.h"

namespace {

using namespace parv::runtime;
using parv::test::PumpUntil;

// One picture box fills the form. Each test gives its instances their own names, so several can be
// loaded at once.
class PlainForm : public Form {
 public:
  explicit PlainForm(const std::string& name, const std::string& caption = "Plain")
      : Form(name, FormDesign{caption}.At(200, 150).Size(240, 160)) {}
  PictureBox surface{*this, "picSurface", ControlDesign().Size(240, 160)};
};

TEST(ModalShowing, DisablesTheOwnerUntilTheDialogHidesItself) {
  PlainForm owner("frmOwner");
  PlainForm dialog("frmDialog");
  owner.Show();
  bool ownerEnabledDuringModal = true;
  int activations = 0;
  // The timer starts only from Activate, so the dialog hides one interval after it comes up. The
  // tick turns the timer off first, so it cannot hide the dialog a second time.
  Timer hideLater(100);
  hideLater.onTick = [&] {
    hideLater.SetEnabled(false);
    dialog.Hide();
  };
  dialog.onActivate = [&] {
    ++activations;
    // This must be read inside Activate: by the time ShowModal returns, the owner is enabled
    // again.
    ownerEnabledDuringModal = IsWindowEnabled(owner.Hwnd()) != FALSE;
    hideLater.SetEnabled(true);
  };
  dialog.ShowModal(owner);
  EXPECT_EQ(activations, 1);
  EXPECT_FALSE(ownerEnabledDuringModal);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_TRUE(IsWindowEnabled(owner.Hwnd()));
  // ShowModal also makes the owner form the owner of the dialog's window.
  EXPECT_EQ(GetWindow(dialog.Hwnd(), GW_OWNER), owner.Hwnd());
}

// The dialog's download runs inside its Activate handler and pumps events there; hiding
// from inside that handler ends the modal showing once the handler returns.
TEST(ModalShowing, ActivateHandlerMayPumpEventsAndHideTheDialog) {
  PlainForm owner("frmOwner");
  PlainForm dialog("frmDialog");
  owner.Show();
  std::vector<std::string> order;
  // The ticks reach the handler only through the events it pumps while inside Activate.
  Timer tick(30, true);
  int ticks = 0;
  tick.onTick = [&] { ++ticks; };
  dialog.onActivate = [&] {
    order.push_back("activate");
    PumpUntil([&] { return ticks >= 3; });
    dialog.Hide();
    order.push_back("hidden");
  };
  dialog.ShowModal(owner);
  order.push_back("returned");
  // Hiding inside the handler does not make ShowModal return early: "returned" comes only after
  // the handler has finished.
  EXPECT_EQ(order, (std::vector<std::string>{"activate", "hidden", "returned"}));
  EXPECT_GE(ticks, 3);
}

TEST(ModalShowing, UnloadingTheDialogEndsItToo) {
  PlainForm owner("frmOwner");
  PlainForm dialog("frmDialog");
  owner.Show();
  // Unloading from Activate ends the modal showing as hiding does, and the owner is enabled again
  // afterwards.
  dialog.onActivate = [&] { dialog.Unload(); };
  dialog.ShowModal(owner);
  EXPECT_FALSE(dialog.Loaded());
  EXPECT_TRUE(IsWindowEnabled(owner.Hwnd()));
}

TEST(LoadedForms, ListsFormsInLoadOrderAndForgetsUnloadedOnes) {
  PlainForm first("frmFirst");
  PlainForm second("frmSecond");
  PlainForm third("frmThird");
  int loads = 0;
  second.onLoad = [&] { ++loads; };
  EXPECT_FALSE(IsFormLoaded(first));
  first.Load();
  third.Load();
  // The list follows load order, not declaration order, so second comes last.
  second.Show();  // showing loads
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(LoadedForms(), (std::vector<Form*>{&first, &third, &second}));
  EXPECT_TRUE(third.Unload());
  EXPECT_FALSE(IsFormLoaded(third));
  // Unloading destroys the window, and a later Load makes a new one.
  EXPECT_EQ(third.Hwnd(), nullptr);
  EXPECT_EQ(LoadedForms(), (std::vector<Form*>{&first, &second}));
  third.Load();  // a form can be loaded again
  EXPECT_TRUE(IsFormLoaded(third));
}

TEST(LoadedForms, QueryUnloadMayCancelAndSeesWhyItIsAsked) {
  PlainForm form("frmForm");
  form.Show();
  std::vector<UnloadMode> modes;
  bool refuse = true;
  form.onQueryUnload = [&](bool& cancel, UnloadMode mode) {
    modes.push_back(mode);
    cancel = refuse;
  };
  // An Unload from code reports UnloadMode::Code. A cancel makes Unload return false and leaves
  // the form loaded.
  EXPECT_FALSE(form.Unload());
  EXPECT_TRUE(IsFormLoaded(form));
  SendMessageA(form.Hwnd(), WM_CLOSE, 0, 0);  // the system's close
  EXPECT_TRUE(IsFormLoaded(form));
  refuse = false;
  SendMessageA(form.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsFormLoaded(form));
  EXPECT_EQ(modes,
            (std::vector<UnloadMode>{UnloadMode::Code, UnloadMode::ControlMenu, UnloadMode::ControlMenu}));
}

TEST(KeyPreview, TheFormGetsEveryKeyEvenOverItsControls) {
  PlainForm form("frmKeys");
  // The label covers the whole client area, so no key can reach the form except past a control.
  Label label(form, "lblOver", ControlDesign().At(0, 0).Size(240, 160), &form.surface);
  std::vector<std::pair<int, int>> downs, ups;
  form.onKeyDown = [&](int key, int shift) { downs.emplace_back(key, shift); };
  form.onKeyUp = [&](int key, int shift) { ups.emplace_back(key, shift); };
  form.Show();
  // SendInput delivers keys to the foreground window, so the test waits until the form is
  // foreground before sending any.
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == form.Hwnd(); }, 3000));
  INPUT inputs[4] = {};
  for (INPUT& input : inputs) input.type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = 'H';
  inputs[1].ki.wVk = 'H';
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  inputs[2].ki.wVk = VK_ESCAPE;
  inputs[3].ki.wVk = VK_ESCAPE;
  inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(4, inputs, sizeof(INPUT)), 4u);
  EXPECT_TRUE(PumpUntil([&] { return ups.size() >= 2; }, 3000));
  // Shift is 0 because no modifier keys were sent.
  EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{'H', 0}, {VK_ESCAPE, 0}}));
  EXPECT_EQ(ups, (std::vector<std::pair<int, int>>{{'H', 0}, {VK_ESCAPE, 0}}));
}

TEST(Activation, FiresWhenShownAndWhenAnotherOfOurFormsGivesWayNotTwiceInARow) {
  PlainForm a("frmA");
  PlainForm b("frmB");
  int activationsA = 0;
  a.onActivate = [&] { ++activationsA; };
  a.Show();
  ASSERT_TRUE(PumpUntil([&] { return activationsA == 1; }));
  b.Show();
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == b.Hwnd(); }));
  b.Hide();
  // Hiding b alone is not enough: a's second Activate comes when a is made active again.
  SetActiveWindow(a.Hwnd());
  EXPECT_TRUE(PumpUntil([&] { return activationsA == 2; }));
  a.Hide();
  a.Show();
  EXPECT_TRUE(PumpUntil([&] { return activationsA == 3; }));
  // Pumping after the third activation and finding still 3 shows that one showing fires Activate
  // only once.
  parv::runtime::PumpEvents(100);
  EXPECT_EQ(activationsA, 3);
}

TEST(WindowState, MinimizingFiresResizeAndAHiddenFormKeepsItsState) {
  PlainForm form("frmState");
  std::vector<WindowState> seen;
  form.onResize = [&] { seen.push_back(form.GetWindowState()); };
  form.Show();
  ASSERT_FALSE(seen.empty()) << "Resize when first displayed";
  EXPECT_EQ(seen.back(), WindowState::Normal);
  form.SetWindowState(WindowState::Minimized);
  // Resize fires inside SetWindowState, since this is checked without pumping.
  EXPECT_EQ(seen.back(), WindowState::Minimized);
  EXPECT_TRUE(IsIconic(form.Hwnd()));
  form.Hide();
  EXPECT_EQ(form.GetWindowState(), WindowState::Minimized);
  // While the form is hidden, the state is only stored: the form stays hidden, and the next Show
  // applies the state.
  form.SetWindowState(WindowState::Normal);  // hidden: taken when shown
  EXPECT_FALSE(form.Visible());
  form.Show();
  EXPECT_TRUE(form.Visible());
  EXPECT_FALSE(IsIconic(form.Hwnd()));
  EXPECT_EQ(form.GetWindowState(), WindowState::Normal);
  EXPECT_EQ(form.Width(), 240);
}

TEST(Geometry, FormsMoveInPixelsAndCentreWhenAsked) {
  PlainForm form("frmGeometry");
  form.Show();
  form.Move(33, 44, 300, 111);
  RECT rect;
  GetWindowRect(form.Hwnd(), &rect);
  EXPECT_EQ(rect.left, 33);
  EXPECT_EQ(rect.top, 44);
  EXPECT_EQ(rect.right - rect.left, 300);
  EXPECT_EQ(rect.bottom - rect.top, 111);
  GetClientRect(form.Hwnd(), &rect);
  // Form sizes are in pixels, and ScaleHeight gives the same 111 as the window height.
  EXPECT_EQ(rect.right, 300) << "borderless: the client area is the window";
  EXPECT_EQ(form.ScaleHeight(), 111);

  Form centred("frmCentred", FormDesign{"C"}.Size(200, 100).Start(StartPosition::CenterScreen));
  centred.Show();
  // On a 1024-pixel-wide screen, for example, the left edge is (1024 - 200) / 2 = 412.
  EXPECT_EQ(centred.Left(), (GetSystemMetrics(SM_CXSCREEN) - 200) / 2);
  EXPECT_EQ(centred.Top(), (GetSystemMetrics(SM_CYSCREEN) - 100) / 2);
  Form owned("frmOwned", FormDesign{"O"}.Size(100, 50).Start(StartPosition::CenterOwner));
  owned.onActivate = [&] { owned.Hide(); };
  // The owner is at 33,44 and is 300x111, so centring gives 33 + (300 - 100) / 2 = 133 and 44 +
  // (111 - 50) / 2 = 44 + 30 (the integer division drops the half).
  owned.ShowModal(form);
  EXPECT_EQ(owned.Left(), 33 + 100);
  EXPECT_EQ(owned.Top(), 44 + 30);
}

}  // namespace
