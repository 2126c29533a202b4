/*
 * Tests the window drag handlers on SurfaceForms placed at (100, 120) with a 300 x 200 size and
 * the synthetic skin. A left press in the top bar begins a drag, each DragWindow call then moves
 * the window by the pointer's travel from the press point, and EndWindowDrag ends it. A press
 * outside the drag zone, with the right button, or below the bar moves nothing. For the frmBundle
 * launcher with a caption, a press in the close zone unloads the form through its query-unload
 * handler, which the fixture counts.
 */
#include "skin/window_drag.h"
#include "skin_fixture.h"

namespace {

using namespace parv::test;
using parv::skin::BeginWindowDrag;
using parv::skin::DragWindow;
using parv::skin::EndWindowDrag;

// Synthetic skin: top bar 30 high, close button 20 x 14, right frame 10.
class WindowDrag : public SkinFixture {
 protected:
  // The form is loaded before the handler is set, and the counter is reset, so each case counts
  // only the unloads it triggers.
  void Prepare(SurfaceForm& form) {
    form.Move(100, 120, 300, 200);
    form.Load();
    queryUnloads = 0;
    form.onQueryUnload = [this](bool&, parv::runtime::UnloadMode) { ++queryUnloads; };
  }
  // Moves the pointer by (dx, dy) after a press at (x, y): the surface reports the pointer
  // relative to where the window was when the move happened.
  static void Drag(SurfaceForm& form, float x, float y, int dx, int dy) {
    // Passing the press point plus (dx, dy) mimics a pointer that moved by that much relative to
    // the window's position at the time.
    DragWindow(form, x + static_cast<float>(dx), y + static_cast<float>(dy));
  }
  int queryUnloads = 0;
};

TEST_F(WindowDrag, LeftPressInTheTitleBarDragsByThePointersTravel) {
  SurfaceForm form("frmConfirm", "Caption", 300, 200);
  Prepare(form);
  // The first move of (25, -7) takes the window from (100, 120) to (125, 113); the second, from a
  // rounded press point, adds (5, 5) to reach (130, 118).
  BeginWindowDrag(form, 1, 40.4f, 12.6f);
  Drag(form, 40.4f, 12.6f, 25, -7);
  EXPECT_EQ(form.Left(), 125);
  EXPECT_EQ(form.Top(), 113);
  Drag(form, 40.0f, 13.0f, 5, 5);  // the grabbed point is back under the pointer: offsets hold
  EXPECT_EQ(form.Left(), 130);
  EXPECT_EQ(form.Top(), 118);
  EndWindowDrag(form, 1);
  Drag(form, 40.0f, 13.0f, 50, 50);
  EXPECT_EQ(form.Left(), 130) << "no drag after the release";
}

// The top bar covers rows 0 to Th - 1, so a press at y = 30 is outside it; x = 300 - 20 - 10 - 7 =
// 263 is inside the close zone, which closes nothing on frmConfirm and must not start a drag
// either.
TEST_F(WindowDrag, PressesThatDoNotDrag) {
  const struct {
    const char* what;
    int button;
    float x, y;
  } cases[] = {{"right button on the title bar", 2, 40, 10},
               {"left press at y = Th, just below the top bar", 1, 40, kTh},
               {"left press in the close zone of the dialog", 1, 300 - kCw - kRw - 7, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SurfaceForm form("frmConfirm", "Caption", 300, 200);
    Prepare(form);
    BeginWindowDrag(form, c.button, c.x, c.y);
    Drag(form, c.x, c.y, 30, 30);
    EXPECT_EQ(form.Left(), 100);
    EXPECT_EQ(form.Top(), 120);
    EXPECT_TRUE(form.Loaded());
    EXPECT_EQ(queryUnloads, 0);
    EndWindowDrag(form, c.button);
  }
}

TEST_F(WindowDrag, CloseZoneUnloadsOnlyTheLauncherWindow) {
  SurfaceForm launcher("frmBundle", "Parvelle Bundle Launcher", 300, 200);
  Prepare(launcher);
  // The close zone starts after x = 262: a press there leaves the launcher loaded. The next press,
  // at x = 263 and y = 14 + 6 = 20, is inside the zone and unloads it after exactly one
  // query-unload.
  BeginWindowDrag(launcher, 1, 300 - kCw - kRw - 8, 3);  // on the zone's edge: outside
  EXPECT_TRUE(launcher.Loaded());
  BeginWindowDrag(launcher, 1, 300 - kCw - kRw - 7, kCh + 6);
  EXPECT_FALSE(launcher.Loaded());
  EXPECT_EQ(queryUnloads, 1);
}

// Without a caption, a press at (295, 3) drags, and the move of (-10, 4) takes the window to (90,
// 124).
TEST_F(WindowDrag, CloseZoneOfACaptionlessWindowIsPartOfTheDragZone) {
  SurfaceForm launcher("frmBundle", "", 300, 200);
  Prepare(launcher);
  BeginWindowDrag(launcher, 1, 295, 3);
  EXPECT_TRUE(launcher.Loaded());
  Drag(launcher, 295, 3, -10, 4);
  EXPECT_EQ(launcher.Left(), 90);
  EXPECT_EQ(launcher.Top(), 124);
  EndWindowDrag(launcher, 1);
}

TEST_F(WindowDrag, MovingAfterAPressOutsideTheDragZoneDoesNotMove) {
  SurfaceForm form("frmConfirm", "Caption", 300, 200);
  Prepare(form);
  // Row 100 is far below the 30-pixel top bar, so the later move leaves the window where it is.
  BeginWindowDrag(form, 1, 50, 100);
  Drag(form, 50, 100, 20, 20);
  EXPECT_EQ(form.Left(), 100);
  EndWindowDrag(form, 1);
}

}  // namespace
