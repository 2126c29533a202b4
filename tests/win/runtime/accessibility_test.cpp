// A form's windowless controls as a screen reader in another process reads them.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <oleacc.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../skin/test_pictures.h"
#include "access_reader_run.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime_test_support.h"

namespace {

using namespace parv::runtime;
using parv::test::AccessReader;
using parv::test::FlatPicture;

// Both the form's caption and the title every reader call searches for; the rename and unload
// tests depend on a search by this title failing once the window no longer bears it.
constexpr char kTitle[] = "Readable form";

// The reader's command line: each part quoted.
std::string Args(std::initializer_list<std::string> parts) {
  // Each part is quoted so that a title with a space stays one argument for the reader, e.g.
  // {"tree", "Readable form"} becomes "tree" "Readable form" with the quotes in the line.
  std::string line;
  for (const std::string& part : parts) {
    if (!line.empty()) line += ' ';
    line += '"';
    line += part;
    line += '"';
  }
  return line;
}

// One item of each readable kind: a static text, a progress bar with its own value, two picture
// buttons (one disabled) and a hidden one. It also has two parts that are not controls, a title
// band and a close box, whose name, rectangle and action come from lambdas.
class ReadableForm : public Form {
 public:
  ReadableForm() : Form("frmReadable", FormDesign{kTitle}.At(150, 150).Size(300, 200)) {
    message.SetCaption("Hello there");
    // A role without a name: the tree test expects the caption to be read as the name.
    message.SetAccessible(AccessibleRole::kStaticText);
    bar.SetAccessible(AccessibleRole::kProgressBar, "Progress");
    // The value is read as the VALUE field, "45%" here, and is replaced later without touching the
    // name.
    bar.SetAccessibleValue("45%");
    // One 60×24 picture for every button, so each Image takes that size; the where test expects 60
    // 24.
    for (Image* button : {&play, &later, &hidden}) button->SetPicture(FlatPicture(60, 24, RGB(200, 160, 64)));
    play.SetAccessible(AccessibleRole::kPushButton, "Play");
    // The tooltip is what the tree test reads as the button's DESCRIPTION field.
    play.SetToolTip("Click here to play");
    play.onClick = [this] { ++playClicks; };
    later.SetAccessible(AccessibleRole::kPushButton, "Later");
    // Disabled: the reader lists it as "unavailable", and pressing it ends with exit code 1.
    later.SetEnabled(false);
    later.onClick = [this] { ++laterClicks; };
    hidden.SetAccessible(AccessibleRole::kPushButton, "Hidden");
    AccessiblePart title;
    title.role = AccessibleRole::kTitleBar;
    // The name is asked for on each read, so a later SetCaption("Renamed") shows up in the title
    // band's line.
    title.name = [this] { return Caption(); };
    title.rect = [] { return RECT{0, 0, 300, 30}; };
    SetAccessiblePart("title", std::move(title));
    AccessiblePart close;
    close.role = AccessibleRole::kPushButton;
    close.name = [] { return std::string("Close"); };
    close.rect = [] { return RECT{270, 5, 290, 25}; };
    // The close box's action only counts, so the test sees that it ran and the form stays open.
    close.defaultAction = [this] { ++closeClicks; };
    SetAccessiblePart("close", std::move(close));
  }
  // The surface fills the client area and is the parent passed to every other control.
  PictureBox surface{*this, "picSurface", ControlDesign().Size(300, 200)};
  Label message{*this, "lblMessage", ControlDesign().At(10, 40).Size(280, 14), &surface};
  PictureBox bar{*this, "picBar", ControlDesign().At(10, 70).Size(100, 10), &surface};
  // Declared before the buttons but further down: the reading order follows the place.
  Image later{*this, "butLater", ControlDesign().At(150, 100), &surface};
  // At (20, 100) on a form placed at (150, 150), the where test expects 150 + 20 = 170 and 150 +
  // 100 = 250.
  Image play{*this, "butPlay", ControlDesign().At(20, 100), &surface};
  Image hidden{*this, "butHidden", ControlDesign().At(20, 150).Hidden(), &surface};
  int playClicks = 0;
  int laterClicks = 0;
  int closeClicks = 0;
};

std::string Tree() {
  // The form must already be shown, because the reader waits for a visible window with this title.
  // Finish pumps this process's events, so the form can answer the reader's calls. The output goes
  // into the failure message so that a failed exit shows how far the reader got.
  AccessReader reader(Args({"tree", kTitle}));
  EXPECT_TRUE(reader.Started());
  EXPECT_EQ(reader.Finish(), 0) << reader.Output();
  return reader.Output();
}

TEST(Accessibility, AnotherProcessReadsTheChildrenInReadingOrder) {
  ReadableForm form;
  form.Show();
  const std::string tree = Tree();
  // The client object, then the title band, the close box, the text, the bar and the two shown
  // buttons; the hidden button is not there. Role words are the system's (Wine's here:
  // Windows says "text" for static text).
  const std::string expected =
      "1|title bar|Readable form||||\n"
      "2|push button|Close|||focusable|Press\n"
      "3|static text|Hello there|||read-only|\n"
      "4|progress bar|Progress||45%|read-only|\n"
      "5|push button|Play|Click here to play||focusable|Press\n"
      "6|push button|Later|||unavailable|Press\n";
  // rfind at position 0 tests for a prefix; only the start of the client object's line is pinned,
  // and everything after its line break is compared whole.
  ASSERT_EQ(tree.rfind("0|client|Readable form|||", 0), 0u) << tree;
  EXPECT_EQ(tree.substr(tree.find('\n') + 1), expected);
}

TEST(Accessibility, NamesAndValuesFollowTheControls) {
  ReadableForm form;
  form.Show();
  form.message.SetCaption("Download completed successfully.");
  form.bar.SetAccessibleValue("100%");
  form.play.SetVisible(false);
  form.SetCaption("Renamed");
  // One second instead of the default ten: the reader gives up with 1 once no visible window bears
  // the old title.
  AccessReader oldTitle(Args({"tree", kTitle, "1"}));
  EXPECT_EQ(oldTitle.Finish(), 1) << "no window has the old title any more";
  AccessReader reader(Args({"tree", "Renamed"}));
  ASSERT_EQ(reader.Finish(), 0);
  const std::string text = reader.Output();
  EXPECT_NE(text.find("|static text|Download completed successfully.|"), std::string::npos) << text;
  EXPECT_NE(text.find("|progress bar|Progress||100%|"), std::string::npos) << text;
  EXPECT_EQ(text.find("|Play|"), std::string::npos) << text;
  EXPECT_NE(text.find("1|title bar|Renamed|"), std::string::npos) << text;
}

TEST(Accessibility, DefaultActionClicksAnEnabledButtonOnly) {
  ReadableForm form;
  form.Show();
  AccessReader play(Args({"press", kTitle, "Play"}));
  EXPECT_EQ(play.Finish(), 0) << play.Output();
  // Polls while pumping until the reader's action has reached the form's onClick.
  EXPECT_TRUE(parv::test::PumpUntil([&] { return form.playClicks == 1; }));
  AccessReader where(Args({"where", kTitle, "Play"}));
  EXPECT_EQ(where.Finish(), 0);
  EXPECT_EQ(where.Output(), "170 250 60 24\n") << "the form at (150, 150), the button at (20, 100)";
  AccessReader later(Args({"press", kTitle, "Later"}));
  // Press returns 1 both when no child has the name and when accDoDefaultAction fails; here the
  // child exists but has no action.
  EXPECT_EQ(later.Finish(), 1) << "a disabled button has no action to run";
  AccessReader close(Args({"press", kTitle, "Close"}));
  EXPECT_EQ(close.Finish(), 0) << close.Output();
  EXPECT_TRUE(parv::test::PumpUntil([&] { return form.closeClicks == 1; }));
  // A last pump, so a click that was sent twice or sent to the wrong button would have arrived
  // before the counts are checked.
  parv::runtime::PumpEvents(100);
  EXPECT_EQ(form.laterClicks, 0);
  EXPECT_EQ(form.playClicks, 1);
}

// Focus events as a screen reader's hook receives them. Wine 8 delivers WinEvents only to
// hooks in the same process (measured: an out-of-context hook in another process gets none), so
// the hook is ours here; the object and name come from the event as a reader takes them.
std::vector<std::string> focusEvents;

// Turns the event's window, object id and child id into an object and child the way a reader does,
// then records "CHILDID NAME". The name stays "?" when the object can't be had or get_accName
// returns anything but S_OK.
void CALLBACK OnFocus(HWINEVENTHOOK, DWORD, HWND window, LONG objectId, LONG childId, DWORD, DWORD) {
  IAccessible* object = nullptr;
  VARIANT child;
  VariantInit(&child);
  std::string name = "?";
  if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(objectId), static_cast<DWORD>(childId),
                                          &object, &child))) {
    BSTR text = nullptr;
    if (object->get_accName(child, &text) == S_OK && text) {
      char buffer[256] = {};
      WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
      name = buffer;
      SysFreeString(text);
    }
    object->Release();
  }
  focusEvents.push_back(std::to_string(childId) + " " + name);
}

TEST(Accessibility, FocusChangesAreAnnouncedWithTheChild) {
  ReadableForm form;
  form.Show();
  focusEvents.clear();
  // Out-of-context, so the callback runs while this thread pumps messages, which the PumpUntil
  // calls below do; limited to this process's events.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocus,
                                       GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_TRUE(hook);
  // Waits until the newest recorded event matches, so earlier or repeated focus events in between
  // do not fail the test.
  const auto announced = [](const std::string& event) {
    return parv::test::PumpUntil([&] { return !focusEvents.empty() && focusEvents.back() == event; });
  };
  form.AnnounceFocus(&form.play);
  EXPECT_TRUE(announced("5 Play"));
  form.AnnounceFocus(&form.later);
  EXPECT_TRUE(announced("6 Later"));
  // With no control given, the form itself is announced as child 0.
  form.AnnounceFocus(nullptr);
  EXPECT_TRUE(announced("0 Readable form")) << "the form itself";
  UnhookWinEvent(hook);
  EXPECT_EQ(form.AccessibleChildId(&form.hidden), 0) << "a hidden control is not exposed";
}

TEST(Accessibility, AnotherProcessReadsWhichChildHasTheFocus) {
  ReadableForm form;
  form.Show();
  // The form must be in the foreground and hold the keyboard focus before the child's state can
  // read "focused".
  form.SetForeground();
  form.SetFocus();
  form.AnnounceFocus(&form.play);
  const std::string tree = Tree();
  EXPECT_NE(tree.find("5|push button|Play|Click here to play||focused,focusable|Press\n"), std::string::npos)
      << tree;
  EXPECT_EQ(tree.find("0|client|Readable form|||focused"), std::string::npos)
      << "the child has it, not the form";
}

TEST(Accessibility, AnUnloadedFormsObjectAnswersNoMore) {
  ReadableForm form;
  form.Show();
  ASSERT_NE(Tree().find("|Play|"), std::string::npos);
  form.Unload();
  // One second: the unloaded form's window is gone, so the reader should find nothing and exit 1.
  AccessReader reader(Args({"tree", kTitle, "1"}));
  EXPECT_EQ(reader.Finish(), 1) << reader.Output();
  // Showing after Unload makes a new window, which must expose the same children again.
  form.Show();
  EXPECT_NE(Tree().find("5|push button|Play|"), std::string::npos) << "a new window answers again";
}

}  // namespace
