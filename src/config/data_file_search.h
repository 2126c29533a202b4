#pragma once
#include <functional>
#include <string>
#include <string_view>

// The data-file search as pure logic over a launcher folder and an existence test, so that
// its order can be checked without a real file system.
namespace parv::config {

using ExistsTest = std::function<bool(std::string_view path)>;

// The parent folder (with its backslash), the launcher folder + "\", the parent folder +
// "Common Files\", the launcher folder + "\Common Files\", joined by commas. The list is
// walked by splitting at commas, so a comma inside the launcher folder splits it too.
std::string DataFolderList(std::string_view launcherFolder);

// `name` itself when it exists as given; else the first folder of the list followed by the
// name (one leading backslash removed) that exists; else the empty string.
std::string SearchDataFile(std::string_view name, std::string_view launcherFolder, const ExistsTest& exists);

}  // namespace parv::config
