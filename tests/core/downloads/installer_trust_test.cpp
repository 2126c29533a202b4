/*
 * Tests how an installer's signature is judged. Key pins are parsed from 64 hex digits. Policy
 * keys are split from NUL-separated multi-strings or separator lists and merged with built-in pins
 * into an InstallerTrust. JudgeSignature combines a signature verdict, the key pins found in the
 * certificate chain and the signer's name into one InstallerCheck. SubjectPublicKeyInfo is tested
 * on a real certificate and on DER built here with Tlv, Cat and Certificate, including broken
 * encodings it must refuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "downloads/installer_trust.h"

namespace {

using namespace parv::downloads;
using Bytes = std::vector<std::uint8_t>;

const std::string kPinA = "6d0f3f1c2a9b8e7d6c5b4a39281706f5e4d3c2b1a09f8e7d6c5b4a3928170600";
const std::string kPinB = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

// value() throws std::bad_optional_access when the text is not a valid pin, which fails the test
// at that point.
KeyPin Pin(const std::string& hex) {
  return ParseKeyPin(hex).value();
}

// Reads two hex digits per byte; a final odd digit is dropped.
Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// A pin round-trips through KeyPinHex in lower case, and blanks around it are trimmed. The bytes
// keep text order: the first two digits are byte 0 and the last two are byte 31.
TEST(ParseKeyPin, TakesSixtyFourHexDigitsOfEitherCase) {
  EXPECT_EQ(KeyPinHex(Pin(kPinB)), kPinB);
  std::string upper = kPinB;
  for (char& c : upper) c = static_cast<char>(std::toupper(c));
  EXPECT_EQ(Pin(upper), Pin(kPinB));
  EXPECT_EQ(Pin("  " + kPinB + "\t"), Pin(kPinB)) << "blanks around it";
  EXPECT_EQ(Pin(kPinB)[0], 0x00);
  EXPECT_EQ(Pin(kPinB)[31], 0xFF);
}

// Only exactly 64 hex digits are accepted, with no prefix, separator or inner blank; 64 NUL
// characters are refused as well.
TEST(ParseKeyPin, RefusesAnythingElse) {
  const std::string cases[] = {
      "",
      kPinB.substr(1),                                   // 63 digits
      kPinB + "0",                                       // 65 digits
      kPinB.substr(0, 63) + "g",                         // not hex
      kPinB.substr(0, 32) + " " + kPinB.substr(32, 31),  // a blank inside
      "0x" + kPinB.substr(2),                            // a prefix
      kPinB.substr(0, 62) + ":f",                        // a separator
      std::string(64, '\0'),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseKeyPin(text).has_value());
  }
}

// The list ends at the first empty string, and missing terminators at the end of the data are
// tolerated.
TEST(SplitMultiString, GivesTheStringsUpToTheEmptyOne) {
  struct Case {
    std::string data;
    std::vector<std::string> expected;
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"a\0b\0\0"s, {"a", "b"}},
      {"a\0b\0"s, {"a", "b"}},  // the final terminator missing
      {"a\0b"s, {"a", "b"}},    // both missing
      {"\0"s, {}},              // an empty list
      {""s, {}},
      {"a\0\0b\0\0"s, {"a"}},  // nothing after the empty string counts
      {"only\0\0"s, {"only"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.data));
    EXPECT_EQ(SplitMultiString(c.data), c.expected);
  }
}

// Commas, semicolons, spaces, tabs, CR and LF all separate entries, and runs of them produce no
// empty entries.
TEST(SplitKeyList, SplitsAtCommasSemicolonsAndBlanks) {
  EXPECT_EQ(SplitKeyList("a,b;c d\te\r\nf"), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ(SplitKeyList(" ;, "), std::vector<std::string>{});
  EXPECT_EQ(SplitKeyList(""), std::vector<std::string>{});
}

// Malformed pins in either list are skipped without failing the whole set. The built-in keys come
// first, and an empty publisher argument selects the built-in publisher name.
TEST(MakeInstallerTrust, JoinsBuiltInAndPolicyKeysAndSkipsMalformedOnes) {
  const InstallerTrust trust = MakeInstallerTrust({kPinA, "not a key"}, {"", kPinB.substr(2), kPinB}, "");
  EXPECT_EQ(trust.keys, (std::vector<KeyPin>{Pin(kPinA), Pin(kPinB)}));
  EXPECT_EQ(trust.publisher, "Parvelle Games Ltd");
  EXPECT_EQ(MakeInstallerTrust({}, {}, "Demo Signer").publisher, "Demo Signer");
  EXPECT_TRUE(MakeInstallerTrust({}, {"x", "y"}, "").keys.empty());
}

// A pinned key anywhere in the chain is enough, but the name must match exactly, including case
// and trailing blanks. A rejected signature stays invalid even with a pinned key, and an empty
// chain gives kUnreadable. An empty trust list gives kNoTrustedKey even for a signature that would
// otherwise verify.
TEST(JudgeSignature, StartsOnlyAValidSignatureWithAPinnedKeyInItsChainAndTheTrustedName) {
  const InstallerTrust trust{{Pin(kPinA)}, "Parvelle Games Ltd"};
  const InstallerTrust noKeys{{}, "Parvelle Games Ltd"};
  using V = SignatureVerdict;
  struct Case {
    const char* what;
    SignatureFacts facts;
    const InstallerTrust* trust;
    InstallerCheck expected;
  };
  const Case cases[] = {
      {"signer key pinned",
       {V::kTrusted, {Pin(kPinA)}, "Parvelle Games Ltd"},
       &trust,
       InstallerCheck::kVerified},
      {"CA key pinned",
       {V::kTrusted, {Pin(kPinB), Pin(kPinA)}, "Parvelle Games Ltd"},
       &trust,
       InstallerCheck::kVerified},
      {"look-alike: the name, another key",
       {V::kTrusted, {Pin(kPinB)}, "Parvelle Games Ltd"},
       &trust,
       InstallerCheck::kUntrustedKey},
      {"pinned key, another name",
       {V::kTrusted, {Pin(kPinA)}, "Someone Else Ltd"},
       &trust,
       InstallerCheck::kWrongPublisher},
      {"pinned key, no common name",
       {V::kTrusted, {Pin(kPinA)}, ""},
       &trust,
       InstallerCheck::kWrongPublisher},
      {"name differs in case",
       {V::kTrusted, {Pin(kPinA)}, "parvelle games ltd"},
       &trust,
       InstallerCheck::kWrongPublisher},
      {"name with a trailing blank",
       {V::kTrusted, {Pin(kPinA)}, "Parvelle Games Ltd "},
       &trust,
       InstallerCheck::kWrongPublisher},
      {"not signed", {V::kNotSigned, {}, ""}, &trust, InstallerCheck::kNotSigned},
      {"rejected, even with a pinned key",
       {V::kRejected, {Pin(kPinA)}, "Parvelle Games Ltd"},
       &trust,
       InstallerCheck::kSignatureInvalid},
      {"valid but no certificates read",
       {V::kTrusted, {}, "Parvelle Games Ltd"},
       &trust,
       InstallerCheck::kUnreadable},
      {"no trusted key at all",
       {V::kTrusted, {Pin(kPinA)}, "Parvelle Games Ltd"},
       &noKeys,
       InstallerCheck::kNoTrustedKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(JudgeSignature(c.facts, *c.trust), c.expected);
  }
}

// DER builders for the shapes of a certificate.
Bytes Tlv(std::uint8_t tag, const Bytes& content) {
  Bytes out{tag};
  const size_t n = content.size();
  // Short form is used below 0x80. Otherwise the length is 0x81 plus one octet, or 0x82 plus two
  // big-endian octets, so 200 bytes of content get 0x81 0xC8.
  if (n < 0x80) {
    out.push_back(static_cast<std::uint8_t>(n));
  } else if (n < 0x100) {
    out.insert(out.end(), {0x81, static_cast<std::uint8_t>(n)});
  } else {
    out.insert(out.end(), {0x82, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
  }
  out.insert(out.end(), content.begin(), content.end());
  return out;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The 200-byte BIT STRING forces long-form lengths. It is encoded as 0x03 0x81 0xC8, and the outer
// SEQUENCE then holds 5 + 203 = 208 bytes, giving 0x30 0x81 0xD0.
const Bytes kSpki = Tlv(0x30, Cat({Tlv(0x30, {0x06, 0x01, 0x2A}), Tlv(0x03, Bytes(200, 0x5A))}));

// The tbs holds a serial INTEGER, then four minimal SEQUENCEs in the slots of signature algorithm,
// issuer, validity and subject, then the key, then [3] extensions. Leaving out the [0] version
// wrapper gives the version 1 shape. The outer SEQUENCE adds an algorithm SEQUENCE and a BIT
// STRING.
Bytes Certificate(bool withVersion, const Bytes& spki = kSpki) {
  const Bytes seq = Tlv(0x30, {0x05, 0x00});
  Bytes tbs = Cat({Tlv(0x02, {0x01}), seq, seq, seq, seq, spki, Tlv(0xA3, {0x30, 0x00})});
  if (withVersion) tbs = Cat({Tlv(0xA0, Tlv(0x02, {0x02})), tbs});
  return Tlv(0x30, Cat({Tlv(0x30, tbs), seq, Tlv(0x03, {0x00, 0x01})}));
}

// An absent result becomes a two-byte marker that equals none of the expected keys, so a miss
// shows as a mismatch.
Bytes View(std::optional<std::span<const std::uint8_t>> span) {
  return span ? Bytes(span->begin(), span->end()) : Bytes{0xDE, 0xAD};
}

TEST(SubjectPublicKeyInfo, FindsTheKeyFieldAsEncoded) {
  // A real certificate (openssl, P-256) and the key openssl exports from it.
  const Bytes real = FromHex(
      "3082018f30820135a00302010202144aeb5bf19f8cabcf139701c1ef58641a016024b4300a06082a8648ce3d040302301d311b"
      "301906035504030c1250617276656c6c652047616d6573204c7464301e170d3236313231333037313335305a170d3336313231"
      "303037313335305a301d311b301906035504030c1250617276656c6c652047616d6573204c74643059301306072a8648ce3d02"
      "0106082a8648ce3d03010703420004691b892b54c407b625837fae5f32cfde0905790b22813ec4a58bef9717d6db9b27328c20"
      "b7165bb30d041f13c510a565cbd2091c4c52206e3daece305ac049b9a3533051301d0603551d0e04160414d3ee792486edf24f"
      "41d73f74593aa2b4fdaee854301f0603551d23041830168014d3ee792486edf24f41d73f74593aa2b4fdaee854300f0603551d"
      "130101ff040530030101ff300a06082a8648ce3d04030203480030450221009920297d2efa72fd5bb67d313d03b4483908fbcc"
      "baa7bc89d2662f4738158a6f02200177b45e953cddc4d5fc3a6ecc1895dc9481d8e40bf56dc8c17df3bb2020a5c2");
  const Bytes realKey = FromHex(
      "3059301306072a8648ce3d020106082a8648ce3d03010703420004691b892b54c407b625837fae5f32cfde0905790b22813ec4"
      "a58bef9717d6db9b27328c20b7165bb30d041f13c510a565cbd2091c4c52206e3daece305ac049b9");
  // The key comes back as its encoded bytes, its own tag and length included.
  EXPECT_EQ(View(SubjectPublicKeyInfo(real)), realKey);
  EXPECT_EQ(View(SubjectPublicKeyInfo(Certificate(true))), kSpki);
  EXPECT_EQ(View(SubjectPublicKeyInfo(Certificate(false))), kSpki) << "a version 1 certificate has no [0]";
}

TEST(SubjectPublicKeyInfo, RefusesWhatIsNotACertificate) {
  const Bytes good = Certificate(true);
  Bytes truncated(good.begin(), good.end() - 1);
  Bytes indefinite = good;
  // Byte 1 is the outer length octet. 0x80 asks for an indefinite length, and 0x85 asks for five
  // length octets.
  indefinite[1] = 0x80;
  Bytes longLength = good;
  longLength[1] = 0x85;  // five length octets
  Bytes highTag = good;
  // Low tag bits all set select the high-tag-number form, and 0x31 is a SET tag rather than a
  // SEQUENCE.
  highTag[0] = 0x3F;
  Bytes notSequence = good;
  notSequence[0] = 0x31;
  // The key slot holds an OCTET STRING instead of a SEQUENCE.
  const Bytes keyNotSequence = Certificate(true, Tlv(0x04, {0x01}));
  // The tbs holds only a serial and two SEQUENCEs, so it ends before the key's slot.
  const Bytes noKey = Tlv(0x30, Tlv(0x30, Cat({Tlv(0x02, {0x01}), Tlv(0x30, {}), Tlv(0x30, {})})));
  // The inner SEQUENCE claims 0x7F bytes while its parent holds only three after the inner header.
  const Bytes innerOverrun = Tlv(0x30, Bytes{0x30, 0x7F, 0x02, 0x01, 0x01});
  struct Case {
    const char* what;
    Bytes der;
  };
  const Case cases[] = {
      {"empty", {}},
      {"one byte", {0x30}},
      {"truncated", truncated},
      {"indefinite", indefinite},
      {"five length octets", longLength},
      {"high tag", highTag},
      {"a SET", notSequence},
      {"key not a SEQUENCE", keyNotSequence},
      {"fields missing", noKey},
      {"inner length beyond its parent", innerOverrun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(SubjectPublicKeyInfo(c.der).has_value());
  }
}

}  // namespace
