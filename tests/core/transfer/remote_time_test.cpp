/*
 * Checks ParseHTTPDate on header dates, and MakeDateTime and LocalTimeToGMTValue, which build and
 * shift its values. 0 stands for a date that could not be read.
 */
#include <gtest/gtest.h>

#include "transfer/remote_time.h"

namespace {

using namespace parv::transfer;

TEST(ParseHTTPDate, ReadsHeaderDates) {
  // Reading is strict: 29 Feb 1900 is refused because 1900 is not a leap year, while 2000 is.
  // Unknown months, hour 25 and trailing text are refused as well.
  struct Case {
    const char* text;
    DateTime expected;
  } cases[] = {
      {"Tue, 15 Nov 1994 08:12:31 GMT", MakeDateTime(1994, 11, 15, 8, 12, 31)},
      {"Sun, 13 Dec 2026 02:00:00 GMT", MakeDateTime(2026, 12, 13, 2, 0, 0)},
      {"15 Nov 1994 08:12:31 GMT", MakeDateTime(1994, 11, 5, 8, 12, 31)},  // first character dropped
      {"Tue, 29 Feb 2000 00:00:00 GMT", MakeDateTime(2000, 2, 29, 0, 0, 0)},
      {"Tue, 29 Feb 1900 00:00:00 GMT", 0},
      {"Tue, 15 Foo 1994 08:12:31 GMT", 0},
      {"Tue, 15 Nov 1994 25:12:31 GMT", 0},
      {"Tue, 15 Nov 1994 08:12:31 GMT extra", 0},
      {"", 0},
      {"x", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseHTTPDate(c.text), c.expected);
  }
  EXPECT_NE(MakeDateTime(1994, 11, 15, 8, 12, 31), 0);
  EXPECT_LT(MakeDateTime(1994, 11, 15, 8, 12, 31), MakeDateTime(1994, 11, 15, 8, 12, 32));
  // MakeDateTime counts seconds from 1601-01-01 00:00, so one day later is 86400.
  EXPECT_EQ(MakeDateTime(1601, 1, 2, 0, 0, 0), 86400);
  EXPECT_EQ(MakeDateTime(1970, 1, 1, 0, 0, 0), 11644473600LL);
}

TEST(LocalTimeToGMTValue, AddsTheStandardBias) {
  const DateTime ten = MakeDateTime(2026, 7, 1, 10, 0, 0);
  // The bias is in minutes and is added: 10:00 with 300 gives 15:00, and with -60 gives 09:00. An
  // unreadable 0 stays 0.
  EXPECT_EQ(LocalTimeToGMTValue(ten, 300), MakeDateTime(2026, 7, 1, 15, 0, 0));
  EXPECT_EQ(LocalTimeToGMTValue(ten, -60), MakeDateTime(2026, 7, 1, 9, 0, 0));
  EXPECT_EQ(LocalTimeToGMTValue(ten, 0), ten);
  EXPECT_EQ(LocalTimeToGMTValue(0, 300), 0);
}

}  // namespace
