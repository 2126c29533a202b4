#include <windows.h>
// wintrust.h and softpub.h need windows.h first.
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <memory>
#include <vector>

#include "downloads/installer_verification.h"

namespace parv::downloads {
namespace {

std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// WinVerifyTrust's verdict on the embedded signature; the state it opens is always closed.
LONG TrustVerdict(const std::wstring& path) {
  WINTRUST_FILE_INFO file{};
  file.cbStruct = sizeof file;
  file.pcwszFilePath = path.c_str();
  WINTRUST_DATA data{};
  data.cbStruct = sizeof data;
  data.dwUIChoice = WTD_UI_NONE;
  // Revocation needs the network; the chain and the digest are what protect here.
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &file;
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  const LONG verdict = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  data.dwStateAction = WTD_STATEACTION_CLOSE;
  WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  return verdict;
}

struct StoreCloser {
  void operator()(HCERTSTORE store) const { CertCloseStore(store, 0); }
};
struct MessageCloser {
  void operator()(HCRYPTMSG message) const { CryptMsgClose(message); }
};
struct CertificateFreer {
  void operator()(PCCERT_CONTEXT certificate) const { CertFreeCertificateContext(certificate); }
};

}  // namespace

std::string InstallerSignerName(const std::string& path) {
  const std::wstring widePath = Widen(path);
  HCERTSTORE rawStore = nullptr;
  HCRYPTMSG rawMessage = nullptr;
  if (!CryptQueryObject(CERT_QUERY_OBJECT_FILE, widePath.c_str(), CERT_QUERY_CONTENT_FLAG_PKCS7_SIGNED_EMBED,
                        CERT_QUERY_FORMAT_FLAG_BINARY, 0, nullptr, nullptr, nullptr, &rawStore, &rawMessage,
                        nullptr))
    return {};
  const std::unique_ptr<void, StoreCloser> store(rawStore);
  const std::unique_ptr<void, MessageCloser> message(rawMessage);

  DWORD size = 0;
  if (!CryptMsgGetParam(rawMessage, CMSG_SIGNER_INFO_PARAM, 0, nullptr, &size) || size == 0) return {};
  std::vector<BYTE> buffer(size);
  if (!CryptMsgGetParam(rawMessage, CMSG_SIGNER_INFO_PARAM, 0, buffer.data(), &size)) return {};
  const auto* signer = reinterpret_cast<const CMSG_SIGNER_INFO*>(buffer.data());

  // The signer's certificate is the one in the message's own store with the signer's issuer and serial.
  CERT_INFO wanted{};
  wanted.Issuer = signer->Issuer;
  wanted.SerialNumber = signer->SerialNumber;
  const std::unique_ptr<const CERT_CONTEXT, CertificateFreer> certificate(CertFindCertificateInStore(
      rawStore, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0, CERT_FIND_SUBJECT_CERT, &wanted, nullptr));
  if (!certificate) return {};
  char name[512] = {};
  const DWORD n =
      CertGetNameStringA(certificate.get(), CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name, sizeof name);
  return n > 1 ? std::string(name) : std::string();
}

InstallerCheck VerifyInstaller(const std::string& path, const std::string& publisher) {
  const LONG verdict = TrustVerdict(Widen(path));
  if (verdict == TRUST_E_NOSIGNATURE) return InstallerCheck::kNotSigned;
  if (verdict != ERROR_SUCCESS) return InstallerCheck::kSignatureInvalid;
  const std::string signer = InstallerSignerName(path);
  if (signer.empty()) return InstallerCheck::kUnreadable;
  return signer == publisher ? InstallerCheck::kVerified : InstallerCheck::kWrongPublisher;
}

}  // namespace parv::downloads
