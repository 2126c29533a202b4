#pragma once
#include <string>

// The download service of the launcher: fetches one URL into a file while the skinned
// progress dialog shows it, and fetches, verifies and starts a missing game's installer.
// It keeps no state between calls.
namespace parv::downloads {

class clsDownloadWrapper {
 public:
  // `makerWebHost`: the vendor settings' download host ("host", "host:port" or
  // "https://host[:port]"), where installers come from and where requests carry the agent text.
  explicit clsDownloadWrapper(std::string makerWebHost);

  // Fetches strURL into strLocal (derived from the URL's last path segment, beside the
  // launcher, when empty) inside the modal progress dialog. Returns the local path on
  // success; otherwise tells the user in a message box (with the transfer's reason) and
  // returns an empty text.
  // A URL-derived name that could leave the launcher's folder is refused unfetched.
  std::string DownloadFile(std::string strName, std::string strURL, std::string strLocal);

  // Downloads "Install-<game>.exe" from the maker's web host into the launcher's folder
  // and starts it (not waited for) when it is at least 100000 bytes long and carries a
  // valid signature whose chain holds a trusted key and whose signer is the trusted
  // publisher (installer_policy.h). An unverified installer is not started, the user is
  // told and the file is set aside; so is a start that fails.
  void ApplyUpgradePatchOnline(bool flgFullVersion, const std::string& strGameName);

 private:
  std::string makerWebHost_;
};

}  // namespace parv::downloads
