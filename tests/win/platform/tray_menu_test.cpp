/*
 * Checks the tray menu built from kItems in two ways. First as a plain menu handle, reading each
 * position's text, id and flags. Then as the user meets it, where a helper thread finds the popup
 * menu window and posts keys while ShowTrayMenu blocks on the main thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/tray_icon.h"

namespace {

using namespace parv::platform;

// The empty entries land as separators at positions 1 and 4, and the true flag makes the first
// line the default.
const std::vector<TrayMenuItem> kItems = {
    {"Show Parvelle Bundle Launcher", 1, true}, {}, {"Hearts", 100}, {"Five Hundred", 101}, {}, {"Exit", 2}};

std::string TextAt(HMENU menu, int position) {
  char text[128] = {};
  GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

UINT StateAt(HMENU menu, int position) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_ID;
  GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
  // State and type are ORed together so one call serves both the default check and the separator
  // check.
  return info.fState | info.fType;
}

TEST(CreateTrayMenu, TheLinesInOrderTheDefaultBoldAndTheSeparators) {
  const MenuHandle menu = CreateTrayMenu(kItems);
  ASSERT_TRUE(menu);
  ASSERT_EQ(GetMenuItemCount(menu.Get()), 6);
  EXPECT_EQ(TextAt(menu.Get(), 0), "Show Parvelle Bundle Launcher");
  EXPECT_EQ(TextAt(menu.Get(), 2), "Hearts");
  EXPECT_EQ(TextAt(menu.Get(), 3), "Five Hundred");
  EXPECT_EQ(TextAt(menu.Get(), 5), "Exit");
  EXPECT_EQ(GetMenuItemID(menu.Get(), 3), 101u);
  EXPECT_EQ(GetMenuItemID(menu.Get(), 5), 2u);
  // The default line is drawn bold; only it.
  EXPECT_EQ(GetMenuDefaultItem(menu.Get(), FALSE, 0), 1u);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ((StateAt(menu.Get(), k) & MFS_DEFAULT) != 0, k == 0);
    EXPECT_EQ((StateAt(menu.Get(), k) & MFT_SEPARATOR) != 0, k == 1 || k == 4);
  }
}

// The menu as the user meets it: shown over a hidden owner, answered with the keyboard (the
// keys are posted to the menu's window as soon as it appears).
class ShowTrayMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_ = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "tray menu owner", WS_POPUP, 0, 0, 0, 0, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner_, nullptr);
    SetCursorPos(200, 200);
  }
  void TearDown() override { DestroyWindow(owner_); }

  // Presses the keys on the menu once it shows (within 5 s); tells whether it showed.
  static void AnswerMenu(std::vector<WPARAM> keys, std::atomic<bool>* shown) {
    HWND menu = nullptr;
    // Polls at most 200 times at 25 ms, about 5 s, and passes over a menu window that exists but
    // is not yet visible.
    for (int tries = 0; tries < 200 && !menu; ++tries) {
      menu = FindWindowA("#32768", nullptr);
      if (menu && !IsWindowVisible(menu)) menu = nullptr;
      if (!menu) Sleep(25);
    }
    if (!menu) return;
    *shown = true;
    for (WPARAM key : keys) {
      PostMessageA(menu, WM_KEYDOWN, key, 0);
      Sleep(50);
    }
  }

  unsigned ShowAndAnswer(std::vector<WPARAM> keys) {
    std::atomic<bool> shown{false};
    // The thread starts before ShowTrayMenu, which returns only once the menu closes; the join
    // comes before reading shown, so the flag is final.
    std::thread answer(AnswerMenu, std::move(keys), &shown);
    const unsigned chosen = ShowTrayMenu(owner_, kItems);
    answer.join();
    EXPECT_TRUE(shown) << "the menu never showed";
    return chosen;
  }

  HWND owner_ = nullptr;
};

TEST_F(ShowTrayMenuTest, AChosenLineReturnsItsCommand) {
  // One Down selects the first line (1). Three Downs step Show, Hearts and Five Hundred, skipping
  // the separator (101). Up wraps to Exit (2).
  EXPECT_EQ(ShowAndAnswer({VK_DOWN, VK_RETURN}), 1u);
  EXPECT_EQ(ShowAndAnswer({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}), 101u);
  EXPECT_EQ(ShowAndAnswer({VK_UP, VK_RETURN}), 2u);
}

TEST_F(ShowTrayMenuTest, ClosedWithoutAChoiceReturnsNothing) {
  EXPECT_EQ(ShowAndAnswer({VK_ESCAPE}), 0u);
  // #32768 is the popup menu class; after Escape no visible one may remain.
  const HWND left = FindWindowA("#32768", nullptr);
  EXPECT_FALSE(left && IsWindowVisible(left)) << "the menu stayed open";
}

}  // namespace
