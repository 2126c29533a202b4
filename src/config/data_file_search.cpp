/*
 * Builds a comma-separated list of four data folders from the launcher folder, then walks it in
 * order. The caller's existence test is asked about each folder joined with the name, and the
 * first hit wins.
 */
#include "config/data_file_search.h"

#include <cstdint>

#include "config/string_helpers.h"

namespace parv::config {

std::string DataFolderList(std::string_view launcherFolder) {
  // Example: in "C:\Games\Parv" the last backslash is at position 9, so the parent is "C:\Games\"
  // with its backslash kept.
  const std::string parent(
      launcherFolder.substr(0, static_cast<size_t>(InStrRevNoCase(0, launcherFolder, "\\"))));
  const std::string own(launcherFolder);
  return parent + "," + own + "\\," + parent + "Common Files\\," + own + "\\Common Files\\";
}

std::string SearchDataFile(std::string_view name, std::string_view launcherFolder, const ExistsTest& exists) {
  if (exists(name)) return std::string(name);
  if (!name.empty() && name.front() == '\\') name.remove_prefix(1);
  const std::string folders = DataFolderList(launcherFolder);
  std::int32_t position = 0;
  // NextToken sets position to 0 after the last folder, which ends the loop.
  do {
    std::string candidate = NextToken(folders, ",", 0, position);
    candidate.append(name);
    if (exists(candidate)) return candidate;
  } while (position != 0);
  return {};
}

}  // namespace parv::config
