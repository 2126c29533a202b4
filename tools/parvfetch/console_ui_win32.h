#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/timer.h"
#include "transfer/progress_meter.h"
#include "transfer/transfer_ui.h"

// parvfetch's side of the transfer object: answers the resume question from the command
// line or the console, and keeps a one-line progress meter on stderr when asked to.
namespace parv::tools {

// Whether stderr is a console rather than a file, a pipe or NUL.
bool StderrIsConsole();

class ConsoleUi final : public transfer::TransferUi {
 public:
  ConsoleUi(std::optional<bool> answer, bool showProgress);
  ConsoleUi(const ConsoleUi&) = delete;
  ConsoleUi& operator=(const ConsoleUi&) = delete;

  bool AskResume(const std::string& question) override;
  // The failure line that follows says it; nothing to add here.
  void ShowInvalidUrl(const std::string&) override {}
  // The percentage counter belongs to the launcher's dialog; the meter here is fed by ReportBytes.
  bool ProgressVisible() override { return false; }
  std::int64_t ProgressCounter() override { return 0; }
  void SetProgressCounter(std::int64_t) override {}
  void SetProgressCaption(const std::string&) override {}
  void ReportPhase(transfer::TransferPhase phase, const std::string& host) override;
  void ReportBytes(std::int64_t done, std::int64_t total) override;

  // Draws the last state and ends the progress line, so that what follows starts a line of its own.
  void Finish();

 private:
  void OnTick();
  void Draw(std::int64_t now, bool force);
  void EndLine();

  std::optional<bool> answer_;
  bool showProgress_;
  transfer::ProgressMeter meter_;
  transfer::TransferPhase phase_ = transfer::TransferPhase::kConnecting;
  std::string host_;
  std::int64_t phaseStartMs_ = 0;
  std::int64_t lastDrawMs_ = 0;
  std::size_t drawnLength_ = 0;  // characters of the line on screen; 0 = none
  bool phaseKnown_ = false;
  runtime::Timer ticker_;  // redraws in silences, when no bytes come to do it
};

}  // namespace parv::tools
