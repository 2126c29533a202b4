// package_probe: what the packaging scenario asks Windows itself about the shipped files.
//
//   package_probe verify FILE PUBLISHER
//       checks FILE the way the launcher checks a downloaded installer (signature, digest,
//       signer name) and prints the verdict: verified, not-signed, signature-invalid,
//       wrong-publisher or unreadable. Exit code 0 only for verified.
//   package_probe signer FILE
//       prints the simple display name of FILE's signer (empty line when none).
//   package_probe version FILE
//       prints the version resource of FILE: "fixed A.B.C.D", "file TEXT", "product TEXT".
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "downloads/installer_verification.h"

namespace {

using parv::downloads::InstallerCheck;

const char* CheckName(InstallerCheck check) {
  switch (check) {
    case InstallerCheck::kVerified:
      return "verified";
    case InstallerCheck::kNotSigned:
      return "not-signed";
    case InstallerCheck::kSignatureInvalid:
      return "signature-invalid";
    case InstallerCheck::kWrongPublisher:
      return "wrong-publisher";
    case InstallerCheck::kUnreadable:
      return "unreadable";
  }
  return "?";
}

// The string FIELD of the first translation in a version resource, empty when absent.
std::string VersionString(const std::vector<char>& block, const char* field) {
  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translations = nullptr;
  UINT size = 0;
  if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                      &size) ||
      size < sizeof(Translation))
    return {};
  char path[96];
  std::snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translations->language,
                translations->codePage, field);
  char* text = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), path, reinterpret_cast<void**>(&text), &length) || length == 0) return {};
  return std::string(text, length - 1);
}

int PrintVersion(const char* file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file, &ignored);
  if (size == 0) return 1;
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(file, 0, size, block.data())) return 1;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) ||
      length < sizeof *fixed)
    return 1;
  std::printf("fixed %u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwFileVersionMS)},
              unsigned{LOWORD(fixed->dwFileVersionMS)}, unsigned{HIWORD(fixed->dwFileVersionLS)},
              unsigned{LOWORD(fixed->dwFileVersionLS)});
  std::printf("file %s\n", VersionString(block, "FileVersion").c_str());
  std::printf("product %s\n", VersionString(block, "ProductVersion").c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "verify" && argc == 4) {
    const InstallerCheck check = parv::downloads::VerifyInstaller(argv[2], argv[3]);
    std::printf("%s\n", CheckName(check));
    return check == InstallerCheck::kVerified ? 0 : 1;
  }
  if (command == "signer" && argc == 3) {
    std::printf("%s\n", parv::downloads::InstallerSignerName(argv[2]).c_str());
    return 0;
  }
  if (command == "version" && argc == 3) return PrintVersion(argv[2]);
  std::fprintf(stderr, "usage: package_probe verify FILE PUBLISHER | signer FILE | version FILE\n");
  return 2;
}
