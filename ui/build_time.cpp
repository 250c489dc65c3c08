/*
 * Turns the compiler's date and time strings into one timestamp with a weekday. The date is cut at
 * fixed columns and checked against the calendar before the weekday is derived from it, and a date
 * that fails gives an empty string.
 */
#include "ui/build_time.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace {

constexpr std::array<std::string_view, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday comes first because the C encoding of a weekday, 0 for Sunday, is the index.
constexpr std::array<std::string_view, 7> WEEKDAYS = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The compiler pads a one-digit day with a space: "Jan  5 2024".
int ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters count as failure too: "1x" gives -1, not 1.
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

}  // namespace

std::string FormatBuildTime(std::string_view date, std::string_view time) {
  // The length makes the fixed columns valid: month at 0, day at 4, year at 7.
  if (date.size() != 11 || time.size() != 8) return {};
  unsigned month = 0;
  while (month < MONTHS.size() && MONTHS[month] != date.substr(0, 3)) ++month;
  const int day = ParseNumber(date.substr(4, 2));
  const int year = ParseNumber(date.substr(7, 4));
  if (month == MONTHS.size() || day < 0 || year < 0) return {};
  const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(month + 1),
                                        std::chrono::day(static_cast<unsigned>(day))};
  if (!ymd.ok()) return {};
  const std::chrono::weekday weekday{std::chrono::sys_days(ymd)};
  char text[48];
  // The precision in %.8s matters because a string_view need not end in a null; the two tables
  // hold literals, which do.
  std::snprintf(text, sizeof text, "%s %s %02d %.8s %04d", WEEKDAYS[weekday.c_encoding()].data(),
                MONTHS[month].data(), day, time.data(), year);
  return text;
}

const std::string g_strBuildTime = FormatBuildTime(__DATE__, __TIME__);
