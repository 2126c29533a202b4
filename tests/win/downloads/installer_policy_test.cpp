/*
 * Checks how ReadInstallerTrust turns a registry key into the trusted installer keys and the
 * publisher name. Each test writes values under its own per-process key in HKEY_CURRENT_USER and
 * reads them back through Read. The expected key list always starts with BuiltInInstallerKeys,
 * followed by each well-formed key from the policy. The publisher falls back to a fixed default
 * name when the value is missing, of another type or empty.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "downloads/installer_policy.h"

namespace {

using namespace parv::downloads;

const std::string kPinA = "00112233445566778899AABBCCDDEEFF00112233445566778899aabbccddeeff";
const std::string kPinB = "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100";

// A policy key of this test's own under HKEY_CURRENT_USER (the reader takes any root), so
// tests running side by side never see each other's values; removed again at the end.
class InstallerPolicyTest : public testing::Test {
 protected:
  void SetUp() override {
    subkey_ = L"Software\\ParvelleTests\\InstallerPolicy-" + std::to_wstring(GetCurrentProcessId());
    // Removes anything left by an earlier run with the same process id before the key is created
    // afresh.
    RegDeleteTreeW(HKEY_CURRENT_USER, subkey_.c_str());
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, subkey_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    RegCloseKey(key_);
    RegDeleteTreeW(HKEY_CURRENT_USER, subkey_.c_str());
  }

  void Set(const wchar_t* name, DWORD type, const std::wstring& data) {
    // The size counts exactly the characters in data, so a terminator is stored only when the
    // caller appends one; the publisher test stores both forms.
    ASSERT_EQ(RegSetValueExW(key_, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }

  InstallerTrust Read() { return ReadInstallerTrust(HKEY_CURRENT_USER, subkey_); }

  std::wstring subkey_;
  HKEY key_ = nullptr;
};

// Widens one byte at a time, which is enough for the ASCII hex strings used here.
std::wstring Wide(const std::string& text) {
  return std::wstring(text.begin(), text.end());
}

// A build may carry keys of its own (empty by default); the policy's come after them.
TEST_F(InstallerPolicyTest, NoValuesMeanOnlyTheBuiltInKeysAndTheMakersName) {
  const InstallerTrust trust = Read();
  EXPECT_EQ(trust.keys, BuiltInInstallerKeys());
  EXPECT_EQ(trust.publisher, "Parvelle Games Ltd");
  const InstallerTrust missing = ReadInstallerTrust(HKEY_CURRENT_USER, subkey_ + L"\\Missing");
  EXPECT_EQ(missing.keys, BuiltInInstallerKeys());
  EXPECT_EQ(missing.publisher, "Parvelle Games Ltd");
}

TEST_F(InstallerPolicyTest, ReadsEveryWellFormedKeyOfTheMultiString) {
  using namespace std::string_literals;
  // Only kPinA and kPinB are well formed: "not a key" and kPinB without its first digit are
  // dropped, and the list ends with the double null a multi-string needs.
  Set(L"InstallerKeys", REG_MULTI_SZ,
      Wide(kPinA) + L'\0' + L"not a key" + L'\0' + Wide(kPinB.substr(1)) + L'\0' + Wide(kPinB) + L'\0' +
          L'\0');
  std::vector<KeyPin> expected = BuiltInInstallerKeys();
  // kPinA mixes upper and lower case but must give the same key as its all-lower-case spelling.
  expected.push_back(*ParseKeyPin("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"));
  expected.push_back(*ParseKeyPin(kPinB));
  EXPECT_EQ(Read().keys, expected);
}

TEST_F(InstallerPolicyTest, IgnoresValuesOfAnotherTypeOrTooLong) {
  Set(L"InstallerKeys", REG_SZ, Wide(kPinA));
  EXPECT_EQ(Read().keys, BuiltInInstallerKeys()) << "a plain string is not the policy's list";

  std::wstring huge;
  while (huge.size() * sizeof(wchar_t) <= 64 * 1024) huge += Wide(kPinA) + L'\0';
  Set(L"InstallerKeys", REG_MULTI_SZ, huge + L'\0');
  EXPECT_EQ(Read().keys, BuiltInInstallerKeys());

  Set(L"InstallerPublisher", REG_EXPAND_SZ, L"Someone Else Ltd");
  EXPECT_EQ(Read().publisher, "Parvelle Games Ltd");
}

TEST_F(InstallerPolicyTest, TakesThePublisherExactlyAsWritten) {
  // "Parvelle Gämes Ltd" with a-umlaut: kept as UTF-8, not folded to a look-alike.
  Set(L"InstallerPublisher", REG_SZ, std::wstring(L"Parvelle G\u00e4mes Ltd") + L'\0');
  EXPECT_EQ(Read().publisher, "Parvelle G\xc3\xa4mes Ltd");
  Set(L"InstallerPublisher", REG_SZ, std::wstring(L"Demo Signer"));  // stored without its terminator
  EXPECT_EQ(Read().publisher, "Demo Signer");
  Set(L"InstallerPublisher", REG_SZ, std::wstring(L"") + L'\0');
  EXPECT_EQ(Read().publisher, "Parvelle Games Ltd");
}

}  // namespace
