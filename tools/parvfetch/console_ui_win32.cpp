#include "console_ui_win32.h"

#include <windows.h>

#include <cstdio>
#include <iostream>

#include "fetch_texts.h"

namespace parv::tools {

namespace {

// Arrivals come far faster than anyone reads; the silence ticks come at half this pace.
constexpr std::int64_t kDrawEveryMs = 250;
constexpr std::uint32_t kTickMs = 500;

std::int64_t NowMs() {
  return static_cast<std::int64_t>(GetTickCount64());
}

void WriteStderr(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

bool StderrIsConsole() {
  const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  // Under Wine a terminal is a console too; a file, a pipe or NUL is not.
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != FALSE;
}

ConsoleUi::ConsoleUi(std::optional<bool> answer, bool showProgress)
    : answer_(answer), showProgress_(showProgress), ticker_(kTickMs, showProgress) {
  ticker_.onTick = [this] { OnTick(); };
}

bool ConsoleUi::AskResume(const std::string& question) {
  if (answer_) return *answer_;
  EndLine();
  std::cerr << question << " [y/n] " << std::flush;
  std::string line;
  std::getline(std::cin, line);
  return !line.empty() && (line[0] == 'y' || line[0] == 'Y');
}

void ConsoleUi::ReportPhase(transfer::TransferPhase phase, const std::string& host) {
  phase_ = phase;
  host_ = host;
  phaseKnown_ = true;
  phaseStartMs_ = NowMs();
  Draw(phaseStartMs_, true);
}

void ConsoleUi::ReportBytes(std::int64_t done, std::int64_t total) {
  if (!showProgress_) return;  // called for every arrival: nothing to do when nothing is shown
  const std::int64_t now = NowMs();
  meter_.Update(now, done, total);
  // Bytes mean the phase is receiving, whether or not the engine said so first.
  if (!phaseKnown_ || phase_ != transfer::TransferPhase::kReceiving) {
    phase_ = transfer::TransferPhase::kReceiving;
    phaseKnown_ = true;
    phaseStartMs_ = now;
  }
  Draw(now, false);
}

void ConsoleUi::OnTick() {
  const std::int64_t now = NowMs();
  if (meter_.Started()) meter_.Update(now, meter_.Done(), meter_.Total());
  Draw(now, true);
}

void ConsoleUi::Draw(std::int64_t now, bool force) {
  if (!showProgress_ || !phaseKnown_) return;
  if (!force && drawnLength_ > 0 && now - lastDrawMs_ < kDrawEveryMs) return;
  const std::string line = ProgressLine(phase_, host_, meter_, now - phaseStartMs_);
  WriteStderr(OverwriteLine(line, drawnLength_));
  drawnLength_ = line.size();
  lastDrawMs_ = now;
}

void ConsoleUi::EndLine() {
  if (drawnLength_ == 0) return;
  WriteStderr("\n");
  drawnLength_ = 0;
}

void ConsoleUi::Finish() {
  ticker_.SetEnabled(false);
  OnTick();  // the last line tells the silence up to the end, not up to the last tick
  EndLine();
}

}  // namespace parv::tools
