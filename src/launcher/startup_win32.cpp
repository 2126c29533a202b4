// Start-up: everything happens in the launcher window's Load event, in this order:
// test run, direct start, solo game, hand-over to an earlier launcher, the launcher mutex,
// the edition, the games shown, the layout.
#include <windows.h>

#include <algorithm>

#include "config/file_system.h"
#include "launcher/bundle_choice.h"
#include "launcher/bundle_form.h"
#include "launcher/game_catalogue.h"
#include "launcher/game_start.h"
#include "launcher/pause.h"
#include "launcher/startup_rules.h"
#include "runtime/application.h"
#include "runtime/handles.h"
#include "runtime/message_box.h"

namespace parv::launcher {

namespace {

constexpr const char* kUnwantedInstanceTitle = "unwanted instance";

// An earlier launcher of the same program name marks itself with the launcher mutex (below);
// finding that mutex is the test for a previous instance. Test runs and direct starts never
// create it, so they do not count.
bool PreviousInstanceRunning() {
  return static_cast<bool>(runtime::KernelHandle(OpenMutexA(SYNCHRONIZE, FALSE, config::ExeName().c_str())));
}

// Finds the earlier launcher by its hidden application window (any of the three classes
// such windows have had, with the application title), restores the launcher window that
// lies directly above it and ends this program. Returns when there is none.
void ActivatePreviousInstance() {
  const std::string title = runtime::AppTitle();
  // Our own application window must not be found: it bears the same title.
  runtime::SetAppTitle(kUnwantedInstanceTitle);
  HWND found = nullptr;
  for (const char* windowClass : {"ThunderRTMain", "ThunderRT5Main", "ThunderRT6Main"}) {
    found = FindWindowA(windowClass, title.c_str());
    if (found) break;
  }
  if (!found) return;
  HWND launcher = GetWindow(found, GW_HWNDPREV);
  if (launcher) {
    OpenIcon(launcher);
    SetForegroundWindow(launcher);
  }
  runtime::EndProgram(0);
}

// Marks this launcher for later ones; the handle stays open for the life of the process.
void CreateLauncherMutex() {
  CreateMutexA(nullptr, FALSE, config::ExeName().c_str());
}

bool FolderHoldsTesselGames() {
  const std::string folder = config::LauncherFolder() + "\\";
  return config::FileExists(folder + "*Tessel.exe") || config::FileExists(folder + "*Ruvane.exe");
}

}  // namespace

void frmBundle::StartUp() {
  const std::string commandLine = GetCommandLineA();
  const StartRequest request = ClassifyCommandLine(CommandLineArguments(commandLine));
  switch (request.kind) {
    case StartKind::kTestRun: {
      const std::string marker = config::LauncherFolder() + "\\" + config::ExeName() + ".test";
      if (config::FileExists(marker)) DeleteFileA(marker.c_str());
      Unload();
      return;
    }
    case StartKind::kDirectStart:
      StartGame(request.gameName);
      Unload();
      return;
    case StartKind::kRefusedStart:
      // A name that could point outside the game folders starts nothing.
      Unload();
      return;
    case StartKind::kNormal:
      break;
  }

  const std::string& soloLetter = soloLetter_;
  if (IsSoloLetter(soloLetter)) {
    m_flgSoloGame = true;
    StartGame(SoloGameName(soloLetter));
    SetWindowState(runtime::WindowState::Minimized);
    Hide();
  }

  if (PreviousInstanceRunning()) ActivatePreviousInstance();
  CreateLauncherMutex();
  m_flgTessel = FolderHoldsTesselGames();
  for (size_t i = 0; i < kScanGames.size(); ++i) m_strAllGames[i] = std::string(kScanGames[i]);

  BundleInputs inputs{m_flgTessel, soloLetter, config::ExeName(), Caption(), m_strAllGames};
  const BundleChoice choice =
      SelectBundleGames(inputs, [](const std::string& game) { return IsGameInstalled(game); });
  m_strBundleLetters = choice.bundleLetters;
  m_iBundleGameCount = static_cast<int>(std::min<size_t>(choice.games.size(), kGameSlots));
  for (int k = 0; k < kGameSlots; ++k) {
    m_strBundleGames[k] = k < m_iBundleGameCount ? choice.games[k] : std::string();
    imgGames[k]->SetEnabled(k < m_iBundleGameCount);
    imgGames[k]->SetVisible(k < m_iBundleGameCount);
  }
  SetCaption(choice.caption);

  if (m_iBundleGameCount == 0) {
    runtime::MsgBox("No Halvorin games appear to be installed, please reinstall.", MB_OK);
    runtime::EndProgram(0);
  }
  LayoutLauncher();
  FocusRememberedGame();
  // The runtime takes the layout's size change of the hidden window for a restore; a solo
  // launcher must stay minimized so that showing it hides it again.
  if (m_flgSoloGame) SetWindowState(runtime::WindowState::Minimized);
  if (m_flgTessel) m_flgLauncherRequired = true;
  picBundle.SetVisible(true);
  if (soloLetter == "M") {
    Pause(kPauseStartsNow, 10);
    WatchGame(SoloGameName(soloLetter));
  }
}

}  // namespace parv::launcher
