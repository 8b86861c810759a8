// XML text conversions: entity escaping and decoding, UTF-8, base64 and the date-time text form.
#include <gtest/gtest.h>

#include "XML/XMLError.h"
#include "XML/XMLText.h"
#include "util/Convert.h"
#include "util/DateTime.h"

using namespace xml;

namespace {

// Holds each byte value from `from` to 255 once, in rising order; from 0 that is 256 characters
// starting with NUL.
std::string AllBytes(int from) {
  std::string s;
  for (int c = from; c < 256; ++c) s += static_cast<char>(c);
  return s;
}

}  // namespace

// Control bytes below 32 become decimal references. Tab, newline, form feed, carriage return and
// NUL pass unchanged, like every byte from 128 up.
TEST(XMLText, EscapeEntities) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a<b & c", "a&lt;b &amp; c"},
      {"\"'>", "&quot;&apos;&gt;"},
      {"\x01\x08\x0b\x0e\x1f", "&#1;&#8;&#11;&#14;&#31;"},
      {"\t\n\f\r \xe9\xff/", "\t\n\f\r \xe9\xff/"},
      {std::string("\0", 1), std::string("\0", 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeEntities(c.in), c.out) << c.in;
}

// "&#x41;" skips the x, so 4 and 1 make 41, the byte ')'. When the text after '&' begins a known
// name without finishing it, only the '&' is lost; otherwise the '&' and the next character are
// copied as they are.
TEST(XMLText, DecodeEntities) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
      {"&#65;&#9;", "A\t"},
      {"&#300;", "?"},
      {"&#256;", "?"},
      {"&#255;", "\xff"},
      {"&#x41;", ")"},  // only the digits count
      {"&#65", "A"},    // the end of the text ends the reference
      {"&#;x", std::string("\0x", 2)},
      {"&lx", "lx"},
      {"&ampx", "ampx"},
      {"&z", "&z"},
      {"a&", "a&"},
      {"&&amp;", "&&amp;"},  // "&" keeps the character after it
      {"no entities", "no entities"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeEntities(c.in), c.out) << c.in;
}

TEST(XMLText, EscapeThenDecodeGivesEveryByteBack) {
  std::string all = AllBytes(0);
  EXPECT_EQ(DecodeEntities(EscapeEntities(all)), all);
}

// Two-byte sequences join their low bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9, and C3 41 gives (3
// << 6) | 1 = 0xC1. Results above 255 become '?'.
TEST(XMLText, UTF8Conversion) {
  struct Case {
    std::string utf8, ansi;
  } cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9", "\xE9"},
      {"\xC2\x80", "\x80"},
      {"\xC4\x80", "?"},              // two bytes, code 256
      {"\xE2\x82\xAC!", "?!"},        // three bytes
      {"\xF0\x9F\x98\x80x", "x"},     // four-byte lead and its continuations dropped
      {"\xC0\xAF\xFE\xFFx", "x"},     // invalid leads and a stray continuation dropped
      {"a\xC3", "a"},                 // cut off
      {"a\xE2\x82", "a"},
      {"\xC3\x41", "\xC1"},           // the second byte is taken whatever it is
  };
  for (const Case& c : cases) EXPECT_EQ(UTF8ToAnsi(c.utf8), c.ansi) << c.utf8;
  EXPECT_EQ(AnsiToUTF8("a\xE9\xFF"), "a\xC3\xA9\xC3\xBF");
  std::string all = AllBytes(0);
  EXPECT_EQ(UTF8ToAnsi(AnsiToUTF8(all)), all);
}

TEST(XMLText, Base64) {
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64Encode(c.bytes), c.text);
    EXPECT_EQ(Base64Decode(c.text), c.bytes);
  }
  std::string all = AllBytes(0);
  EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
  EXPECT_EQ(Base64Decode("Zm8!"), std::string("fo\0", 3));  // "!" counts as 0
  EXPECT_EQ(Base64Decode("Zm=v").size(), 2u);              // "=" among the last two shortens
  // A length that is not a multiple of four throws EXMLError.
  try {
    Base64Decode("Zm9");
    FAIL() << "no error";
  } catch (const EXMLError& e) {
    EXPECT_EQ(e.Message(), "bad base64 length");
  }
}

// Each byte widens to the UTF-16 unit of the same value, and narrowing turns units above 255 into
// '?'.
TEST(XMLText, WideText) {
  EXPECT_EQ(WidenText("a\xE9"), u"a\u00E9");
  EXPECT_EQ(NarrowText(u"a\u00E9\u20AC"), "a\xE9?");
}

// Day 0 is 1899-12-30 and the time is a fraction of a day. Packing the fields into one number,
// 2004, 2 and 29 give 20040229.
TEST(XMLDateTime, DayNumbers) {
  EXPECT_EQ(util::EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(util::EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(util::EncodeDate(2000, 1, 1), 36526.0);
  EXPECT_EQ(util::EncodeDate(1, 1, 1), -693593.0);
  EXPECT_EQ(util::EncodeTime(12, 0, 0, 0), 0.5);
  util::DateFields d = util::DecodeDate(util::EncodeDate(2004, 2, 29));
  EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 20040229);
}

// Zone offsets are subtracted to reach UTC, so 01:00+02:00 on March 1 becomes 23:00 on February
// 29. A value with no time of day is written as the date alone.
TEST(XMLDateTime, ReadAndWriteBack) {
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {"2004-02-29T10:30:00+10:00", "2004-02-29T00:30:00.000Z"},
      {"2004-02-29T10:30:00-02:00", "2004-02-29T12:30:00.000Z"},
      {"2004-02-29T10:30:00+10", "2004-02-29T00:30:00.000Z"},
      {"2004-02-29T01:00Z", "2004-02-29T01:00:00.000Z"},
      {"2004-02-29T10:30:15.250Z", "2004-02-29T10:30:15.250Z"},
      {"2004-02-29T10", "2004-02-29T10:00:00.000Z"},
      {"2004-02-29", "2004-02-29"},
      {"2004-02-29T00:00:00", "2004-02-29"},
      {"2004-03", "2004-03-01"},
      {"2004", "2004-01-01"},
      {"2004-03-01T01:00+02:00", "2004-02-29T23:00:00.000Z"},
      {"1899-12-29T06:00", "1899-12-29T06:00:00.000Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(util::DateTimeToXMLText(util::XMLTextToDateTime(c.text)), c.written) << c.text;
  // Before day 0 the fraction counts away from zero: day −1 plus 6 hours (0.25) gives −1.25.
  EXPECT_EQ(util::XMLTextToDateTime("1899-12-29T06:00"), -1.25);
}

// Text that breaks the pattern throws with the whole text in the message. Well-formed fields that
// are out of range fail in the date or time encoder instead.
TEST(XMLDateTime, Errors) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"2004-02-29+10:00", "XML DateTime conversion error (2004-02-29+10:00)"},  // a zone needs a time
      {"04-02-29", "XML DateTime conversion error (04-02-29)"},
      {"2004-2-29", "XML DateTime conversion error (2004-2-29)"},
      {"2004-02-29T10:30:00.25", "XML DateTime conversion error (2004-02-29T10:30:00.25)"},
      {"2004-02-29T10:30Zx", "XML DateTime conversion error (2004-02-29T10:30Zx)"},
      {"2004-02-29 10:30", "XML DateTime conversion error (2004-02-29 10:30)"},
      {"", "XML DateTime conversion error ()"},
      {"2003-02-29", "Invalid argument to date encode"},
      {"2004-13-01", "Invalid argument to date encode"},
      {"0000-01-01", "Invalid argument to date encode"},
      {"2004-02-29T24:00", "Invalid argument to time encode"},
      {"2004-02-29T10:60", "Invalid argument to time encode"},
  };
  // ADD_FAILURE, unlike FAIL, lets the loop go on and report every case.
  for (const Case& c : cases) {
    try {
      util::XMLTextToDateTime(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const util::EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// The gap to midnight is 1e-10 of a day, about 0.009 ms, so rounding to milliseconds carries the
// date over to March 1.
TEST(XMLDateTime, MillisecondRoundingCarriesIntoTheNextDay) {
  util::TDateTime almostMidnight = util::EncodeDate(2004, 2, 29) + 0.9999999999;
  EXPECT_EQ(util::DateTimeToXMLText(almostMidnight), "2004-03-01T00:00:00.000Z");
}
