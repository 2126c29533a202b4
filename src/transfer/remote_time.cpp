/*
 * Turns calendar fields, HTTP date texts and local times into seconds counted from 1 January 1601.
 * ParseHTTPDate cuts the zone and weekday, reads the fields with NextWord, MonthOfName and
 * SmallNumber, and leaves the range checks on the finished fields to MakeDateTime; a field that
 * fails gives 0.
 */
#include "transfer/remote_time.h"

#include <string>

#include "config/string_helpers.h"
#include "transfer/bounded_number.h"

namespace parv::transfer {

namespace {
bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1 January 1601 to 1 January of `year`.
std::int64_t DaysBeforeYear(int year) {
  // Counts leap days from 1601, the year after a 400-year cycle starts, so y/4 - y/100 + y/400 is
  // exact: 1605 gives 4*365 + 1 = 1461.
  const std::int64_t y = year - 1601;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

std::string_view NextWord(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const std::size_t end = text.find(' ');
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  return word;
}

int MonthOfName(std::string_view word) {
  static constexpr const char* kNames[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                           "jul", "aug", "sep", "oct", "nov", "dec"};
  // Only the first three letters count, so "September" reads as 9.
  if (word.size() < 3) return 0;
  const std::string lower = config::ToLowerAscii(word.substr(0, 3));
  for (int m = 0; m < 12; ++m) {
    if (lower == kNames[m]) return m + 1;
  }
  return 0;
}

int SmallNumber(std::string_view text, int max) {
  const auto value = ParseDecimal(text);
  // -1 for anything unreadable or above max; MakeDateTime then rejects it as out of range.
  return value && *value <= max ? static_cast<int>(*value) : -1;
}
}  // namespace

DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return 0;
  }
  std::int64_t days = DaysBeforeYear(year) + day - 1;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return ((days * 24 + hour) * 60 + minute) * 60 + second;
}

DateTime ParseHTTPDate(std::string_view text) {
  if (text.empty()) return 0;
  std::string rest(text);
  for (std::size_t at = rest.find(" GMT"); at != std::string::npos; at = rest.find(" GMT", at)) {
    rest.erase(at, 4);
  }
  const std::size_t comma = rest.find(", ");
  rest = comma == std::string::npos ? rest.substr(1) : rest.substr(comma + 2);

  std::string_view words = rest;
  const int day = SmallNumber(NextWord(words), 31);
  const int month = MonthOfName(NextWord(words));
  const int year = SmallNumber(NextWord(words), 9999);
  int clock[3] = {0, 0, 0};
  std::string_view time = NextWord(words);
  // The clock may be absent (midnight), hh:mm (seconds 0) or hh:mm:ss; an hour without ":" fails.
  // Hours up to 59 pass here and MakeDateTime bounds them to 23.
  for (int k = 0; k < 3 && !time.empty(); ++k) {
    const std::size_t colon = time.find(':');
    clock[k] = SmallNumber(time.substr(0, colon), 59);
    if (clock[k] < 0 || (k == 0 && colon == std::string_view::npos)) return 0;
    time.remove_prefix(colon == std::string_view::npos ? time.size() : colon + 1);
  }
  // A fourth clock part or any word after the clock fails the whole date.
  if (!time.empty() || !NextWord(words).empty()) return 0;
  return MakeDateTime(year, month, day, clock[0], clock[1], clock[2]);
}

DateTime LocalTimeToGMTValue(DateTime local, std::int32_t biasMinutes) {
  if (local == 0) return 0;
  // E.g. a bias of -60 moves 10:00 local to 09:00 Greenwich time.
  const DateTime moved = local + static_cast<DateTime>(biasMinutes) * 60;
  return moved > 0 ? moved : 0;
}

}  // namespace parv::transfer
