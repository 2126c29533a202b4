/*
 * Checks the address helpers: splitting a port off the part after the scheme, escaping spaces in
 * http addresses, and choosing the idle limit from the file name.
 */
#include <gtest/gtest.h>

#include "transfer/url.h"

namespace {

using namespace parv::transfer;

TEST(ExtractPort, CutsThePortOutOfTheRemainder) {
  // In these rows, ExtractPort cuts ":port" out of the remainder and returns the host separately.
  // No port gives 80. Digits are read up to the first non-digit, so "12ab" gives 12. Text that
  // does not start with a digit, or a value above 65535, gives 0, though the port text is still
  // removed.
  struct Case {
    const char* remainder;
    int port;
    const char* host;
    const char* rest;
  } cases[] = {
      {"host/dir/file.exe", 80, "host", "host/dir/file.exe"},
      {"host:8080/dir/file.exe", 8080, "host", "host/dir/file.exe"},
      {"host:21000", 21000, "host", "host"},
      {"host:abc/x", 0, "host", "host/x"},
      {"host:99999/x", 0, "host", "host/x"},
      {"host:12ab/x", 12, "host", "host/x"},
      {"host:99999999999999999999999/x", 0, "host", "host/x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remainder);
    const HostPort hp = ExtractPort(c.remainder);
    EXPECT_EQ(hp.port, c.port);
    EXPECT_EQ(hp.host, c.host);
    EXPECT_EQ(hp.remainder, c.rest);
  }
}

TEST(EscapeSpacesForHttp, OnlyTouchesHttpAddresses) {
  EXPECT_EQ(EscapeSpacesForHttp("http://h/a b c.exe"), "http://h/a%20b%20c.exe");
  EXPECT_EQ(EscapeSpacesForHttp("ftp://h/a b.exe"), "ftp://h/a b.exe");
}

TEST(IdleLimitMsFor, TextPagesWaitLessThanFiles) {
  // Only the last extension counts: .txt and .shtml get 20000 ms, and anything else, such as
  // .txt.exe, gets 60000 ms.
  EXPECT_EQ(IdleLimitMsFor("http://h/a.txt"), 20000u);
  EXPECT_EQ(IdleLimitMsFor("http://h/a.shtml"), 20000u);
  EXPECT_EQ(IdleLimitMsFor("http://h/a.exe"), 60000u);
  EXPECT_EQ(IdleLimitMsFor("http://h/a.txt.exe"), 60000u);
}

}  // namespace
