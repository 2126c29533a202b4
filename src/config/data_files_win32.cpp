/*
 * Binds the pure search to the running executable's folder and the platform's existence test. The
 * folder is looked up again on each call.
 */
#include "config/data_file_search.h"
#include "config/data_files.h"
#include "config/file_system.h"

namespace parv::config {

std::string GetDataFolders() {
  return DataFolderList(LauncherFolder());
}

std::string FindDataFile(std::string_view name) {
  return SearchDataFile(name, LauncherFolder(), FileExists);
}

bool DataFileExists(std::string_view name) {
  return !name.empty() && FileExists(FindDataFile(name));
}

}  // namespace parv::config
