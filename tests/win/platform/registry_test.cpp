#include <gtest/gtest.h>
#include <winternl.h>

#include <string>
#include <vector>

#include "platform/registry.h"
#include "title_windows.h"

namespace {

using parv::platform::ReadRegistryString;

// The number of handles this process holds, from the system's handle table (Wine answers
// this query; its GetProcessHandleCount always says 0). -1 when the query fails.
long HandleCount() {
  struct Entry {
    PVOID object;
    ULONG_PTR process;
    ULONG_PTR handle;
    ULONG access;
    USHORT creatorBackTrace;
    USHORT objectType;
    ULONG attributes;
    ULONG reserved;
  };
  struct Table {
    ULONG_PTR count;
    ULONG_PTR reserved;
    Entry entries[1];
  };
  constexpr auto kExtendedHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(64);
  constexpr NTSTATUS kBufferTooSmall = static_cast<NTSTATUS>(0xC0000004L);
  std::vector<ULONG_PTR> buffer(8192);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ULONG bytes = static_cast<ULONG>(buffer.size() * sizeof(ULONG_PTR));
    ULONG needed = 0;
    const NTSTATUS status =
        NtQuerySystemInformation(kExtendedHandleInformation, buffer.data(), bytes, &needed);
    if (status == kBufferTooSmall) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (status != 0) return -1;
    const auto* table = reinterpret_cast<const Table*>(buffer.data());
    long count = 0;
    for (ULONG_PTR i = 0; i < table->count; ++i)
      if (table->entries[i].process == GetCurrentProcessId()) ++count;
    return count;
  }
  return -1;
}

// Values of every kind under a key of this test process's own in the prefix's real
// registry, written with the registry API and removed afterwards.
class ReadRegistryStringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, subkey_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    const auto set = [key](const char* name, DWORD type, const void* data, size_t size) {
      ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)),
                ERROR_SUCCESS);
    };
    const std::string folder = "C:\\Games\\Parvelle Hearts";
    set("InstallPath", REG_SZ, folder.c_str(), folder.size() + 1);
    set("Empty", REG_SZ, "", 1);
    set("Expandable", REG_EXPAND_SZ, "%WINDIR%\\x", 11);
    for (const auto& [name, number] :
         {std::pair{"Seven", 7u}, {"Zero", 0u}, {"Large", 100000u}, {"Negative", 0x80000000u}})
      set(name, REG_DWORD, &number, sizeof number);
    const unsigned char binary[] = {0x01, 0x02, 0xFF};
    set("Binary", REG_BINARY, binary, sizeof binary);
    set("NoData", REG_BINARY, nullptr, 0);
    const std::string text499(499, 'a');
    set("Fits", REG_SZ, text499.c_str(), 500);
    const std::string text600(599, 'b');
    set("TooLong", REG_SZ, text600.c_str(), 600);
    RegCloseKey(key);
  }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, subkey_.c_str()); }

  const std::string subkey_ = "Software\\ParvTests\\Registry" + ProcessToken();
};

TEST_F(ReadRegistryStringTest, EveryKindOfValueAsText) {
  struct Case {
    const char* value;
    std::string expected;
  };
  const Case cases[] = {
      {"InstallPath", "C:\\Games\\Parvelle Hearts"},
      {"Empty", ""},
      {"Expandable", "%WINDIR%\\x"},
      {"Seven", "007"},
      {"Zero", "000"},
      {"Large", "100000"},
      {"Negative", "000"},
      {"Binary", "0102FF"},
      {"NoData", ""},
      {"Fits", std::string(499, 'a')},
      {"TooLong", ""},
      {"Missing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, subkey_, c.value), c.expected);
  }
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, subkey_ + "\\NoSuchKey", "InstallPath"), "");
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "Software\\ParvTests\\NoSuchKey", "X"), "");
}

// The process's handle count shows a key left open: first prove that it does here, then
// that no path of the reader leaves one.
TEST_F(ReadRegistryStringTest, LeavesNoKeyOpen) {
  ReadRegistryString(HKEY_CURRENT_USER, subkey_, "InstallPath");  // opens HKCU once for good
  const long before = HandleCount();
  ASSERT_GT(before, 0);
  HKEY leaked = nullptr;
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, subkey_.c_str(), &leaked), ERROR_SUCCESS);
  ASSERT_EQ(HandleCount(), before + 1) << "the handle count cannot observe an open key";
  RegCloseKey(leaked);
  ASSERT_EQ(HandleCount(), before);

  // No SCOPED_TRACE here: the first one on a thread makes the test framework open handles.
  for (const char* value : {"InstallPath", "Seven", "Binary", "TooLong", "Missing"}) {
    ReadRegistryString(HKEY_CURRENT_USER, subkey_, value);
    EXPECT_EQ(HandleCount(), before) << value;
  }
  ReadRegistryString(HKEY_CURRENT_USER, subkey_ + "\\NoSuchKey", "InstallPath");
  EXPECT_EQ(HandleCount(), before);
}

}  // namespace
