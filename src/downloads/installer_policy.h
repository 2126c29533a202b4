#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "downloads/installer_trust.h"

// Where the launcher's trust in installers comes from: the keys built into the program and the
// machine policy under HKEY_LOCAL_MACHINE, which only administrators can write. The vendor file
// beside the launcher has no say: whoever can write there could otherwise choose whom to trust.
namespace parv::downloads {

inline constexpr wchar_t kInstallerPolicyKey[] = L"SOFTWARE\\Policies\\Parvelle\\Bundle";

// The keys built into this program (CMake cache variable PARV_INSTALLER_KEYS).
std::vector<KeyPin> BuiltInInstallerKeys();

// The built-in keys with the policy's "InstallerKeys" (REG_MULTI_SZ) and "InstallerPublisher"
// (REG_SZ) under root\subkey. A missing key, a value of another type or one longer than 64 KiB
// counts as absent.
InstallerTrust ReadInstallerTrust(HKEY root = HKEY_LOCAL_MACHINE,
                                  const std::wstring& subkey = kInstallerPolicyKey);

}  // namespace parv::downloads
