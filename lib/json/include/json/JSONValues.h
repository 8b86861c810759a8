// JSONValues: the JSON value classes (null, boolean, number, string, array, object).
//
// Values are shared by counted references; a container holds one reference per entry. Make them
// with util::MakeRef<TJSONString>("text") and the like. Kind tests go by identity:
// util::Supports<IJSONObject>(v), util::Supports<TJSONNull>(v).
#pragma once

#include "json/JSONIntf.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace json {

// The base: each of the ten accessors fails with its "type mismatch - ..." EJSONError.
class TJSONValue : public util::RefCounted, public virtual IJSONValue {
public:
  // Each value class overrides this and declares its own IID, which is what lets util::Supports
  // test for a concrete class such as TJSONNull as well as for the interfaces.
  bool QueryInterface(const util::Guid& iid, void** object) override;

  // Only TJSONArray overrides this, by answering itself; every other class takes the base's
  // mismatch failure.
  util::Ref<IJSONArray> GetAsArray() override;
  bool GetAsBoolean() override;
  std::int64_t GetAsInteger() override;
  long double GetAsNumber() override;
  // Only TJSONObject overrides this, by answering itself.
  util::Ref<IJSONObject> GetAsObject() override;
  std::string GetAsString() override;
  void SetAsBoolean(bool value) override;
  void SetAsInteger(std::int64_t value) override;
  void SetAsNumber(long double value) override;
  void SetAsString(const std::string& value) override;

  // The encoder's constructor defaults (pretty, space, step 1) are the ones this text form uses.
  std::string ToJSON() override;
  // Subclasses only answer their type code, so a TJSONNumber holding 1 is still not
  // IsType(JSONType::Boolean).
  bool IsType(JSONType type) override { return GetJSONType() == type; }
  // Runs a PathWalk from this value, so an empty path answers the value itself. For example,
  // Lookup(".a.b", &NewJSONValue<TJSONString>) on an empty object adds "a" as a new object (a "."
  // follows), then adds "b" as a new string (the path ends) and answers that string. An index at
  // or past the array's Count fails even with a value class; only null entries inside the array
  // are filled.
  util::Ref<IJSONValue> Lookup(std::string_view path, TJSONValueClass valueClass = nullptr,
                               util::Ref<IJSONValue> value = nullptr) override;
};

class TJSONNull : public TJSONValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{049CF899-00E7-4340-A2AA-67A8F5F83C8E}");
  bool QueryInterface(const util::Guid& iid, void** object) override;
  JSONType GetJSONType() override { return JSONType::Null; }
  void WriteTo(TJSONEncoder& encoder) override;
};

class TJSONBoolean : public TJSONValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{57400854-AB59-4EA9-B78F-94AE7ABA85C3}");
  // A boolean overrides only the boolean and string reads and the boolean write; asking it for a
  // number still fails in the base.
  explicit TJSONBoolean(bool value = false) : value_(value) {}
  bool QueryInterface(const util::Guid& iid, void** object) override;
  JSONType GetJSONType() override { return JSONType::Boolean; }
  void WriteTo(TJSONEncoder& encoder) override;
  bool GetAsBoolean() override { return value_; }
  // The string form is the JSON literal, lower case.
  std::string GetAsString() override { return value_ ? "true" : "false"; }
  void SetAsBoolean(bool value) override { value_ = value; }

private:
  bool value_;
};

class TJSONNumber : public TJSONValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{F0CDBC65-08F5-48BC-A710-77AD3DC9EA31}");
  // Integers are kept as long double as well; there is no separate integer storage.
  explicit TJSONNumber(long double value = 0) : value_(value) {}
  bool QueryInterface(const util::Guid& iid, void** object) override;
  JSONType GetJSONType() override { return JSONType::Number; }
  void WriteTo(TJSONEncoder& encoder) override;
  // Truncated toward zero.
  std::int64_t GetAsInteger() override;
  long double GetAsNumber() override { return value_; }
  // The general float format with up to 18 significant digits.
  std::string GetAsString() override;
  // The integer is converted to long double, so a later GetAsInteger truncates it back.
  void SetAsInteger(std::int64_t value) override { value_ = static_cast<long double>(value); }
  void SetAsNumber(long double value) override { value_ = value; }

private:
  long double value_;
};

class TJSONString : public TJSONValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{A60A06DD-B691-4133-BFC9-629A151E1289}");
  // GetAsInteger is not overridden here, so a string answers the base's mismatch failure for it
  // even where GetAsNumber succeeds.
  explicit TJSONString(std::string value = {}) : value_(std::move(value)) {}
  bool QueryInterface(const util::Guid& iid, void** object) override;
  JSONType GetJSONType() override { return JSONType::String; }
  void WriteTo(TJSONEncoder& encoder) override;
  // True for exactly "true", false for exactly "false"; otherwise
  // "bad conversion of string to boolean".
  bool GetAsBoolean() override;
  long double GetAsNumber() override;
  std::string GetAsString() override { return value_; }
  void SetAsString(const std::string& value) override { value_ = value; }

private:
  std::string value_;
};

class TJSONArray : public TJSONValue, public virtual IJSONArray {
public:
  bool QueryInterface(const util::Guid& iid, void** object) override;
  JSONType GetJSONType() override { return JSONType::Array; }
  void WriteTo(TJSONEncoder& encoder) override;
  // Answers a new reference to this same array, not a copy, so changes made through it change this
  // array.
  util::Ref<IJSONArray> GetAsArray() override { return util::Ref<IJSONArray>(this); }

  int Add(util::Ref<IJSONValue> value) override;
  int AddString(const std::string& text) override;
  int AddNumber(long double value) override;
  int AddBoolean(bool value) override;
  util::Ref<IJSONObject> AddObject() override;
  int Count() override { return static_cast<int>(items_.size()); }
  util::Ref<IJSONValue> Get(int index) override;
  // Per the interface, an index past the end pads with new TJSONNull values before the value is
  // appended.
  void Put(int index, util::Ref<IJSONValue> value) override;

private:
  // Entries may be null references.
  std::vector<util::Ref<IJSONValue>> items_;
};

class TJSONObject : public TJSONValue, public virtual IJSONObject {
public:
  bool QueryInterface(const util::Guid& iid, void** object) override;
  JSONType GetJSONType() override { return JSONType::Object; }
  void WriteTo(TJSONEncoder& encoder) override;
  // Answers this same object, not a copy.
  util::Ref<IJSONObject> GetAsObject() override { return util::Ref<IJSONObject>(this); }

  // A name already in index_ fails as a duplicate, so names stay unique.
  int Add(const std::string& name, util::Ref<IJSONValue> value) override;
  int AddString(const std::string& name, const std::string& text) override;
  int AddBoolean(const std::string& name, bool value) override;
  int AddNumber(const std::string& name, long double value) override;
  int AddStrings(const std::string& name, const std::vector<std::string>& lines) override;
  int AddDateTime(const std::string& name, util::TDateTime value) override;
  util::Ref<IJSONObject> AddObject(const std::string& name) override;
  util::Ref<IJSONArray> AddArray(const std::string& name) override;
  void AddMembers(IJSONObject& other) override;
  util::Ref<IJSONArray> GetArray(const std::string& name) override;
  int Count() override { return static_cast<int>(members_.size()); }
  util::Ref<IJSONValue> Find(const std::string& name) override;
  std::string GetString(const std::string& name) override;
  util::Ref<IJSONValue> ValueAt(int index) override;
  bool GetBoolean(const std::string& name) override;
  long double GetNumber(const std::string& name) override;
  std::int64_t GetInteger(const std::string& name) override;
  bool GetBooleanDef(const std::string& name, bool def) override;
  std::int64_t GetIntegerDef(const std::string& name, std::int64_t def) override;
  long double GetNumberDef(const std::string& name, long double def) override;
  std::string GetStringDef(const std::string& name, const std::string& def) override;
  util::TDateTime GetDateTime(const std::string& name) override;
  std::string NameAt(int index) override;
  util::Ref<IJSONObject> GetObject(const std::string& name) override;
  // Unlike Add, an existing name is not an error here: its value is replaced in place, and its
  // position is kept.
  void Put(const std::string& name, util::Ref<IJSONValue> value) override;

private:
  // Pairs are kept in a vector so that NameAt and ValueAt follow insertion order.
  struct Member {
    std::string name;
    util::Ref<IJSONValue> value;
  };
  // The member's value, or EJSONError "Object member \"name\" not found.".
  IJSONValue& Required(const std::string& name);
  // The member's value when it exists; null for a missing member and for an empty value.
  IJSONValue* Present(const std::string& name);
  const Member& At(int index);

  // members_ and index_ must change together. Each position stored in index_ points into members_,
  // so removing or reordering entries here would leave index_ pointing at the wrong members.
  std::vector<Member> members_;
  std::unordered_map<std::string, std::size_t> index_;  // name -> position in members_
};

// A value class for Lookup: &NewJSONValue<TJSONString> and the like.
template <class T>
util::Ref<IJSONValue> NewJSONValue() {
  // Uses the default constructor, so &NewJSONValue<TJSONNumber> makes a number 0 and
  // &NewJSONValue<TJSONBoolean> makes a false.
  return util::MakeRef<T>();
}

}  // namespace json
