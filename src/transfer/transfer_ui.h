#pragma once
#include <cstdint>
#include <string>

// How the transfer object asks and shows. The progress dialog, parvfetch and the
// tests each plug in their own.
namespace parv::transfer {

// The resume question and the invalid-URL message, word for word.
inline constexpr char kResumeQuestion[] =
    "Would you like to resume your previous download?\r\n(Click \"No\" to start over)";
std::string InvalidUrlMessage(const std::string& url);

// What a running transfer is doing, for displays that say more than a percentage.
enum class TransferPhase : std::uint8_t {
  kConnecting,       // a connection to `host` is being made
  kWaitingForReply,  // the request is sent; nothing has come back yet
  kReceiving,        // the file's bytes are arriving
};

class TransferUi {
 public:
  virtual ~TransferUi() = default;

  // The Yes/No resume question; true = Yes.
  virtual bool AskResume(const std::string& question) = 0;
  // The OK-only message for an address that is neither http: nor ftp:.
  virtual void ShowInvalidUrl(const std::string& message) = 0;

  // Whether the progress dialog (frmConfirm) is visible; the counters below are
  // touched only while it is.
  virtual bool ProgressVisible() = 0;
  // The received-byte counter kept in lblProgress's Tag (an empty Tag counts as 0).
  virtual std::int64_t ProgressCounter() = 0;
  virtual void SetProgressCounter(std::int64_t bytes) = 0;
  // lblProgress's caption ("##0%"), redrawn at once; the dialog sizes its bar from it.
  virtual void SetProgressCaption(const std::string& caption) = 0;

  // Richer progress than the Part's counter; displays that show only the percentage
  // keep these defaults. `host` is the host (and port) being reached.
  virtual void ReportPhase(TransferPhase /*phase*/, const std::string& /*host*/) {}
  // After each write: the target file's bytes so far and its expected final size (-1 unknown).
  virtual void ReportBytes(std::int64_t /*done*/, std::int64_t /*total*/) {}
};

}  // namespace parv::transfer
