#pragma once
#include <string>

// Checks a downloaded installer before it is started: its Authenticode signature must be
// valid for the file's exact bytes and its signer must be the publisher the launcher trusts.
namespace parv::downloads {

enum class InstallerCheck {
  kVerified,
  kNotSigned,         // no signature at all
  kSignatureInvalid,  // the platform rejected the signature, the digest or the chain
  kWrongPublisher,    // a valid signature, but of someone else
  kUnreadable,        // the signer's name could not be read
};

// WinVerifyTrust with no user interface decides the signature, the digest of the file's
// bytes and (on Windows) the chain up to a trusted root; the signer certificate's simple
// display name must then equal `publisher` exactly.
InstallerCheck VerifyInstaller(const std::string& path, const std::string& publisher);

// The simple display name of the file's signer, empty when it has none that can be read.
std::string InstallerSignerName(const std::string& path);

}  // namespace parv::downloads
