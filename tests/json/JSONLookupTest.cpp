// Lookup: path walks over objects and arrays, their errors, and creation with a value class.
#include <gtest/gtest.h>

#include "json/JSON.h"

using namespace json;
using util::MakeRef;
using util::Ref;

namespace {

// {"patient": {"names": [{"family": "Doe"}, <empty>], "age": 40}, "list": [1, 2]}
Ref<TJSONObject> Fixture() {
  auto root = MakeRef<TJSONObject>();
  auto patient = root->AddObject("patient");
  auto names = patient->AddArray("names");
  names->AddObject()->AddString("family", "Doe");
  names->Add(nullptr);
  patient->AddNumber("age", 40);
  auto list = root->AddArray("list");
  list->AddNumber(1);
  list->AddNumber(2);
  return root;
}

std::string LookupError(IJSONValue& v, std::string_view path, TJSONValueClass valueClass = nullptr) {
  try {
    v.Lookup(path, valueClass);
  } catch (const EJSONError& e) {
    return e.Message();
  }
  return "";
}

}  // namespace

TEST(JSONLookup, WalksNamesAndIndexes) {
  auto root = Fixture();
  struct Case {
    const char* path;
    const char* text;
  } cases[] = {
      {".patient.names[0].family", "Doe"},
      {".patient.age", "40"},
      {".list[1]", "2"},
      {".list[]", "1"},  // no digits: index 0
  };
  for (const Case& c : cases) EXPECT_EQ(root->Lookup(c.path)->GetAsString(), c.text) << c.path;
  EXPECT_EQ(root->Lookup(""), root);
}

TEST(JSONLookup, Errors) {
  auto root = Fixture();
  struct Case {
    const char* path;
    const char* message;
  } cases[] = {
      {".patient.age.x", "Lookup: not object path:=\".patient.age.x\""},
      {".missing", "Lookup: undefined object reference (missing)"},
      {".patient[0]", "Lookup: not array"},
      {".list[2]", "Lookup: array index out of range (2)"},
      {".list[12345]", "Lookup: array index out of range (12345)"},
      {".list[1", "Lookup: ] expected."},
      {".list[1x]", "Lookup: ] expected."},
      {".patient.names[1]", "Lookup: undefined object"},
      {"patient", "Lookup: .field or [index] expected."},
      {".list[0]x", "Lookup: .field or [index] expected."},
  };
  for (const Case& c : cases) EXPECT_EQ(LookupError(*root, c.path), c.message) << c.path;
}

TEST(JSONLookup, ValueClassCreatesMissingSteps) {
  auto root = Fixture();
  Ref<IJSONValue> made = root->Lookup(".a.b", &NewJSONValue<TJSONString>);
  ASSERT_TRUE(util::Supports<TJSONString>(made));
  made->SetAsString("new");
  EXPECT_EQ(root->Lookup(".a.b")->GetAsString(), "new");
  EXPECT_TRUE(util::Supports<IJSONObject>(root->Find("a")));

  // the empty entry becomes an object because a name step follows, then its member is made
  auto given = MakeRef<TJSONNumber>(7);
  EXPECT_EQ(root->Lookup(".patient.names[1].given", &NewJSONValue<TJSONNull>, given), given);
  EXPECT_EQ(root->Lookup(".patient.names[1].given")->GetAsInteger(), 7);

  // an existing member is answered as it is, the given value is not put
  EXPECT_EQ(root->Lookup(".patient.age", &NewJSONValue<TJSONNull>, given)->GetAsInteger(), 40);

  // a created array is empty, so an index step into it is out of range
  EXPECT_EQ(LookupError(*root, ".c[0]", &NewJSONValue<TJSONNull>), "Lookup: array index out of range (0)");
  EXPECT_TRUE(util::Supports<IJSONArray>(root->Find("c")));
}
