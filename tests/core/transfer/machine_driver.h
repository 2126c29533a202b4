#pragma once
// A pretend shell for the download machine: carries out its actions on a file in memory
// and records what went on the wire. Shared by the table tests and the fuzz target.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "transfer/download_machine.h"

namespace machine_test {

using parv::transfer::Action;
using parv::transfer::ActionKind;
using parv::transfer::DownloadMachine;

inline void WriteAt(std::string& file, std::int64_t position, std::string_view bytes) {
  const auto at = static_cast<std::size_t>(position - 1);
  if (file.size() < at + bytes.size()) file.resize(at + bytes.size(), '\0');
  file.replace(at, bytes.size(), bytes);
}

struct Driver {
  DownloadMachine machine;
  std::optional<std::string> file;  // the target on "disk"
  std::string transcript;
  std::vector<std::string> connects;  // "host:port" of each control connection
  std::vector<std::string> sent;      // the bytes sent on each control connection
  std::vector<std::int64_t> dataPorts;
  std::string tag;
  int questions = 0;
  int timeChecks = 0;
  int deletes = 0;
  int truncates = 0;
  int finishes = 0;
  std::int64_t counter = 0;  // the dialog's progress counter
  std::int64_t lastDone = -2;
  std::int64_t lastTotal = -2;
  std::vector<std::string> messages;
  // Set by Run when an action breaks a rule the caller asked to watch.
  std::string violation;

  void Run(const DownloadMachine::Actions& actions) {
    for (const Action& a : actions) Apply(a);
  }

  void Apply(const Action& a) {
    switch (a.kind) {
      case ActionKind::kSetTag:
        tag = a.text;
        break;
      case ActionKind::kShowInvalidUrl:
        messages.push_back(a.text);
        break;
      case ActionKind::kCheckRemoteTime:
        ++timeChecks;
        break;
      case ActionKind::kAskResume:
        ++questions;
        break;
      case ActionKind::kDeleteTarget:
        ++deletes;
        file.reset();
        break;
      case ActionKind::kOpenTarget:
        if (!file) file = std::string();
        break;
      case ActionKind::kConnect:
        connects.push_back(a.text + ":" + std::to_string(a.number));
        sent.emplace_back();
        break;
      case ActionKind::kSend:
        if (!sent.empty()) sent.back() += std::string(a.bytes);
        break;
      case ActionKind::kConnectData:
        dataPorts.push_back(a.number);
        break;
      case ActionKind::kWrite:
        if (!file || a.number < 1) {
          violation = "write without an open file or before byte 1";
        } else {
          WriteAt(*file, a.number, a.bytes);
        }
        break;
      case ActionKind::kTruncate:
        ++truncates;
        if (file) file->clear();
        break;
      case ActionKind::kWriteTranscript:
        WriteAt(transcript, a.number, a.bytes);
        break;
      case ActionKind::kCloseConnections:
        break;
      case ActionKind::kProgressCounter:
        counter = a.number;
        break;
      case ActionKind::kProgressArrival:
        counter += a.number;
        break;
      case ActionKind::kPhase:
        break;
      case ActionKind::kBytes:
        if (a.total >= 0 && a.number > a.total) violation = "wrote past the announced size";
        lastDone = a.number;
        lastTotal = a.total;
        break;
      case ActionKind::kFinish:
        ++finishes;
        break;
    }
  }
};

}  // namespace machine_test
