#pragma once
#include <windows.h>

#include <string>

#include "downloads/installer_trust.h"

// Checks a downloaded installer before it is started: WinVerifyTrust (no user interface, no
// revocation lookup) judges its Authenticode signature, the digest of its bytes and, on
// Windows, the chain up to a trusted root; the signer's certificates are then taken from that
// same verification's state and judged against the machine's trust (installer_trust.h).
namespace parv::downloads {

// What the verification of the file found. `file`, when given, is an open read handle on
// `path` that the verification reads instead of opening the file again.
SignatureFacts InstallerSignature(const std::string& path, HANDLE file = nullptr);

InstallerCheck VerifyInstaller(const std::string& path, const InstallerTrust& trust, HANDLE file = nullptr);

}  // namespace parv::downloads
