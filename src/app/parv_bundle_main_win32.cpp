// ParvBundle.exe: the launcher. The program has no start routine of its own: loading the
// launcher window runs the whole start-up, and showing it hands over to the event loop.
#include <windows.h>

#include "config/block_config.h"
#include "downloads/download_wrapper.h"
#include "launcher/bundle_form.h"
#include "launcher/game_start.h"
#include "runtime/application.h"
#include "runtime/dpi.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The pictures decode on a worker thread while the first window is made: that takes the
  // window system tens of milliseconds.
  parv::runtime::DeclareDpiAwareness();
  parv::launcher::PrefetchLauncherPictures();
  parv::runtime::InitApplication(parv::launcher::kLauncherCaption);
  // Read once; each part is handed what it uses.
  const parv::config::VendorSettings vendor = parv::config::ReadVendorSettings();
  // An accepted installer offer fetches, verifies and starts the installer. The service keeps
  // no state, so a fresh one per offer is the same as one kept by the launcher.
  parv::launcher::SetInstallerDownload([downloadHost = vendor.downloadHost](const std::string& gameName) {
    parv::downloads::clsDownloadWrapper(downloadHost).ApplyUpgradePatchOnline(true, gameName);
  });
  parv::launcher::frmBundle& launcher = parv::launcher::BundleForm();
  launcher.SetSoloLetter(vendor.bundleLetters);
  launcher.SetIcon(LoadIconA(instance, MAKEINTRESOURCEA(1)));
  launcher.Load();
  // The start-up may have ended the program already (test run, direct start, no games).
  if (launcher.Loaded()) launcher.Show();
  return parv::runtime::RunMessageLoop();
}
