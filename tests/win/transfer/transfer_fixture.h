#pragma once
// Shared pieces of the transfer tests: the loopback peers that scripts/test starts
// (read from PARV_* variables), a recording user interface, files and payloads.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../payload.h"
#include "../whole_file.h"
#include "config/vendor_settings.h"
#include "transfer/download.h"

namespace transfer_test {

// A PARV_* variable; the fixture fails or skips the test when the peers are not there
// (../loopback_peers.h).
std::string Env(const char* name);
int EnvPort(const char* name);
// A Unix path of the servers as this Windows process sees it (Z:\...).
std::string WinPath(const std::string& unixPath);

// The same bytes as payload(size, seed) in tests/servers/fault_server.py.
using parv::test::Payload;
inline const std::string& Small() {
  static const std::string small = Payload(26 * 1000, 3);
  return small;
}

bool Exists(const std::string& path);
// Writes `bytes` as the end of a file `size` bytes long (sparse below them, so a file past
// 2 GiB costs only its tail), and reads back that many bytes from the end of such a file.
bool WriteTail(const std::string& path, std::int64_t size, const std::string& bytes);
std::string ReadTail(const std::string& path, std::int64_t size, std::size_t length);
// Sets a file's last write time (Greenwich time).
void SetModified(const std::string& path, int year, int month, int day, int hour, int minute, int second);

class RecordingUi final : public parv::transfer::TransferUi {
 public:
  bool answer = false;
  int questions = 0;
  std::vector<std::string> asked;
  std::vector<std::string> messages;
  bool visible = false;
  std::int64_t counter = 0;
  std::vector<std::string> captions;
  std::vector<parv::transfer::TransferPhase> phases;
  std::int64_t bytesDone = -2;
  std::int64_t bytesTotal = -2;

  bool AskResume(const std::string& question) override {
    ++questions;
    asked.push_back(question);
    return answer;
  }
  void ShowInvalidUrl(const std::string& message) override { messages.push_back(message); }
  bool ProgressVisible() override { return visible; }
  std::int64_t ProgressCounter() override { return counter; }
  void SetProgressCounter(std::int64_t bytes) override { counter = bytes; }
  void SetProgressCaption(const std::string& caption) override { captions.push_back(caption); }
  void ReportPhase(parv::transfer::TransferPhase phase, const std::string&) override {
    phases.push_back(phase);
  }
  void ReportBytes(std::int64_t done, std::int64_t total) override {
    bytesDone = done;
    bytesTotal = total;
  }
};

// Each test gets its own empty folder for target files. A fixture built on it returns from its
// own SetUp when this one has ended the test (IsSkipped() or HasFatalFailure()).
class TransferTest : public testing::Test {
 protected:
  void SetUp() override;
  std::string Target(const std::string& name = "target.bin") const { return folder_ + "\\" + name; }
  std::string HttpUrl(const std::string& path) const;                                // nginx
  std::string FaultUrl(const std::string& path) const;                               // fault_server.py
  std::string FtpUrl(const std::string& path, const std::string& login = "") const;  // vsftpd
  std::string FaultFtpUrl(const std::string& path, const std::string& login = "") const;
  // The last request the fault server got for a scenario.
  std::string LastRequest(const std::string& scenario) const;
  // A file in nginx's document root / vsftpd's root, by name.
  std::string WwwFile(const std::string& name) const { return WinPath(Env("PARV_WWW_ROOT")) + "\\" + name; }
  std::string FtpFile(const std::string& name) const { return WinPath(Env("PARV_FTP_ROOT")) + "\\" + name; }
  bool Get(const std::string& url, std::int64_t forceResume = -1, bool allowResume = true,
           bool silent = false);

  RecordingUi ui;
  parv::transfer::clsDownload download{
      ui, {parv::config::kDefaultDownloadHost, parv::transfer::GetUserAgentText()}};
  std::string folder_;
};

}  // namespace transfer_test
