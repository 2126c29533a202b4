#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whom the launcher trusts to run installers, and the verdict on one signed file. A downloaded
// installer starts only when the platform accepts its signature, a certificate of its signing
// chain carries one of the trusted keys, and the signer's common name is the trusted publisher.
// A key is the SHA-256 of a certificate's SubjectPublicKeyInfo, as the certificate encodes it.
namespace parv::downloads {

using KeyPin = std::array<std::uint8_t, 32>;

// The publisher name trusted when the machine policy names none.
inline constexpr std::string_view kMakerPublisher = "Parvelle Games Ltd";

// 64 hexadecimal digits, either case, blanks around them ignored; nothing otherwise.
std::optional<KeyPin> ParseKeyPin(std::string_view text);
// The pin as 64 lower-case hexadecimal digits.
std::string KeyPinHex(const KeyPin& pin);

// The strings of a REG_MULTI_SZ value: separated by NUL, ended by an empty string; a value
// whose last terminators are missing still gives its strings.
std::vector<std::string> SplitMultiString(std::string_view data);

// A list of pins written into the build: separated by commas, semicolons or blanks.
std::vector<std::string> SplitKeyList(std::string_view list);

struct InstallerTrust {
  std::vector<KeyPin> keys;  // none: no installer can start
  std::string publisher;     // UTF-8, compared exactly with the signer's common name
};

// The trust of this machine: the keys built in and those of the machine policy (malformed
// strings are skipped), and the policy's publisher name, kMakerPublisher when it gives none.
InstallerTrust MakeInstallerTrust(const std::vector<std::string>& builtInKeys,
                                  const std::vector<std::string>& policyKeys,
                                  std::string_view policyPublisher);

// What the platform's verification of a signed file found.
enum class SignatureVerdict {
  kTrusted,    // signature, digest and (where the platform checks it) the chain are good
  kNotSigned,  // the file carries no signature
  kRejected,   // anything else: a broken signature, a changed file, an unreadable file
};

struct SignatureFacts {
  SignatureVerdict verdict = SignatureVerdict::kRejected;
  // The keys of the signing certificate and of the certificates of the chain that the
  // verification built for it, the signing certificate's first.
  std::vector<KeyPin> chainKeys;
  std::string signerCommonName;  // UTF-8; empty when the certificate has none
};

enum class InstallerCheck {
  kVerified,
  kNoTrustedKey,      // the machine trusts no key at all: nothing is checked, nothing starts
  kNotSigned,         // no signature at all
  kSignatureInvalid,  // the platform rejected the signature, the digest or the chain
  kUntrustedKey,      // a valid signature, but no certificate of its chain has a trusted key
  kWrongPublisher,    // a trusted key, but the signer's common name is not the trusted publisher
  kUnreadable,        // the signer's certificates could not be read from the verification
};

InstallerCheck JudgeSignature(const SignatureFacts& facts, const InstallerTrust& trust);

// The SubjectPublicKeyInfo of a DER-encoded X.509 certificate, as a view into it; nothing
// when the encoding does not have the shape of a certificate up to that field.
std::optional<std::span<const std::uint8_t>> SubjectPublicKeyInfo(std::span<const std::uint8_t> certificate);

}  // namespace parv::downloads
