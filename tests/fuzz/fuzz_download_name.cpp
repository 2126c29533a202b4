// Feeds arbitrary URLs to the derivation of a download's local path and arbitrary captions
// to the progress bar. A derived path must stay a plain file name inside the launcher's
// folder, and no caption may give a negative bar or one beyond the cap.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "downloads/download_rules.h"
#include "downloads/progress_dialog_logic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string folder = "C:\\Games";
  const std::string path = parv::downloads::LocalPathFromURL(folder, input);
  if (!path.empty()) {
    if (path.compare(0, folder.size() + 1, folder + "\\") != 0) __builtin_trap();
    const std::string_view name = std::string_view(path).substr(folder.size() + 1);
    if (name.empty() || name.find_first_of("\\/:") != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
      __builtin_trap();
  }
  const int width = parv::downloads::ProgressBarWidth(input);
  if (width < 0 || width > 1000 * parv::downloads::kFullBarWidth) __builtin_trap();
  return 0;
}
