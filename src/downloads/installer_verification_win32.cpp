#include <windows.h>
// wintrust.h and softpub.h need windows.h first.
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <optional>
#include <span>
#include <string>

#include "downloads/installer_text.h"
#include "downloads/installer_verification.h"

namespace parv::downloads {
namespace {

// The certificate's key pin: SHA-256 of its SubjectPublicKeyInfo as encoded in it.
std::optional<KeyPin> PinOf(const CERT_CONTEXT& certificate) {
  const auto info = SubjectPublicKeyInfo(std::span(certificate.pbCertEncoded, certificate.cbCertEncoded));
  if (!info) return std::nullopt;
  KeyPin pin{};
  DWORD size = pin.size();
  if (!CryptHashCertificate2(L"SHA256", 0, nullptr, info->data(), static_cast<DWORD>(info->size()),
                             pin.data(), &size) ||
      size != pin.size())
    return std::nullopt;
  return pin;
}

// The common name of the certificate's subject, read wide and kept exact (UTF-8).
std::string CommonNameOf(const CERT_CONTEXT& certificate) {
  wchar_t name[512] = {};
  const DWORD n =
      CertGetNameStringW(&certificate, CERT_NAME_ATTR_TYPE, 0, const_cast<char*>(szOID_COMMON_NAME), name,
                         sizeof name / sizeof name[0]);
  return n > 1 ? Utf8FromWide(std::wstring_view(name, n - 1), true) : std::string();
}

// The signer's chain as the verification built it, read from its provider data.
void ReadSigner(HANDLE state, SignatureFacts& facts) {
  CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(state);
  CRYPT_PROVIDER_SGNR* signer = provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
  if (!signer) return;
  for (DWORD i = 0; i < signer->csCertChain; ++i) {
    const CRYPT_PROVIDER_CERT* element = WTHelperGetProvCertFromChain(signer, i);
    if (!element || !element->pCert) break;
    const std::optional<KeyPin> pin = PinOf(*element->pCert);
    // A key that cannot be read ends the chain: nothing above an unreadable link counts.
    if (!pin) break;
    facts.chainKeys.push_back(*pin);
    if (i == 0) facts.signerCommonName = CommonNameOf(*element->pCert);
  }
}

}  // namespace

SignatureFacts InstallerSignature(const std::string& path, HANDLE file) {
  const std::wstring widePath = WidenAnsi(path);
  WINTRUST_FILE_INFO fileInfo{};
  fileInfo.cbStruct = sizeof fileInfo;
  fileInfo.pcwszFilePath = widePath.c_str();
  fileInfo.hFile = file;
  WINTRUST_DATA data{};
  data.cbStruct = sizeof data;
  data.dwUIChoice = WTD_UI_NONE;
  // Revocation needs the network; the chain, the digest and the pinned key are what protect here.
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &fileInfo;
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  const LONG verdict = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);

  SignatureFacts facts;
  facts.verdict = verdict == ERROR_SUCCESS         ? SignatureVerdict::kTrusted
                  : verdict == TRUST_E_NOSIGNATURE ? SignatureVerdict::kNotSigned
                                                   : SignatureVerdict::kRejected;
  if (data.hWVTStateData) ReadSigner(data.hWVTStateData, facts);

  data.dwStateAction = WTD_STATEACTION_CLOSE;
  WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  return facts;
}

InstallerCheck VerifyInstaller(const std::string& path, const InstallerTrust& trust, HANDLE file) {
  if (trust.keys.empty()) return InstallerCheck::kNoTrustedKey;
  return JudgeSignature(InstallerSignature(path, file), trust);
}

}  // namespace parv::downloads
