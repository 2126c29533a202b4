#pragma once
#include <windows.h>

#include <string>

namespace parv::platform {

// One registry value as text (DWORD as decimal of at least three digits, binary as upper
// hexadecimal, strings without their terminating zero). Any failure, including data longer
// than 500 bytes, gives the empty string. Never writes; closes the key on every path.
std::string ReadRegistryString(HKEY root, const std::string& subkey, const std::string& valueName);

}  // namespace parv::platform
