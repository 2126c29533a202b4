#include "transfer/transfer_ui.h"

#include <windows.h>

namespace parv::transfer {

namespace {
constexpr char kAppTitle[] = "Parvelle Bundle Launcher";

// Owned by the active window of this thread, like every message of the program.
class MessageBoxUi final : public TransferUi {
 public:
  bool AskResume(const std::string& question) override {
    return MessageBoxA(GetActiveWindow(), question.c_str(), kAppTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  void ShowInvalidUrl(const std::string& message) override {
    MessageBoxA(GetActiveWindow(), message.c_str(), kAppTitle, MB_OK | MB_ICONEXCLAMATION);
  }
  bool ProgressVisible() override { return false; }
  std::int64_t ProgressCounter() override { return 0; }
  void SetProgressCounter(std::int64_t) override {}
  void SetProgressCaption(const std::string&) override {}
};
}  // namespace

TransferUi& MessageBoxTransferUi() {
  static MessageBoxUi ui;
  return ui;
}

}  // namespace parv::transfer
