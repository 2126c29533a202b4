#pragma once
#include <string>
#include <string_view>

// Finds the launcher's data files (pictures, the vendor file) in the folders derived from
// the launcher's own folder (Win32 shell over the core search in data_file_search.h).
namespace parv::config {

// The four data folders, each ending with a backslash, joined by commas.
std::string GetDataFolders();

// The full path of the first copy of `name` found, the name itself when it exists as
// given, or the empty string.
std::string FindDataFile(std::string_view name);

// True when FindDataFile finds the file; false for an empty name.
bool DataFileExists(std::string_view name);

}  // namespace parv::config
