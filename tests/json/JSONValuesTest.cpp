// JSON values: identities, accessors and their errors, objects, arrays and reference counting.
#include <gtest/gtest.h>

#include "MessageOf.h"
#include "json/JSON.h"
#include "util/Convert.h"

using namespace json;
using gello::test::MessageOf;
using util::MakeRef;
using util::Ref;

namespace {

// Tests the JSON value classes: each kind's type code and supported interfaces, which typed reads
// and writes each kind accepts and the messages for the rest, conversions among numbers, strings
// and booleans, and how objects and arrays add, find, replace and share values. The New* factories
// each return a fresh value of one kind, so table-driven tests can build a new instance per case.
// MessageOf runs a callable and returns the text of the exception it raises, or an empty string
// when it raises none. The last test counts references to check that each container slot holds one
// reference and releases it when replaced or destroyed.
Ref<IJSONValue> NewNull() { return MakeRef<TJSONNull>(); }
Ref<IJSONValue> NewBoolean() { return MakeRef<TJSONBoolean>(true); }
Ref<IJSONValue> NewNumber() { return MakeRef<TJSONNumber>(2); }
Ref<IJSONValue> NewString() { return MakeRef<TJSONString>("1"); }
Ref<IJSONValue> NewArray() { return MakeRef<TJSONArray>(); }
Ref<IJSONValue> NewObject() { return MakeRef<TJSONObject>(); }

}  // namespace

// Type codes run from 0 for Null to 5 for Object. The negative IsType check tests Object against
// Null and Null against every other kind, so each case checks exactly one false answer. Arrays and
// objects are probed by interface, scalars by class.
TEST(JSONValues, TypeCodesAndIdentities) {
  struct Case {
    Ref<IJSONValue> (*make)();
    JSONType type;
    int code;
    bool isNull, isBoolean, isNumber, isString, isArray, isObject;
  } cases[] = {
      {NewNull, JSONType::Null, 0, true, false, false, false, false, false},
      {NewBoolean, JSONType::Boolean, 1, false, true, false, false, false, false},
      {NewNumber, JSONType::Number, 2, false, false, true, false, false, false},
      {NewString, JSONType::String, 3, false, false, false, true, false, false},
      {NewArray, JSONType::Array, 4, false, false, false, false, true, false},
      {NewObject, JSONType::Object, 5, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    Ref<IJSONValue> v = c.make();
    SCOPED_TRACE(c.code);
    EXPECT_EQ(static_cast<int>(v->GetJSONType()), c.code);
    EXPECT_TRUE(v->IsType(c.type));
    EXPECT_FALSE(v->IsType(c.type == JSONType::Null ? JSONType::Object : JSONType::Null));
    EXPECT_TRUE(util::Supports<IJSONValue>(v));
    EXPECT_EQ(util::Supports<TJSONNull>(v), c.isNull);
    EXPECT_EQ(util::Supports<TJSONBoolean>(v), c.isBoolean);
    EXPECT_EQ(util::Supports<TJSONNumber>(v), c.isNumber);
    EXPECT_EQ(util::Supports<TJSONString>(v), c.isString);
    EXPECT_EQ(util::Supports<IJSONArray>(v), c.isArray);
    EXPECT_EQ(util::Supports<IJSONObject>(v), c.isObject);
  }
  // The text form of each interface identifier is pinned.
  EXPECT_EQ(IJSONValue::IID.ToString(), "{F9968876-6252-4B6B-90C6-2490AD306C6E}");
  EXPECT_EQ(IJSONObject::IID.ToString(), "{B0AA0240-12D6-4ED0-932F-05F977790B26}");
  EXPECT_EQ(IJSONArray::IID.ToString(), "{6A1073E9-FC5E-4FF9-B1CC-CA36ED6492EC}");
}

// Every accessor runs on a fresh value, so a setter run earlier cannot change what a later read of
// the same kind sees.
TEST(JSONValues, AccessorsOutsideTheirTypeFailWithTypeMismatch) {
  using Access = std::function<void(IJSONValue&)>;
  struct Accessor {
    const char* message;
    Access call;
  } accessors[] = {
      {"type mismatch - read array", [](IJSONValue& v) { v.GetAsArray(); }},
      {"type mismatch - read boolean", [](IJSONValue& v) { v.GetAsBoolean(); }},
      {"type mismatch - read integer", [](IJSONValue& v) { v.GetAsInteger(); }},
      {"type mismatch - read number", [](IJSONValue& v) { v.GetAsNumber(); }},
      {"type mismatch - read object", [](IJSONValue& v) { v.GetAsObject(); }},
      {"type mismatch - read string", [](IJSONValue& v) { v.GetAsString(); }},
      {"type mismatch - assign boolean", [](IJSONValue& v) { v.SetAsBoolean(true); }},
      {"type mismatch - assign integer", [](IJSONValue& v) { v.SetAsInteger(1); }},
      {"type mismatch - assign number", [](IJSONValue& v) { v.SetAsNumber(1); }},
      {"type mismatch - assign string", [](IJSONValue& v) { v.SetAsString("x"); }},
  };
  // Which accessors (by position above) each class supports; the string's boolean read has its own error.
  struct Kind {
    Ref<IJSONValue> (*make)();
    // The position of each character matches the accessor list. For example, the number's
    // "--yy-y-yy-" allows the integer, number and string reads and the integer and number writes.
    // The boolean's "-y---yy---" allows only the boolean and string reads and the boolean write.
    const char* supported;  // one character per accessor: 'y' supported, '-' type mismatch
  } kinds[] = {
      {NewNull, "----------"},    {NewBoolean, "-y---yy---"}, {NewNumber, "--yy-y-yy-"},
      {NewString, "---y-y---y"},  {NewArray, "y---------"},   {NewObject, "----y-----"},
  };
  for (const Kind& k : kinds) {
    for (std::size_t i = 0; i < std::size(accessors); ++i) {
      Ref<IJSONValue> v = k.make();
      std::string message = MessageOf([&] { accessors[i].call(*v); });
      // Accessor 1 on a string is a conversion failure rather than a type mismatch, which is why
      // the next branch expects a different message.
      if (k.supported[i] == 'y') EXPECT_EQ(message, "") << k.supported << " accessor " << i;
      else if (k.make == NewString && i == 1) EXPECT_EQ(message, "bad conversion of string to boolean");
      else EXPECT_EQ(message, accessors[i].message) << k.supported << " accessor " << i;
    }
  }
}

// GetAsInteger truncates toward zero, so -2.7 gives -2 and 2.7 gives 2. A value as large as 1e30
// cannot be held and throws.
TEST(JSONValues, ScalarConversions) {
  EXPECT_EQ(MakeRef<TJSONNumber>(-2.7L)->GetAsInteger(), -2);
  EXPECT_EQ(MakeRef<TJSONNumber>(2.7L)->GetAsInteger(), 2);
  EXPECT_THROW(MakeRef<TJSONNumber>(1e30L)->GetAsInteger(), util::Exception);

  auto n = MakeRef<TJSONNumber>();
  n->SetAsInteger(7);
  EXPECT_EQ(n->GetAsNumber(), 7.0L);
  n->SetAsNumber(0.5L);
  EXPECT_EQ(n->GetAsString(), "0.5");

  // Only the lowercase words "true" and "false" convert to a boolean, so "True" fails. A string
  // converts to a number in E notation, where "1.5E2" gives 150. A comma as decimal separator
  // throws EConvertError.
  EXPECT_TRUE(MakeRef<TJSONString>("true")->GetAsBoolean());
  EXPECT_FALSE(MakeRef<TJSONString>("false")->GetAsBoolean());
  EXPECT_EQ(MessageOf([] { MakeRef<TJSONString>("True")->GetAsBoolean(); }), "bad conversion of string to boolean");
  EXPECT_EQ(MakeRef<TJSONString>("1.5E2")->GetAsNumber(), 150.0L);
  EXPECT_THROW(MakeRef<TJSONString>("1,5")->GetAsNumber(), util::EConvertError);

  // A default-constructed boolean is false.
  auto b = MakeRef<TJSONBoolean>();
  EXPECT_EQ(b->GetAsString(), "false");
  b->SetAsBoolean(true);
  EXPECT_EQ(b->GetAsString(), "true");
}

// Each Add returns the new member's index. A duplicate name throws without adding anything, which
// is why "Name" then gets index 3. Names are matched case by case. Put on an existing name
// replaces the value in place, so "age" stays at index 1. Put on an unknown name appends it at the
// end, at index 4. ValueAt past the last index throws.
TEST(JSONObject, AddFindPutAndDuplicates) {
  auto o = MakeRef<TJSONObject>();
  EXPECT_EQ(o->AddString("name", "Ann"), 0);
  EXPECT_EQ(o->AddNumber("age", 42), 1);
  EXPECT_EQ(o->AddBoolean("ok", true), 2);
  EXPECT_EQ(MessageOf([&] { o->AddString("age", "x"); }), "Duplicate object member name : age");
  EXPECT_FALSE(o->Find("Name"));  // names are case-sensitive
  EXPECT_EQ(o->AddString("Name", "other"), 3);

  o->Put("age", MakeRef<TJSONNumber>(43));
  o->Put("new", MakeRef<TJSONString>("n"));
  ASSERT_EQ(o->Count(), 5);
  EXPECT_EQ(o->NameAt(1), "age");
  EXPECT_EQ(o->GetInteger("age"), 43);
  EXPECT_EQ(o->NameAt(4), "new");
  EXPECT_EQ(o->ValueAt(4)->GetAsString(), "n");
  EXPECT_THROW(o->ValueAt(5), util::Exception);
}

// The plain getters throw "not found" for a missing name and a type mismatch for a member of the
// wrong kind. GetString converts a number (2.5 gives "2.5"), and GetInteger truncates it to 2. The
// Def forms fall back only when the member is missing, so a present member of the wrong kind still
// throws. GetArray and GetObject return an empty reference for a missing member or the other kind
// instead of throwing.
TEST(JSONObject, TypedReadsAndDefaults) {
  auto o = MakeRef<TJSONObject>();
  o->AddString("s", "text");
  o->AddNumber("n", 2.5L);
  o->AddBoolean("b", true);
  o->AddArray("a");
  o->AddObject("o");

  EXPECT_EQ(o->GetString("s"), "text");
  EXPECT_EQ(o->GetString("n"), "2.5");
  EXPECT_EQ(o->GetNumber("n"), 2.5L);
  EXPECT_EQ(o->GetInteger("n"), 2);
  EXPECT_TRUE(o->GetBoolean("b"));
  EXPECT_EQ(MessageOf([&] { o->GetString("missing"); }), "Object member \"missing\" not found.");
  EXPECT_EQ(MessageOf([&] { o->GetBoolean("missing"); }), "Object member \"missing\" not found.");
  EXPECT_EQ(MessageOf([&] { o->GetBoolean("n"); }), "type mismatch - read boolean");

  EXPECT_EQ(o->GetStringDef("missing", "d"), "d");
  EXPECT_EQ(o->GetStringDef("s", "d"), "text");
  EXPECT_EQ(o->GetIntegerDef("missing", 9), 9);
  EXPECT_EQ(o->GetNumberDef("missing", 1.5L), 1.5L);
  EXPECT_FALSE(o->GetBooleanDef("missing", false));
  EXPECT_EQ(MessageOf([&] { o->GetIntegerDef("s", 9); }), "type mismatch - read integer");

  EXPECT_TRUE(o->GetArray("a"));
  EXPECT_FALSE(o->GetArray("o"));
  EXPECT_FALSE(o->GetArray("missing"));
  EXPECT_TRUE(o->GetObject("o"));
  EXPECT_FALSE(o->GetObject("a"));
}

// AddStrings stores a string array. AddDateTime stores text with milliseconds and a trailing Z,
// which GetDateTime reads back. Text in another layout makes GetDateTime throw. AddMembers appends
// the other object's members after the existing ones, so "lines" lands at index 1 behind "first".
TEST(JSONObject, StringsDateTimeAndMembers) {
  auto o = MakeRef<TJSONObject>();
  o->AddStrings("lines", {"one", "two"});
  o->AddDateTime("when", util::EncodeDate(2004, 2, 29) + util::EncodeTime(10, 30, 0, 250));
  EXPECT_EQ(o->ToJSON(),
            "{\r\n \"lines\": [\r\n  \"one\",\r\n  \"two\"\r\n ],\r\n \"when\": \"2004-02-29T10:30:00.250Z\"\r\n}");
  util::TDateTime t = o->GetDateTime("when");
  EXPECT_EQ(util::DateTimeToXMLText(t), "2004-02-29T10:30:00.250Z");
  o->AddString("bad", "29.02.2004");
  EXPECT_EQ(MessageOf([&] { o->GetDateTime("bad"); }), "XML DateTime conversion error (29.02.2004)");

  auto copy = MakeRef<TJSONObject>();
  copy->AddString("first", "f");
  copy->AddMembers(*o);
  ASSERT_EQ(copy->Count(), 4);
  EXPECT_EQ(copy->NameAt(1), "lines");
  EXPECT_EQ(copy->ValueAt(1), o->ValueAt(0));  // the same value, shared
}

// Put past the end pads the gap with null values, so Put(3) on an empty array gives count 4 with
// nulls at 0 to 2. Put at index equal to Count appends, and Put below Count replaces.
TEST(JSONArray, AddGetPutPadding) {
  auto a = MakeRef<TJSONArray>();
  auto marker = MakeRef<TJSONString>("v");
  a->Put(3, marker);
  ASSERT_EQ(a->Count(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(util::Supports<TJSONNull>(a->Get(i))) << i;
  EXPECT_EQ(a->Get(3), marker);

  a->Put(4, MakeRef<TJSONNumber>(1));  // at the end: appended
  a->Put(0, MakeRef<TJSONBoolean>(true));  // inside: replaced
  ASSERT_EQ(a->Count(), 5);
  EXPECT_TRUE(a->Get(0)->GetAsBoolean());
  // The Add calls return the new element's index, continuing from count 5 up to the object at 8.
  EXPECT_EQ(a->AddString("s"), 5);
  EXPECT_EQ(a->AddNumber(2), 6);
  EXPECT_EQ(a->AddBoolean(false), 7);
  auto o = a->AddObject();
  EXPECT_EQ(a->Count(), 9);
  EXPECT_EQ(a->Get(8), o);
  EXPECT_THROW(a->Get(9), util::Exception);
}

// A count of 3 comes from the local reference, the array slot and the object member. Replacing the
// member with Put releases one reference, giving 2, and leaving the block destroys both
// containers, giving 1.
TEST(JSONValues, ContainersHoldAndReleaseOneReferenceEach) {
  auto shared = MakeRef<TJSONString>("x");
  {
    auto a = MakeRef<TJSONArray>();
    auto o = MakeRef<TJSONObject>();
    a->Add(shared);
    o->Add("m", shared);
    EXPECT_EQ(shared->RefCount(), 3);
    o->Put("m", MakeRef<TJSONNull>());
    EXPECT_EQ(shared->RefCount(), 2);
  }
  EXPECT_EQ(shared->RefCount(), 1);
}
