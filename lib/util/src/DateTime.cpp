// DateTime: calendar arithmetic on day counts and the XML date-time text form.
#include "util/DateTime.h"

#include "util/Convert.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace util {

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// 30 December 1899 counted from 1 January 1970.
constexpr std::int64_t kEpochOffset = -25569;
// Day numbers of 1 January 0001 and 31 December 9999 since 30 December 1899.
constexpr std::int64_t kFirstDay = -693593;
constexpr std::int64_t kLastDay = 2958465;

// Example: 1900 is not a leap year, while 2000 is.
bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must lie in 1 to 12. EncodeDate checks the month before it calls this function.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Days since 1 January 1970 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil: day 0 gives 1970-01-01. The year is moved back for January and
// February because the count runs from March.
DateFields CivilFromDays(std::int64_t z) {
  z += 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  DateFields f;
  f.day = int(doy - (153 * mp + 2) / 5 + 1);
  f.month = int(mp < 10 ? mp + 3 : mp - 9);
  f.year = int(yoe + era * 400 + (f.month <= 2));
  return f;
}

// Whole days and milliseconds of the time of day, or nothing for values outside the calendar.
struct DayAndMs {
  std::int64_t day;
  std::int64_t ms;
};
// The first range check, one day wider than the calendar, keeps the int64 conversion in range. The
// fraction is taken as an absolute value, so -1.25 is day -1 at 06:00, which matches
// CombineDateTime. When rounding reaches a full day, the day moves one step away from zero.
std::optional<DayAndMs> SplitDateTime(TDateTime value) {
  if (!std::isfinite(value) || value < double(kFirstDay) - 1 || value > double(kLastDay) + 1) return std::nullopt;
  double whole = std::trunc(value);
  DayAndMs r{std::int64_t(whole), std::llround(std::fabs(value - whole) * double(kMsPerDay))};
  if (r.ms >= kMsPerDay) {
    r.ms -= kMsPerDay;
    r.day += value < 0 ? -1 : 1;
  }
  if (r.day < kFirstDay || r.day > kLastDay) return std::nullopt;
  return r;
}

// A reader of fixed-width digit fields and single characters.
class FieldCursor {
public:
  explicit FieldCursor(std::string_view text) : text_(text) {}
  bool Char(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  std::optional<int> Digits(int count) {
    if (pos_ + std::size_t(count) > text_.size()) return std::nullopt;
    int v = 0;
    for (int i = 0; i < count; ++i) {
      char c = text_[pos_ + std::size_t(i)];
      if (c < '0' || c > '9') return std::nullopt;
      v = v * 10 + (c - '0');
    }
    pos_ += std::size_t(count);
    return v;
  }
  bool AtEnd() const { return pos_ == text_.size(); }

private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

struct XMLDateTimeFields {
  // Month and day default to 1, so the text "2024" reads as 1 January 2024.
  DateFields date{0, 1, 1};
  TimeFields time;
  int zoneSign = 0;  // +1 for "+", -1 for "-", 0 for "Z" or none
  int zoneHour = 0, zoneMinute = 0;
};

// The optional ":" mm, ":" ss and "." fff after the hour, each only after the one before.
bool ReadTimeTail(FieldCursor& c, TimeFields& t) {
  if (!c.Char(':')) return true;
  auto mm = c.Digits(2);
  if (!mm) return false;
  t.minute = *mm;
  if (!c.Char(':')) return true;
  auto ss = c.Digits(2);
  if (!ss) return false;
  t.second = *ss;
  if (!c.Char('.')) return true;
  auto fff = c.Digits(3);
  if (!fff) return false;
  t.millisecond = *fff;
  return true;
}

// With no zone, nothing is read; any leftover text is then rejected by AtEnd.
bool ReadZone(FieldCursor& c, XMLDateTimeFields& f) {
  if (c.Char('Z')) return true;
  if (c.Char('+')) f.zoneSign = 1;
  else if (c.Char('-')) f.zoneSign = -1;
  else return true;
  auto hh = c.Digits(2);
  if (!hh) return false;
  f.zoneHour = *hh;
  if (!c.Char(':')) return true;
  auto mm = c.Digits(2);
  if (!mm) return false;
  f.zoneMinute = *mm;
  return true;
}

std::optional<XMLDateTimeFields> ReadXMLDateTime(std::string_view text) {
  FieldCursor c(text);
  XMLDateTimeFields f;
  auto year = c.Digits(4);
  if (!year) return std::nullopt;
  f.date.year = *year;
  if (c.Char('-')) {
    auto month = c.Digits(2);
    if (!month) return std::nullopt;
    f.date.month = *month;
    if (c.Char('-')) {
      auto day = c.Digits(2);
      if (!day) return std::nullopt;
      f.date.day = *day;
    }
  }
  // A zone is only read after a time, so "2024-01-01Z" fails the AtEnd check.
  if (c.Char('T')) {
    auto hh = c.Digits(2);
    if (!hh) return std::nullopt;
    f.time.hour = *hh;
    if (!ReadTimeTail(c, f.time) || !ReadZone(c, f)) return std::nullopt;
  }
  if (!c.AtEnd()) return std::nullopt;
  return f;
}

}  // namespace

TDateTime EncodeDate(int year, int month, int day) {
  // The checks run in this order so that DaysInMonth only ever sees a valid month.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    throw EConvertError("Invalid argument to date encode");
  return double(DaysFromCivil(year, month, day) - kEpochOffset);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 || millisecond < 0 ||
      millisecond >= 1000)
    throw EConvertError("Invalid argument to time encode");
  // Example: 12:00:00.000 is 43200000 ms out of 86400000, which is 0.5.
  return double(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / double(kMsPerDay);
}

// For dates before 30 December 1899 the time moves further from zero, because SplitDateTime reads
// the fraction as an absolute value.
TDateTime CombineDateTime(TDateTime date, TDateTime time) { return date < 0 ? date - time : date + time; }

DateFields DecodeDate(TDateTime value) {
  auto split = SplitDateTime(value);
  if (!split) return DateFields{};
  return CivilFromDays(split->day + kEpochOffset);
}

TimeFields DecodeTime(TDateTime value) {
  auto split = SplitDateTime(value);
  if (!split) return TimeFields{};
  std::int64_t ms = split->ms;
  TimeFields t;
  t.millisecond = int(ms % 1000);
  t.second = int(ms / 1000 % 60);
  t.minute = int(ms / 60000 % 60);
  t.hour = int(ms / 3600000);
  return t;
}

std::string DateTimeToXMLText(TDateTime value) {
  DateFields d = DecodeDate(value);
  char buf[64];
  // A value without a fraction gets the date-only form. Values outside the calendar decode to
  // all-zero fields.
  if (value == std::trunc(value)) {
    std::snprintf(buf, sizeof buf, "%.4d-%.2d-%.2d", d.year, d.month, d.day);
  } else {
    TimeFields t = DecodeTime(value);
    std::snprintf(buf, sizeof buf, "%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ", d.year, d.month, d.day, t.hour, t.minute,
                  t.second, t.millisecond);
  }
  return buf;
}

TDateTime XMLTextToDateTime(std::string_view text) {
  auto f = ReadXMLDateTime(text);
  if (!f) throw EConvertError("XML DateTime conversion error (" + std::string(text) + ")");
  // Impossible fields, such as month 13 or hour 24, raise the encode errors from EncodeDate or
  // EncodeTime.
  TDateTime date = EncodeDate(f->date.year, f->date.month, f->date.day);
  TDateTime time = EncodeTime(f->time.hour, f->time.minute, f->time.second, f->time.millisecond);
  TDateTime result = CombineDateTime(date, time);
  // The offset is applied to the raw day count. Example: "2024-01-01T12:00+02:00" gives 10:00 on
  // that day.
  if (f->zoneSign != 0) result -= f->zoneSign * EncodeTime(f->zoneHour, f->zoneMinute, 0, 0);
  return result;
}

}  // namespace util
