// ParvBundle.exe: the launcher. The program has no start routine of its own: loading the
// launcher window runs the whole start-up, and showing it hands over to the event loop.
#include <windows.h>

#include "launcher/bundle_form.h"
#include "runtime/application.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  parv::runtime::InitApplication(parv::launcher::kLauncherCaption);
  parv::launcher::frmBundle& launcher = parv::launcher::BundleForm();
  launcher.SetIcon(LoadIconA(instance, MAKEINTRESOURCEA(1)));
  launcher.Load();
  // The start-up may have ended the program already (test run, direct start, no games).
  if (launcher.Loaded()) launcher.Show();
  return parv::runtime::RunMessageLoop();
}
