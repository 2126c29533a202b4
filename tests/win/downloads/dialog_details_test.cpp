// The details under the progress dialog's bar during real transfers from the loopback servers
// (nginx's /anonftp/ at about 100 kB/s, its /nolength/ twin, and the fault server's reply that
// never comes; dialog_fixture.h). Every caption the details take is recorded from the dialog's
// own thread; once a test has seen what it needs, Escape cancels the transfer.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "config/file_system.h"
#include "config/vendor_settings.h"
#include "dialog_fixture.h"
#include "downloads/download_wrapper.h"
#include "downloads/progress_dialog.h"

namespace {

using namespace parv::downloads;
using parv::test::kAppTitle;

struct Seen {
  std::string details;
  std::string percentage;
};

class DialogDetailsTest : public parv::test::DownloadDialogFixture {
 protected:
  void SetUp() override {
    DownloadDialogFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    auto& f = TheProgressDialog().Form();
    f.lblDetails.onChange = [this, &f] {
      if (f.lblDetails.Caption().empty()) return;  // cleared for the next download
      seen_.push_back({f.lblDetails.Caption(), f.lblProgress.Caption()});
      if (!cancelled_ && enough_ && enough_(seen_)) {
        cancelled_ = true;
        PostMessageA(f.Hwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageA(f.Hwnd(), WM_KEYUP, VK_ESCAPE, 0xC0000001);
      }
    };
    // The failure message after the cancel: answered at once from the dialog's thread.
    answerer_ = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
      if (HWND box = FindWindowA("#32770", kAppTitle)) PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
  }

  void TearDown() override {
    KillTimer(nullptr, answerer_);
    TheProgressDialog().Form().lblDetails.onChange = nullptr;
  }

  // Downloads `url`, cancelling once `enough` holds for what was seen (or never).
  void Download(const std::string& url, std::function<bool(const std::vector<Seen>&)> enough) {
    enough_ = std::move(enough);
    const std::string local = parv::config::LauncherFolder() + "\\details.bin";
    DeleteFileA(local.c_str());
    clsDownloadWrapper service(parv::config::kDefaultDownloadHost);
    service.DownloadFile("Hearts", url, local);
  }

  static bool Matches(const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
  }

  std::vector<Seen> seen_;
  std::function<bool(const std::vector<Seen>&)> enough_;
  bool cancelled_ = false;
  UINT_PTR answerer_ = 0;
};

constexpr char kAmountOfKnownSize[] = R"(\d+(\.\d)? KB of 1\.1 MB)";

TEST_F(DialogDetailsTest, AThrottledDownloadShowsWhatItDoesThenAmountSpeedAndTimeLeft) {
  int withTimeLeft = 0;
  Download(Url("big.bin"), [&](const std::vector<Seen>& seen) {
    withTimeLeft += seen.back().details.find(" left") != std::string::npos;
    return withTimeLeft >= 4;
  });
  ASSERT_GE(seen_.size(), 3u);
  const std::string port = Env("PARV_HTTP_PORT");
  EXPECT_EQ(seen_[0].details, "Connecting to 127.0.0.1:" + port + "...\r\n");
  size_t firstAmount = 0;
  while (firstAmount < seen_.size() && seen_[firstAmount].details.find(" KB of ") == std::string::npos)
    ++firstAmount;
  ASSERT_LT(firstAmount, seen_.size());
  EXPECT_EQ(seen_[firstAmount - 1].details, "Waiting for the server...\r\n");
  for (size_t i = firstAmount; i < seen_.size(); ++i) {
    const Seen& s = seen_[i];
    SCOPED_TRACE(s.details);
    // The speed is about the server's 100 KB/s; averaged, it never jumps far from it.
    const std::string line =
        std::string(kAmountOfKnownSize) + R"(\r\n(|([5-9]\d|1[0-4]\d)(\.\d)? KB/s(, about \d+ s left)?))";
    EXPECT_TRUE(Matches(s.details, line.c_str()));
    EXPECT_TRUE(Matches(s.percentage, R"(\d{1,3}%)")) << "the percentage caption is as before";
  }
  EXPECT_GE(withTimeLeft, 4);
}

TEST_F(DialogDetailsTest, AnUnknownSizeShowsTheAmountAndSpeedWithoutTimeLeft) {
  Download(Url("big.bin", "nolength"), [](const std::vector<Seen>& seen) {
    return seen.back().details.find(" KB/s") != std::string::npos;
  });
  ASSERT_FALSE(seen_.empty());
  EXPECT_TRUE(Matches(seen_.back().details, R"(\d+(\.\d)? KB of unknown size\r\n\d+(\.\d)? KB/s)"))
      << seen_.back().details;
}

TEST_F(DialogDetailsTest, AServerThatNeverAnswersShowsAStallAfterTenSeconds) {
  const DWORD start = GetTickCount();
  Download("http://127.0.0.1:" + Env("PARV_FAULT_PORT") + "/head-stall", [](const std::vector<Seen>& seen) {
    return seen.back().details.find("No data for 11 s") != std::string::npos;
  });
  ASSERT_FALSE(seen_.empty());
  const DWORD waited = GetTickCount() - start;
  EXPECT_GE(waited, 10000u);
  EXPECT_LT(waited, 30000u) << "cancelled as soon as the stall had shown";
  bool stalledShown = false;
  for (const Seen& s : seen_) {
    SCOPED_TRACE(s.details);
    if (s.details == "Waiting for the server...\r\nNo data for 10 s") stalledShown = true;
    EXPECT_EQ(s.details.find("No data for 9 s"), std::string::npos) << "not before ten seconds";
    EXPECT_EQ(s.percentage, "0%");
  }
  EXPECT_TRUE(stalledShown);
  EXPECT_EQ(seen_.back().details, "Waiting for the server...\r\nNo data for 11 s");
}

}  // namespace
