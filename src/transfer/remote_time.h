#pragma once
#include <cstdint>
#include <string_view>

// Date-time values of the resume decision: whole seconds since 1 January 1601, 00:00,
// so that a later moment is larger and 0 stands for no time at all.
namespace parv::transfer {

using DateTime = std::int64_t;

// The value of a calendar date and time; 0 when the date does not exist.
DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second);

// Reads an HTTP date such as "Tue, 15 Nov 1994 08:12:31 GMT" (Greenwich time).
// The weekday is dropped with everything up to the first ", "; without one, the first
// character goes (so "15 Nov ..." reads as the 5th). The rest is read as
//   day month-name year [ hh:mm[:ss] ]
// with blanks between. 0 when the text is empty or does not read.
DateTime ParseHTTPDate(std::string_view text);

// Local time moved to Greenwich time by the standard bias (minutes, Greenwich = local + bias;
// daylight saving is not used). 0 when `local` is 0 or the result would not be a time.
DateTime LocalTimeToGMTValue(DateTime local, std::int32_t biasMinutes);

}  // namespace parv::transfer
