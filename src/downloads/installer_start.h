#pragma once
#include <string>

// The last step of an installer download: the size rule, the signature check and the start.
namespace parv::downloads {

enum class InstallerStart {
  kTooShort,     // shorter than kMinInstallerSize (or unreadable): not started, nothing said
  kNotVerified,  // no valid signature of `publisher`: not started
  kStarted,
  kStartFailed,  // verified, but the system could not start it
};

// Holds the file open against writing, renaming and deleting from its measurement to its
// start, so the bytes that were checked are the bytes that run. The program starts with its
// quoted path as the whole command line, minimized with the focus; it is not waited for.
InstallerStart StartVerifiedInstaller(const std::string& path, const std::string& publisher);

}  // namespace parv::downloads
