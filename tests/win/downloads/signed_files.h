#pragma once
#include <fstream>
#include <string>

#include "downloads/installer_trust.h"

// The throw-away signed files of tests/downloads/sign_installers.sh (signed\ beside the tests)
// and the key pins of their certificates (signed\certs\<stem>.pin).
namespace parv::downloads::signed_files {

inline std::string SignedFile(const std::string& name) {
  return "signed\\" + name;
}

inline KeyPin CertificatePin(const std::string& stem) {
  std::ifstream in("signed\\certs\\" + stem + ".pin");
  std::string hex;
  in >> hex;
  return ParseKeyPin(hex).value_or(KeyPin{});
}

// Trust in the keys of the given certificates, with the maker's name.
inline InstallerTrust TrustIn(std::initializer_list<const char*> stems,
                              std::string publisher = std::string(kMakerPublisher)) {
  InstallerTrust trust{{}, std::move(publisher)};
  for (const char* stem : stems) trust.keys.push_back(CertificatePin(stem));
  return trust;
}

}  // namespace parv::downloads::signed_files
