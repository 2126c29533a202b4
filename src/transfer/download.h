#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "transfer/maker_host.h"
#include "transfer/proxy_settings.h"
#include "transfer/transfer_result.h"
#include "transfer/transfer_ui.h"

// The transfer object: fetches one http://, https:// or ftp:// address into a file over
// asynchronous sockets, continues partial files, follows body redirects, gives up
// after an idle limit and retries a transfer that ended short. Everything runs on
// the user-interface thread: the waits pump window events (runtime/pump.h), so the
// socket events and the dialog's buttons run nested inside them.
namespace parv::transfer {

class clsDownload {
 public:
  // `ui` must outlive the object. `maker` says which requests carry the agent text.
  clsDownload(TransferUi& ui, const MakerHost& maker);
  ~clsDownload();  // ends any transfer: the tag becomes "Error", sockets and files close
  clsDownload(const clsDownload&) = delete;
  clsDownload& operator=(const clsDownload&) = delete;

  // True when the target file counts as complete. lForceResume >= 1 continues at
  // that 1-based write position without asking; callers pass -1 to let it decide.
  bool GetFileFull(std::string& strFilename, const std::string& strURL, bool flgAllowResume,
                   std::int64_t lForceResume, bool flgSilentAutoResume);
  // The value of one header of the reply to a HEAD request for strURL ("" if none).
  std::string GetHTTPHeader(const std::string& strURL, const std::string& strHeaderField,
                            bool flgForceRefresh);
  // Posts the text and saves the reply body into strFilename ("" discards it). Always false.
  bool PostFile(const std::string& strFilename, const std::string& strURL, const std::string& strPostData);

  // The status text: the running URL, "redirect:" + URL, or "Error". Writing "Error"
  // and closing the sockets cancels a running transfer (safe from inside its wait).
  const std::string& TCPDownloadTag() const;
  void SetTCPDownloadTag(const std::string& Value);

  void CloseTCPDownload();
  void CloseFTPDownload();
  void DestroySockets();

  // Why the last GetFileFull, GetHTTPHeader or PostFile ended.
  const TransferResult& LastResult() const;

  // The proxy for http:// and https:// addresses (the user's settings, or a command
  // line's); without one, every address is fetched directly. FTP always goes direct.
  void SetProxy(const ProxyConfig& proxy);

  // Replaces both idle limits (20000 ms for .txt/.shtml, 60000 ms otherwise); 0 restores them.
  void SetIdleLimitMs(std::uint32_t milliseconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace parv::transfer
