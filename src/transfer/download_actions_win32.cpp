// Carries out the download machine's actions on sockets, files and the user interface,
// and waits for the events that feed it (pumping window events, bounded by the idle limit).
#include "config/file_system.h"
#include "transfer/download_impl.h"
#include "transfer/progress_text.h"

namespace parv::transfer {

void clsDownload::Impl::Execute(const DownloadMachine::Actions& actions) {
  // The question and the write failure feed the machine again: after the loop, since
  // the next event replaces the list being read.
  enum class Then { kNothing, kCheckTime, kAsk, kWriteFailed } then = Then::kNothing;
  std::string checkUrl;
  for (const Action& a : actions) {
    switch (a.kind) {
      case ActionKind::kSetTag:
        tag = a.text;
        break;
      case ActionKind::kShowInvalidUrl:
        ui.ShowInvalidUrl(a.text);
        break;
      case ActionKind::kCheckRemoteTime:
        then = Then::kCheckTime;
        checkUrl = a.text;
        break;
      case ActionKind::kAskResume:
        then = Then::kAsk;
        break;
      case ActionKind::kDeleteTarget:
        LogVerbose("File already exists, deleting it...");
        file.Close();
        DeleteTargetFile(targetPath);
        break;
      case ActionKind::kOpenTarget:
        if (!targetPath.empty() && !file.Open(targetPath)) then = Then::kWriteFailed;
        if (machine.Ftp()) transcript.Open(config::LauncherFolder() + "\\ftpinfo.txt");
        break;
      case ActionKind::kConnect:
        LogVerbose("Remote Host: " + a.text);
        LogVerbose("Attempting to connect");
        Retire(ftp);
        CreateTCPDownloadSocket();
        Aim(a.route, a.text, static_cast<std::int32_t>(a.number));
        lastActivity = Now();
        tcp->Connect();
        break;
      case ActionKind::kSend:
        if (tcp && tcp->State() == TcpClient::kConnected) tcp->Send(a.bytes);
        break;
      case ActionKind::kConnectData:
        CreateFTPDownloadSocket();
        ftp->RemoteHost = a.text;
        ftp->RemotePort = static_cast<std::int32_t>(a.number);
        ftp->Connect();
        break;
      case ActionKind::kWrite:
        if (!file.WriteAt(a.number, a.bytes)) then = Then::kWriteFailed;
        break;
      case ActionKind::kTruncate:
        if (!file.Truncate()) then = Then::kWriteFailed;
        break;
      case ActionKind::kWriteTranscript:
        transcript.WriteAt(a.number, a.bytes);
        break;
      case ActionKind::kCloseConnections:
        Retire(tcp);
        Retire(ftp);
        break;
      case ActionKind::kProgressCounter:
        ui.SetProgressCounter(a.number);
        break;
      case ActionKind::kProgressArrival:
        if (ui.ProgressVisible() && a.total >= 1) {
          const std::int64_t counter = ui.ProgressCounter() + a.number;
          ui.SetProgressCounter(counter);
          ui.SetProgressCaption(PercentCaption(counter, a.total));
        }
        break;
      case ActionKind::kPhase:
        ui.ReportPhase(a.phase, a.text);
        break;
      case ActionKind::kBytes:
        ui.ReportBytes(a.number, a.total);
        break;
      case ActionKind::kFinish:
        file.Close();
        transcript.Close();
        result = machine.Result();
        break;
    }
  }
  switch (then) {
    case Then::kNothing:
      break;
    case Then::kCheckTime:
    case Then::kAsk:
      AskAboutResume(checkUrl);
      break;
    case Then::kWriteFailed:
      Execute(machine.OnWriteFailed());
      break;
  }
}

void clsDownload::Impl::AskAboutResume(const std::string& checkUrl) {
  LogVerbose("Resuming file...");
  if (!checkUrl.empty()) {
    const DateTime remote = RemoteTimeOf(checkUrl);
    const DateTime local = LocalTimeToGMTValue(LocalModificationTime(targetPath), StandardBiasMinutes());
    listener = Listener::kMachine;
    // A Cancel during the HEAD request: no question, nothing deleted.
    if (cancelRequested) return Execute(machine.OnCancel());
    return Execute(machine.OnResumeTimes(remote, local));
  }
  const bool yes = ui.AskResume(kResumeQuestion);
  if (cancelRequested) return Execute(machine.OnCancel());
  Execute(machine.OnAnswer(yes));
}

void clsDownload::Impl::RunMachine() {
  while (!machine.Finished()) {
    // Handlers run inside the dispatch and may end the wait: look before sleeping.
    const bool running = runtime::DispatchPendingEvents();
    DestroyRetiredWhenIdle();
    if (machine.Finished()) break;
    if (!running || cancelRequested) {
      // The Cancel button, or the program quitting.
      Execute(machine.OnCancel());
      continue;
    }
    if (closedFromOutside) {
      closedFromOutside = false;
      Execute(machine.OnControlClosed());
      continue;
    }
    const std::uint32_t limit = IdleLimit(machine.IdleLimitMs());
    const std::uint32_t idle = Now() - lastActivity;
    if (idle >= limit) {
      LogVerbose("Exiting GetFileFull [if no Internet, try to exit gracefully]");
      Execute(machine.OnTimedOut(limit));
      continue;
    }
    // Sleeps until the next event or the idle limit (no spinning).
    runtime::PumpEvents(limit - idle);
  }
  listener = Listener::kNone;
  DestroySockets();
}

}  // namespace parv::transfer
