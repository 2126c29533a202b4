#pragma once
#include <windows.h>

#include <string>

#include "downloads/download_rules.h"
#include "downloads/installer_trust.h"

// The last step of an installer download: the size rule, the signature check and the start.
namespace parv::downloads {

struct InstallerStartResult {
  InstallerStart outcome = InstallerStart::kTooShort;
  unsigned long systemError = 0;  // kStartFailed: the system's reason
};

// Holds the file open against writing, renaming and deleting from its measurement until the
// installer's process exists, so the bytes that were checked are the bytes that run. The
// verified file is started through the shell ("open", its full path, minimised, not waited
// for), so that Windows can ask for the administrator rights an installer requests; `owner`
// is the window that prompt belongs to. A file that fails its check is moved aside to
// <path>.unverified (replacing an older one), so the next download starts afresh.
InstallerStartResult StartVerifiedInstaller(const std::string& path, const InstallerTrust& trust,
                                            HWND owner = nullptr);

}  // namespace parv::downloads
