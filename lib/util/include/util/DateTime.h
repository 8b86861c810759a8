// DateTime: day-count date-time values, their calendar fields and the XML date-time text form.
//
// A value counts days since 30 December 1899; its fraction is the time of day.
#pragma once

#include <string>
#include <string_view>

namespace util {

using TDateTime = double;

struct DateFields {
  int year = 0, month = 0, day = 0;
};
struct TimeFields {
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Years 1 to 9999 with a day that exists; otherwise EConvertError "Invalid argument to date encode".
TDateTime EncodeDate(int year, int month, int day);
// hour < 24, minute < 60, second < 60, millisecond < 1000; otherwise EConvertError
// "Invalid argument to time encode".
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
// The date, plus the time of day (minus it for dates before 30 December 1899).
TDateTime CombineDateTime(TDateTime date, TDateTime time);

// Calendar fields of a value; all zero for values outside years 1 to 9999. The time of day is
// rounded to the millisecond (a carry moves to the next day).
DateFields DecodeDate(TDateTime value);
TimeFields DecodeTime(TDateTime value);

// "%.4d-%.2d-%.2d" for a value without fraction, otherwise "%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ".
std::string DateTimeToXMLText(TDateTime value);
// YYYY[-MM[-DD]][Thh[:mm[:ss[.fff]]][Z|(+|-)hh[:mm]]], each field exactly that many digits; a zone
// "+" subtracts its offset, "-" adds it. Other text: EConvertError
// "XML DateTime conversion error (text)"; an impossible date or time: the encode errors above.
TDateTime XMLTextToDateTime(std::string_view text);

}  // namespace util
