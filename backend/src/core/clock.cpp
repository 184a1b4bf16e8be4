/*
 * Converts microsecond UTC time points to and from ISO 8601 text: format_iso splits a point into
 * calendar date and time of day, and parse_iso reads the same layout back.
 */
#include "core/clock.h"

#include <cstdio>

namespace varnok::core {

std::string format_iso(SysTime t) {
  using namespace std::chrono;
  // floor rather than a cast, so a time before 1970 falls on the previous day and its time of day
  // stays non-negative.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss hms{t - day};
  const auto micros = hms.subseconds().count();
  char buf[64];
  // A time exactly on a whole second prints with no fraction; one 5 µs later prints ".000005".
  if (micros == 0) {
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02ld:%02ld:%02lld+00:00", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), long(hms.hours().count()),
                  long(hms.minutes().count()), static_cast<long long>(hms.seconds().count()));
  } else {
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02ld:%02ld:%02lld.%06lld+00:00",
                  int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()),
                  long(hms.hours().count()), long(hms.minutes().count()),
                  static_cast<long long>(hms.seconds().count()), static_cast<long long>(micros));
  }
  return buf;
}

std::string now_iso() {
  return format_iso(std::chrono::time_point_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now()));
}

std::optional<SysTime> parse_iso(const std::string& text) {
  using namespace std::chrono;
  int y = 0;
  unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
  int consumed = 0;
  // Each field reads at most its width, so a shortened field, such as a month written as one
  // digit, leaves the count below 19 and is rejected.
  if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u%n", &y, &mo, &d, &h, &mi, &s,
                  &consumed) != 6 ||
      consumed != 19) {
    return std::nullopt;
  }
  long long micros = 0;
  size_t i = 19;
  if (i < text.size() && text[i] == '.') {
    ++i;
    int digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      // Digits after the sixth are skipped, which truncates: ".5" gives 500000 µs, ".1234567"
      // gives 123456 µs.
      if (digits < 6) {
        micros = micros * 10 + (text[i] - '0');
        ++digits;
      }
      ++i;
    }
    if (digits == 0) return std::nullopt;
    for (; digits < 6; ++digits) micros *= 10;
  }
  const std::string rest = text.substr(i);
  if (rest != "+00:00" && rest != "Z" && !rest.empty()) return std::nullopt;
  const year_month_day ymd{year{y}, month{mo}, day{d}};
  // ok() rejects days like the 31st of a 30-day month; a second of 60 passes and adds 60 s, the
  // same instant as second 0 of the next minute.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
  return SysTime{sys_days{ymd}.time_since_epoch() + hours{h} + minutes{mi} + seconds{s} +
                 microseconds{micros}};
}

}  // namespace varnok::core
