#pragma once
#include <functional>
#include <string>

#include "launcher/pick_rules.h"

// Installed games and game start against the real file system and settings store.
namespace parv::launcher {

// True when a Parv, Tessel or Lumo program of the game is found (as the launcher window's
// edition allows).
bool IsGameInstalled(const std::string& gameName);

// Opens the game's program; when there is none, a standard launcher offers to download and
// run its installer. A program that the shell refuses to start (or that is gone by then) is
// reported to the user with the system's reason.
StartOutcome StartGame(const std::string& gameName);

// The download service: fetches the named game's full installer into the launcher's folder
// with the progress dialog and starts it. The program plugs it in at start; until then an
// accepted offer has nothing to call.
using InstallerDownload = std::function<void(const std::string& gameName)>;
void SetInstallerDownload(InstallerDownload download);

}  // namespace parv::launcher
