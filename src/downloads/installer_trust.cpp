/*
 * Parses key pins, splits the build's and the registry's key lists, assembles the machine's
 * installer trust, judges a signature's facts against it, and walks just enough DER to find a
 * certificate's SubjectPublicKeyInfo. MakeInstallerTrust feeds the strings from SplitKeyList and
 * SplitMultiString to ParseKeyPin. JudgeSignature then compares those pins with the chain keys,
 * which the caller hashes from the span SubjectPublicKeyInfo returns.
 */
#include "downloads/installer_trust.h"

#include <algorithm>

namespace parv::downloads {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // -1 marks a character that is not a hex digit; ParseKeyPin checks both nibbles for it.
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // find_last_not_of must succeed once first found a non-blank; e.g. "  ab " gives first 2, last
  // 3, length 2.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One DER element: its tag, where its contents start and how long they are.
struct Element {
  std::uint8_t tag = 0;
  size_t contentStart = 0;
  size_t contentLength = 0;
  size_t End() const { return contentStart + contentLength; }
};

// Reads the element at `at` within [0, end). Grammar: a one-byte tag (the high-tag-number
// form is refused), a length in short form or in long form of at most 4 bytes (the
// indefinite form is not DER). Anything that does not fit in `end` fails.
std::optional<Element> ReadElement(std::span<const std::uint8_t> der, size_t at, size_t end) {
  // A tag byte and a length byte are the least any element takes.
  if (at + 2 > end) return std::nullopt;
  Element e;
  e.tag = der[at];
  // All five low bits set announces the multi-byte tag form.
  if ((e.tag & 0x1F) == 0x1F) return std::nullopt;
  const std::uint8_t first = der[at + 1];
  size_t pos = at + 2;
  if (first < 0x80) {
    e.contentLength = first;
  } else {
    // In long form the low seven bits count the big-endian length bytes that follow; e.g. 0x82
    // 0x01 0x00 gives 256. A count of zero is refused.
    const size_t octets = first & 0x7F;
    if (octets == 0 || octets > 4 || pos + octets > end) return std::nullopt;
    for (size_t i = 0; i < octets; ++i) e.contentLength = (e.contentLength << 8) | der[pos++];
  }
  e.contentStart = pos;
  // Comparing against end - pos rather than adding pos and length keeps the bound check from
  // wrapping.
  if (e.contentLength > end - pos) return std::nullopt;
  return e;
}

constexpr std::uint8_t kSequence = 0x30;
constexpr std::uint8_t kInteger = 0x02;
constexpr std::uint8_t kVersionTag = 0xA0;  // [0] EXPLICIT, constructed

}  // namespace

std::optional<KeyPin> ParseKeyPin(std::string_view text) {
  text = TrimBlanks(text);
  KeyPin pin{};
  // A 32-byte pin needs exactly 64 digits after trimming; any other length is refused.
  if (text.size() != 2 * pin.size()) return std::nullopt;
  for (size_t i = 0; i < pin.size(); ++i) {
    const int high = HexValue(text[2 * i]);
    const int low = HexValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    pin[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return pin;
}

std::string KeyPinHex(const KeyPin& pin) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : pin) {
    // High nibble first, so the byte 0x3c gives "3c".
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0F]);
  }
  return hex;
}

std::vector<std::string> SplitMultiString(std::string_view data) {
  std::vector<std::string> strings;
  while (!data.empty()) {
    // find gives npos when the last string lacks its terminator; min turns that into the rest of
    // the data.
    const size_t end = std::min(data.find('\0'), data.size());
    if (end == 0) break;  // the empty string that ends the list
    strings.emplace_back(data.substr(0, end));
    // Skipping end + 1 passes the NUL; min keeps a missing terminator from stepping past the end.
    data.remove_prefix(std::min(end + 1, data.size()));
  }
  return strings;
}

std::vector<std::string> SplitKeyList(std::string_view list) {
  std::vector<std::string> items;
  constexpr std::string_view kSeparators = ",; \t\r\n";
  // Runs of separators count as one, and leading or trailing ones give no item; e.g. "a,,b; "
  // yields "a" and "b".
  for (size_t at = list.find_first_not_of(kSeparators); at != std::string_view::npos;) {
    const size_t end = std::min(list.find_first_of(kSeparators, at), list.size());
    items.emplace_back(list.substr(at, end - at));
    at = list.find_first_not_of(kSeparators, end);
  }
  return items;
}

InstallerTrust MakeInstallerTrust(const std::vector<std::string>& builtInKeys,
                                  const std::vector<std::string>& policyKeys,
                                  std::string_view policyPublisher) {
  InstallerTrust trust;
  // Built-in pins come first, then policy pins; duplicates are kept, and a string that is not a
  // pin is dropped silently.
  for (const auto* list : {&builtInKeys, &policyKeys})
    for (const std::string& text : *list)
      if (const std::optional<KeyPin> pin = ParseKeyPin(text)) trust.keys.push_back(*pin);
  // An empty policy name falls back to kMakerPublisher, so the publisher is never empty.
  trust.publisher = policyPublisher.empty() ? std::string(kMakerPublisher) : std::string(policyPublisher);
  return trust;
}

InstallerCheck JudgeSignature(const SignatureFacts& facts, const InstallerTrust& trust) {
  // The empty-key check comes before the verdict is looked at, so a machine with no pins reports
  // kNoTrustedKey even for an unsigned file.
  if (trust.keys.empty()) return InstallerCheck::kNoTrustedKey;
  if (facts.verdict == SignatureVerdict::kNotSigned) return InstallerCheck::kNotSigned;
  if (facts.verdict != SignatureVerdict::kTrusted) return InstallerCheck::kSignatureInvalid;
  // A good signature whose chain keys could not be read counts as unreadable rather than as an
  // unknown key.
  if (facts.chainKeys.empty()) return InstallerCheck::kUnreadable;
  // Any link of the chain, the signer's or an issuer's, matching any pin is enough.
  const bool pinned = std::any_of(facts.chainKeys.begin(), facts.chainKeys.end(), [&](const KeyPin& key) {
    return std::find(trust.keys.begin(), trust.keys.end(), key) != trust.keys.end();
  });
  if (!pinned) return InstallerCheck::kUntrustedKey;
  // The name comparison is exact on the UTF-8 bytes, case included.
  return facts.signerCommonName == trust.publisher ? InstallerCheck::kVerified
                                                   : InstallerCheck::kWrongPublisher;
}

// Certificate ::= SEQUENCE { tbsCertificate TBSCertificate, ... }
// TBSCertificate ::= SEQUENCE { version [0] EXPLICIT OPTIONAL, serialNumber INTEGER,
//   signature SEQUENCE, issuer SEQUENCE, validity SEQUENCE, subject SEQUENCE,
//   subjectPublicKeyInfo SEQUENCE, ... }
std::optional<std::span<const std::uint8_t>> SubjectPublicKeyInfo(std::span<const std::uint8_t> der) {
  const std::optional<Element> certificate = ReadElement(der, 0, der.size());
  if (!certificate || certificate->tag != kSequence) return std::nullopt;
  const std::optional<Element> tbs = ReadElement(der, certificate->contentStart, certificate->End());
  if (!tbs || tbs->tag != kSequence) return std::nullopt;
  size_t at = tbs->contentStart;
  std::optional<Element> field = ReadElement(der, at, tbs->End());
  // The version field is optional; without it the first element must already be the serial number.
  if (field && field->tag == kVersionTag) {
    at = field->End();
    field = ReadElement(der, at, tbs->End());
  }
  if (!field || field->tag != kInteger) return std::nullopt;
  // signature, issuer, validity, subject, then the key.
  for (int i = 0; i < 5; ++i) {
    at = field->End();
    field = ReadElement(der, at, tbs->End());
    if (!field || field->tag != kSequence) return std::nullopt;
  }
  // at is where the key element's tag begins, so the span covers its header and contents, the
  // bytes the pin is hashed from.
  return der.subspan(at, field->End() - at);
}

}  // namespace parv::downloads
