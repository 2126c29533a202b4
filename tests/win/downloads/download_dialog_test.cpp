// The download service and its progress dialog in one process against the loopback nginx
// (dialog_fixture.h: /anonftp/ at about 100 kB/s). A watcher thread
// plays the user: it waits for the transfer to be under way, then presses keys or clicks
// the dialog's window, and answers the message boxes, recording their texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "config/file_system.h"
#include "config/vendor_settings.h"
#include "dialog_fixture.h"
#include "downloads/download_rules.h"
#include "downloads/download_wrapper.h"
#include "downloads/progress_dialog.h"
#include "downloads/progress_dialog_logic.h"
#include "runtime/form.h"
#include "runtime/timer.h"
#include "skin/frame_metrics.h"
#include "skin/skin_geometry.h"

namespace {

using namespace parv::downloads;
using namespace std::chrono_literals;
using parv::test::kAppTitle;

// Follows "cancelled" or "failed" in every box text and is compared verbatim, so it must match the
// shown message character for character.
const std::string kTail =
    ".  You can resume your download by selected the game from the Bundle Launcher's menu.";

// A missing file reads as an empty string rather than an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns -1 for a missing file, which the refused second download relies on; the two 32-bit
// halves combine into one 64-bit size.
std::int64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Polls every 20 ms and checks once more after the limit, so a condition that becomes true right
// at the deadline still counts.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return condition();
}

// Answers every message box titled with the application title (the resume question with
// `resumeAnswer`, everything else with OK) and records the texts.
class BoxAnswerer {
 public:
  // thread_ is the last member declared, so it is constructed after the others and Run can use
  // them at once.
  explicit BoxAnswerer(int resumeAnswer) : resumeAnswer_(resumeAnswer), thread_([this] { Run(); }) {}
  // The thread stops only at its next loop turn; joining keeps it from touching texts_ after the
  // answerer is gone.
  ~BoxAnswerer() {
    stop_ = true;
    thread_.join();
  }
  std::vector<std::string> Texts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return texts_;
  }

 private:
  void Run() {
    while (!stop_) {
      // Finds message boxes by the standard dialog class and the application title, so boxes with
      // other titles are left alone.
      const HWND box = FindWindowA("#32770", kAppTitle);
      if (box && IsWindowVisible(box)) {
        // The short pause lets the box finish building before its text is read.
        std::this_thread::sleep_for(100ms);
        char text[2048] = {};
        // 0xFFFF is the id of the text control in a standard message box.
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        const bool resume = std::string(text).find("resume your previous") != std::string::npos;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          texts_.push_back(text);
        }
        // Only a question about resuming a previous download gets resumeAnswer_; every other box
        // is dismissed with OK.
        const int button = resume ? resumeAnswer_ : IDOK;
        if (const HWND control = GetDlgItem(box, button)) SendMessageA(control, BM_CLICK, 0, 0);
        // Waits for the box to close so the next pass does not record it twice.
        WaitUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000ms);
      }
      std::this_thread::sleep_for(25ms);
    }
  }

  int resumeAnswer_;
  // Written by the test thread in the destructor and read by Run on its own thread.
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> texts_;
  std::thread thread_;
};

// What a timer on the user-interface thread sees of the dialog while the transfer runs.
struct Sample {
  std::string caption;
  int barWidth;
  // True when the bar's left edge matches the trough's and its top lies exactly one pixel below
  // the trough's top.
  bool barInTrough;
  bool modalOverOwner;  // owned by the launcher window, which is disabled meanwhile
};

// The sampler timer records the dialog's state on the user-interface thread, while the watcher
// thread plays the user from outside.
class DownloadDialogTest : public parv::test::DownloadDialogFixture {
 protected:
  void SetUp() override {
    DownloadDialogFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A single handle is taken here; the cancel test checks that the dialog stays loaded and is
    // only hidden.
    dialog_ = TheProgressDialog().Form().Hwnd();
    ASSERT_NE(dialog_, nullptr);
    // Each tick also updates the click points for Cancel and the close box, which the watcher
    // thread reads through atomics.
    sampler_.onTick = [this] { TakeSample(); };
  }

  void TearDown() override { sampler_.SetEnabled(false); }

  // With fresh set, an earlier file is removed so no partial file raises the resume question.
  std::string Local(const std::string& name, bool fresh = true) {
    const std::string path = parv::config::LauncherFolder() + "\\" + name;
    if (fresh) DeleteFileA(path.c_str());
    return path;
  }

  // Starts the watcher: once `local` holds `bytes`, it runs `act` (posting to the dialog).
  void ActWhenReceived(const std::string& local, std::int64_t bytes, std::function<void()> act) {
    // Reset before the new thread starts, so a true left from an earlier case cannot pass this
    // one.
    hiddenAtOnce_ = false;
    // local and bytes are copied into the thread, but the lambdas passed as act capture test
    // locals by reference, so JoinWatcher must run before those locals go out of scope.
    watcher_ = std::thread([=, this] {
      // Waits up to 60 s for the dialog to be shown and the file to hold bytes; if that never
      // happens, act never runs and the test's own expectations fail.
      if (WaitUntil([&] { return IsWindowVisible(dialog_) && FileSize(local) >= bytes; }, 60000ms)) act();
    });
  }

  void JoinWatcher() {
    if (watcher_.joinable()) watcher_.join();
  }

  // lParam 1 is a repeat count of one, and 0xC0000001 marks the release of a key that was down;
  // with down false only the release is sent.
  void Key(int vk, bool down = true) {
    if (down) PostMessageA(dialog_, WM_KEYDOWN, vk, 1);
    PostMessageA(dialog_, WM_KEYUP, vk, 0xC0000001);
  }

  // Coordinates are in the dialog's client area, as mouse button messages expect.
  void ClickAt(int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageA(dialog_, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(dialog_, WM_LBUTTONUP, 0, at);
  }
  void ClickCancel() { ClickAt(cancelX_, cancelY_); }
  // The close box painted in the title band.
  void ClickCloseBox() { ClickAt(closeX_, closeY_); }

  // After `act`, the dialog must be hidden at once (well before the transfer's end).
  void ExpectHiddenAtOnce() {
    // One second is far shorter than the rest of the transfer, so a dialog that hides only when
    // the transfer ends fails this.
    hiddenAtOnce_ = WaitUntil([this] { return !IsWindowVisible(dialog_); }, 1000ms);
  }

  void TakeSample() {
    auto& f = TheProgressDialog().Form();
    // Click points are computed before the visibility check, so they stay current even on ticks
    // that record no sample.
    const RECT cancel = f.butCancel.FormRect();
    cancelX_ = (cancel.left + cancel.right) / 2;
    cancelY_ = (cancel.top + cancel.bottom) / 2;
    // The horizontal centre of the close box, placed from the form's scale width and the skin's
    // button and frame widths.
    closeX_ = parv::skin::CloseButtonLeft(f.ScaleWidth(), parv::skin::CloseButtonWidth(),
                                          parv::skin::RightFrameWidth()) +
              parv::skin::CloseButtonWidth() / 2;
    closeY_ = parv::skin::kCloseButtonTop + parv::skin::CloseButtonHeight() / 2;
    // Samples are taken only while the dialog and its bar are on screen.
    if (!f.Visible() || !f.picProgress.Visible()) return;
    samples_.push_back({f.lblProgress.Caption(), f.picProgress.Width(),
                        f.picProgress.Left() == f.picProgressHole.Left() &&
                            f.picProgress.Top() == f.picProgressHole.Top() + 1,
                        GetWindow(f.Hwnd(), GW_OWNER) == owner_->Hwnd() && !IsWindowEnabled(owner_->Hwnd())});
  }

  HWND dialog_ = nullptr;
  clsDownloadWrapper service_{parv::config::kDefaultDownloadHost};
  std::thread watcher_;
  std::atomic<bool> hiddenAtOnce_{false};
  // Written on the user-interface thread by TakeSample and read by the watcher thread when it
  // clicks.
  std::atomic<int> cancelX_{0}, cancelY_{0}, closeX_{0}, closeY_{0};
  parv::runtime::Timer sampler_{50, true};
  std::vector<Sample> samples_;
};

TEST_F(DownloadDialogTest, ACompleteDownloadReturnsThePathAndLeavesTheDialogReady) {
  BoxAnswerer boxes(IDNO);
  const std::string local = Local("Install-Good.exe");
  EXPECT_EQ(service_.DownloadFile("Hearts", Url("Install-Good.exe"), local), local);
  EXPECT_EQ(ReadAll(local), ReadAll(ServedPath("Install-Good.exe")));
  // No box is expected: a fresh file raises no resume question, and a successful download shows
  // none.
  EXPECT_TRUE(boxes.Texts().empty());

  auto& f = TheProgressDialog().Form();
  EXPECT_EQ(f.m_strDownloadResult, "success");
  EXPECT_EQ(f.m_strAutopatchURL, "");
  EXPECT_EQ(f.m_strAutopatchLocal, "");
  EXPECT_TRUE(f.butOK.Enabled());
  EXPECT_TRUE(f.butCancel.Enabled());
  EXPECT_EQ(f.Tag(), "");
  EXPECT_FALSE(f.Visible());
  EXPECT_FALSE(f.lblProgress.Visible());
  EXPECT_FALSE(f.picProgress.Visible());
  EXPECT_EQ(f.lblConfirm.Caption(), "Download completed successfully.");
  EXPECT_TRUE(IsWindowEnabled(owner_->Hwnd())) << "the launcher is usable again";

  // The bar followed the percentage caption and lay inside the trough; some were partial.
  bool sawPartial = false;
  for (const Sample& s : samples_) {
    SCOPED_TRACE(s.caption);
    // ProgressBarWidth converts the percentage caption to pixels, so each sample checks the bar
    // against the caption from the same tick.
    EXPECT_EQ(s.barWidth, ProgressBarWidth(s.caption));
    EXPECT_TRUE(s.barInTrough);
    EXPECT_TRUE(s.modalOverOwner);
    // At least one sample must fall strictly between an empty and a full bar, proving the bar
    // moved during the transfer.
    sawPartial = sawPartial || (s.barWidth > 0 && s.barWidth < kFullBarWidth);
  }
  EXPECT_TRUE(sawPartial) << samples_.size() << " samples";
}

TEST_F(DownloadDialogTest, CancelHidesAtOnceReportsAndKeepsThePartialFile) {
  const std::string full = ReadAll(ServedPath("big.bin"));
  struct Case {
    const char* how;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"Escape", [this] { Key(VK_ESCAPE); }},
      {"C", [this] { Key('C'); }},
      {"N", [this] { Key('N'); }},
      {"Cancel button", [this] { ClickCancel(); }},
      // Every close of the dialog while it downloads is a Cancel.
      {"close box in the title band", [this] { ClickCloseBox(); }},
      {"close command", [this] { PostMessageA(dialog_, WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"close message", [this] { PostMessageA(dialog_, WM_CLOSE, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    BoxAnswerer boxes(IDNO);
    const std::string local = Local("big.bin");
    // 20000 bytes is early in the 1.2 MB transfer, leaving ample time for the cancel to act before
    // the end.
    ActWhenReceived(local, 20000, [&] {
      c.act();
      ExpectHiddenAtOnce();
    });
    // An empty result means no installer path was returned.
    EXPECT_EQ(service_.DownloadFile("Hearts", Url("big.bin"), local), "");
    JoinWatcher();
    EXPECT_TRUE(hiddenAtOnce_);
    EXPECT_EQ(TheProgressDialog().Form().m_strDownloadResult, "cancelled");
    EXPECT_TRUE(TheProgressDialog().Form().Loaded()) << "the dialog holds the skin: it is only hidden";
    // The box is recorded on the answerer's thread, so its text is waited for rather than read at
    // once.
    EXPECT_TRUE(WaitUntil([&] { return boxes.Texts().size() == 1; }, 5000ms));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Download of Hearts cancelled" + kTail});
    const std::string partial = ReadAll(local);
    EXPECT_GT(partial.size(), 0u);
    EXPECT_LT(partial.size(), full.size());
    // The kept bytes must be an exact prefix of the served file, so a later resume can continue
    // from them.
    EXPECT_EQ(partial, full.substr(0, partial.size()));
  }
}

// A reply without a length makes any file a complete one, except after a cancel: a partial
// file must never pass for a downloaded installer.
TEST_F(DownloadDialogTest, ACancelledTransferOfUnknownLengthIsNoSuccess) {
  BoxAnswerer boxes(IDNO);
  const std::string local = Local("big.bin");
  // The nolength folder sends no length, so only the cancel can mark this partial file as
  // incomplete.
  ActWhenReceived(local, 20000, [&] { Key(VK_ESCAPE); });
  EXPECT_EQ(service_.DownloadFile("Hearts", Url("big.bin", "nolength"), local), "");
  JoinWatcher();
  EXPECT_EQ(TheProgressDialog().Form().m_strDownloadResult, "cancelled");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Download of Hearts cancelled" + kTail});

  const std::string whole = Local("Install-Good.exe");
  // The same kind of reply, run to its end, is accepted, so the refusal above comes from the
  // cancel.
  EXPECT_EQ(service_.DownloadFile("Hearts", Url("Install-Good.exe", "nolength"), whole), whole);
  EXPECT_EQ(ReadAll(whole), ReadAll(ServedPath("Install-Good.exe")));
}

TEST_F(DownloadDialogTest, AResumedDownloadContinuesThePartialFileToTheSameBytes) {
  const std::string local = Local("big.bin");
  {
    BoxAnswerer boxes(IDNO);
    // Cancelling only after 300000 bytes leaves a large offset for the resume to continue from.
    ActWhenReceived(local, 300000, [&] { Key(VK_ESCAPE); });
    EXPECT_EQ(service_.DownloadFile("Hearts", Url("big.bin"), local), "");
    JoinWatcher();
  }
  const std::int64_t partial = FileSize(local);
  ASSERT_GE(partial, 300000);
  // Yes continues the partial file instead of starting over.
  BoxAnswerer boxes(IDYES);
  EXPECT_EQ(service_.DownloadFile("Hearts", Url("big.bin"), local), local);
  EXPECT_EQ(ReadAll(local), ReadAll(ServedPath("big.bin")));
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{
                "Would you like to resume your previous download?\r\n(Click \"No\" to start over)"});
  // nginx answered the continuation with a partial reply (a Range request).
  EXPECT_NE(ReadAll(NginxLog()).find("\"GET /anonftp/big.bin HTTP/1.0\" 206 "), std::string::npos);
}

TEST_F(DownloadDialogTest, AFailedDownloadSaysFailedEvenAfterACancelledOne) {
  {
    BoxAnswerer boxes(IDNO);
    const std::string local = Local("big.bin");
    // A single byte cancels as early as possible, so the dialog holds a cancelled result when the
    // failing download begins.
    ActWhenReceived(local, 1, [&] { Key('N'); });
    EXPECT_EQ(service_.DownloadFile("Hearts", Url("big.bin"), local), "");
    JoinWatcher();
  }
  BoxAnswerer boxes(IDNO);
  const std::string local = Local("Install-Missing.exe");
  // ServeFiles never places Install-Missing.exe, so the server reports it missing.
  EXPECT_EQ(service_.DownloadFile("Hearts", Url("Install-Missing.exe"), local), "");
  EXPECT_EQ(TheProgressDialog().Form().m_strDownloadResult, "failure");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Download of Hearts failed" + kTail +
                                                    "\r\n\r\nThe file is missing on the server."});
}

// The message keeps its first line and says, after an empty line, why the transfer ended.
TEST_F(DownloadDialogTest, AFailedDownloadSaysWhy) {
  // Paths on the fault server choose how it misbehaves, such as sign-in-page and huge-length
  // below.
  const std::string fault = "http://127.0.0.1:" + Env("PARV_FAULT_PORT") + "/";
  struct Case {
    const char* what;
    std::string url;
    std::int64_t partialBytes;  // a partial file to continue (the resume question is answered Yes)
    std::string reasonStart;
    std::string reasonEnd;
  };
  const Case cases[] = {
      {"missing on the server", Url("Install-Missing.exe"), 0, "The file is missing on the server.", ""},
      {"nothing listens", "http://127.0.0.1:1/Install-Hearts.exe", 0,
       "The server could not be reached. Check your connection to the Internet and try again.", ""},
      {"a sign-in page", fault + "sign-in-page", 1000,
       "A web page came back instead of the file: your network may need you to sign in first.", ""},
      {"more than the disk holds", fault + "huge-length", 0,
       "There is not enough free space on the disk: the download needs 7.99 PB, and only ", " are free."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxAnswerer boxes(IDYES);
    const std::string local = Local("reason.bin");
    // A partial file of 'p' bytes raises the resume question, which this answerer answers Yes.
    if (c.partialBytes > 0) std::ofstream(local, std::ios::binary) << std::string(c.partialBytes, 'p');
    EXPECT_EQ(service_.DownloadFile("Hearts", c.url, local), "");
    EXPECT_EQ(TheProgressDialog().Form().m_strDownloadResult, "failure");
    ASSERT_TRUE(WaitUntil([&] { return !boxes.Texts().empty(); }, 5000ms));
    const std::string text = boxes.Texts().back();
    const std::string first = "Download of Hearts failed" + kTail + "\r\n\r\n";
    ASSERT_EQ(text.substr(0, first.size()), first) << text;
    const std::string reason = text.substr(first.size());
    EXPECT_EQ(reason.substr(0, c.reasonStart.size()), c.reasonStart) << reason;
    // Compares the end of the reason; min keeps substr in range when the reason is shorter, and an
    // empty reasonEnd compares empty with empty.
    EXPECT_EQ(reason.substr(reason.size() - std::min(reason.size(), c.reasonEnd.size())), c.reasonEnd)
        << reason;
    if (c.partialBytes > 0) {
      EXPECT_EQ(FileSize(local), c.partialBytes) << "the partial file is kept as it was";
    }
  }
}

TEST_F(DownloadDialogTest, YesOrOHidesTheDialogWhileTheTransferGoesOn) {
  for (const int key : {'Y', 'O'}) {
    SCOPED_TRACE(static_cast<char>(key));
    BoxAnswerer boxes(IDNO);
    const std::string local = Local("Install-Good.exe");
    ActWhenReceived(local, 10000, [&] {
      Key(key);
      ExpectHiddenAtOnce();
    });
    // The transfer still finishes and returns the path after the dialog has been hidden.
    EXPECT_EQ(service_.DownloadFile("Hearts", Url("Install-Good.exe"), local), local);
    JoinWatcher();
    EXPECT_TRUE(hiddenAtOnce_);
    EXPECT_EQ(ReadAll(local), ReadAll(ServedPath("Install-Good.exe")));
    EXPECT_TRUE(boxes.Texts().empty());
  }
}

TEST_F(DownloadDialogTest, ASecondDownloadWhileTheFirstRunsHiddenIsRefused) {
  BoxAnswerer boxes(IDNO);
  const std::string local = Local("big.bin");
  const std::string other = Local("Install-Good.exe");
  ActWhenReceived(local, 10000, [&] { Key('Y'); });
  // The launcher is usable again once the dialog is hidden: a second offer accepted there
  // runs from the user-interface thread while the first transfer goes on.
  std::string secondResult = "not tried";
  parv::runtime::Timer second(50, true);
  second.onTick = [&] {
    // Tries at most once, and only after the dialog is hidden and the first file holds 20000
    // bytes.
    if (IsWindowVisible(dialog_) || FileSize(local) < 20000 || secondResult != "not tried") return;
    secondResult = "trying";  // the message box below pumps further ticks
    secondResult = service_.DownloadFile("Spades", Url("Install-Good.exe"), other);
  };
  EXPECT_EQ(service_.DownloadFile("Hearts", Url("big.bin"), local), local);
  JoinWatcher();
  // An empty result means the second download was refused while the first went on.
  EXPECT_EQ(secondResult, "");
  EXPECT_EQ(FileSize(other), -1) << "nothing was written for the second download";
  EXPECT_EQ(ReadAll(local), ReadAll(ServedPath("big.bin")));
  // The refused second download is the only box; the first finishes without one.
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Download of Spades failed" + kTail});
}

TEST_F(DownloadDialogTest, AKeyUpWithoutItsKeyDownAndEnterOrSpaceWhileOkIsDisabledDoNothing) {
  BoxAnswerer boxes(IDNO);
  const std::string local = Local("big.bin");
  std::atomic<bool> stillShown{false};
  ActWhenReceived(local, 10000, [&] {
    // A release whose press the dialog never saw since it became active (a key held when it
    // appeared) is ignored; so are Enter and space while OK is disabled.
    Key(VK_ESCAPE, false);
    Key(VK_RETURN);
    Key(VK_SPACE);
    // Gives the ignored keys half a second to be handled before checking that the dialog is still
    // shown.
    std::this_thread::sleep_for(500ms);
    stillShown = IsWindowVisible(dialog_) != FALSE;
    Key(VK_ESCAPE);
  });
  EXPECT_EQ(service_.DownloadFile("Hearts", Url("big.bin"), local), "");
  JoinWatcher();
  EXPECT_TRUE(stillShown);
  EXPECT_EQ(TheProgressDialog().Form().m_strDownloadResult, "cancelled");
}

TEST_F(DownloadDialogTest, ANameTakenFromTheUrlIsDecodedOrRefused) {
  BoxAnswerer boxes(IDNO);
  const std::string decoded = Local("My Game.exe");
  // With an empty local path the service takes the name from the URL and decodes %20 to a space.
  EXPECT_EQ(service_.DownloadFile("My Game", Url("My%20Game.exe"), ""), decoded);
  EXPECT_EQ(ReadAll(decoded), ReadAll(ServedPath("My Game.exe")));
  EXPECT_TRUE(boxes.Texts().empty());
  // The server logs a request after its reply went out, possibly after the download ended.
  EXPECT_TRUE(
      WaitUntil([&] { return ReadAll(NginxLog()).find("My%20Game.exe") != std::string::npos; }, 5000ms));

  // Encoded backslashes, a path with a parent step, an alternate data stream, a bare parent and an
  // empty name must each be refused before any request is made.
  for (const char* name : {"..%5C..%5Cevil.exe", "a\\..\\evil.exe", "x.exe:stream", "..", ""}) {
    SCOPED_TRACE(name);
    // The log is read before each try so that only the lines added by this try are examined.
    const std::string logBefore = ReadAll(NginxLog());
    EXPECT_EQ(service_.DownloadFile("Evil", Url(name), ""), "");
    EXPECT_TRUE(WaitUntil([&] { return !boxes.Texts().empty(); }, 5000ms));
    EXPECT_EQ(boxes.Texts().back(), "Download of Evil failed" + kTail);
    // Tests beside this one use the same server, but not its folder.
    const std::string added = ReadAll(NginxLog()).substr(logBefore.size());
    EXPECT_EQ(added.find("/anonftp/"), std::string::npos) << "no request was made: " << added;
  }
}

}  // namespace
