// JSONIntf: the JSON value interfaces (IJSONValue, IJSONObject, IJSONArray), type codes and EJSONError.
#pragma once

#include "util/DateTime.h"
#include "util/Exception.h"
#include "util/RefCounted.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace json {

class IJSONArray;
class IJSONObject;
class IJSONValue;
class TJSONEncoder;

// Every failure of the JSON library (type mismatches, missing members, lookup errors).
class EJSONError : public util::Exception {
public:
  using util::Exception::Exception;
  const char* ClassName() const noexcept override { return "EJSONError"; }
};

// The codes GetJSONType answers.
enum class JSONType : int { Null = 0, Boolean = 1, Number = 2, String = 3, Array = 4, Object = 5 };

// A "value class" for Lookup: makes a new value of one class. nullptr means none.
using TJSONValueClass = util::Ref<IJSONValue> (*)();

class IJSONValue : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{F9968876-6252-4B6B-90C6-2490AD306C6E}");

  virtual void WriteTo(TJSONEncoder& encoder) = 0;
  virtual util::Ref<IJSONArray> GetAsArray() = 0;
  virtual bool GetAsBoolean() = 0;
  virtual std::int64_t GetAsInteger() = 0;
  virtual long double GetAsNumber() = 0;
  virtual util::Ref<IJSONObject> GetAsObject() = 0;
  virtual std::string GetAsString() = 0;
  // The value's text: pretty printed, indent character space, indent step 1, CR LF line ends.
  virtual std::string ToJSON() = 0;
  virtual JSONType GetJSONType() = 0;
  virtual bool IsType(JSONType type) = 0;
  // Walks `path` (".name" and "[index]" steps) from this value and answers the value reached.
  // With a value class, missing members and empty entries on the way are created (objects or
  // arrays as the next step demands; at the end `value`, or a new value of the class).
  virtual util::Ref<IJSONValue> Lookup(std::string_view path, TJSONValueClass valueClass = nullptr,
                                       util::Ref<IJSONValue> value = nullptr) = 0;
  virtual void SetAsBoolean(bool value) = 0;
  virtual void SetAsInteger(std::int64_t value) = 0;
  virtual void SetAsNumber(long double value) = 0;
  virtual void SetAsString(const std::string& value) = 0;
};

// Members are unique by name (case-sensitive) and kept in insertion order.
class IJSONObject : public virtual IJSONValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{B0AA0240-12D6-4ED0-932F-05F977790B26}");

  // Appends a member and answers its index; an existing name fails with
  // "Duplicate object member name : " + name.
  virtual int Add(const std::string& name, util::Ref<IJSONValue> value) = 0;
  virtual int AddString(const std::string& name, const std::string& text) = 0;
  virtual int AddBoolean(const std::string& name, bool value) = 0;
  virtual int AddNumber(const std::string& name, long double value) = 0;
  // An array holding one string per line.
  virtual int AddStrings(const std::string& name, const std::vector<std::string>& lines) = 0;
  // A string holding the XML date-time text of `value`.
  virtual int AddDateTime(const std::string& name, util::TDateTime value) = 0;
  // A new empty object or array, added under `name` and handed out.
  virtual util::Ref<IJSONObject> AddObject(const std::string& name) = 0;
  virtual util::Ref<IJSONArray> AddArray(const std::string& name) = 0;
  virtual void AddMembers(IJSONObject& other) = 0;
  // The member as an array (object) when it exists and is one, otherwise null.
  virtual util::Ref<IJSONArray> GetArray(const std::string& name) = 0;
  virtual int Count() = 0;
  virtual util::Ref<IJSONValue> Find(const std::string& name) = 0;
  // Typed member reads; a missing member fails with "Object member \"name\" not found.".
  virtual std::string GetString(const std::string& name) = 0;
  virtual util::Ref<IJSONValue> ValueAt(int index) = 0;
  virtual bool GetBoolean(const std::string& name) = 0;
  virtual long double GetNumber(const std::string& name) = 0;
  virtual std::int64_t GetInteger(const std::string& name) = 0;
  virtual bool GetBooleanDef(const std::string& name, bool def) = 0;
  virtual std::int64_t GetIntegerDef(const std::string& name, std::int64_t def) = 0;
  virtual long double GetNumberDef(const std::string& name, long double def) = 0;
  virtual std::string GetStringDef(const std::string& name, const std::string& def) = 0;
  virtual util::TDateTime GetDateTime(const std::string& name) = 0;
  virtual std::string NameAt(int index) = 0;
  virtual util::Ref<IJSONObject> GetObject(const std::string& name) = 0;
  // Replaces the value of an existing member, or adds a new one.
  virtual void Put(const std::string& name, util::Ref<IJSONValue> value) = 0;
};

// Entries may be empty (null references); they are written as "null".
class IJSONArray : public virtual IJSONValue {
public:
  static constexpr util::Guid IID = util::MakeGuid("{6A1073E9-FC5E-4FF9-B1CC-CA36ED6492EC}");

  virtual int Add(util::Ref<IJSONValue> value) = 0;
  virtual int AddString(const std::string& text) = 0;
  virtual int AddNumber(long double value) = 0;
  virtual int AddBoolean(bool value) = 0;
  // A new empty object, appended and handed out (its index is Count() - 1).
  virtual util::Ref<IJSONObject> AddObject() = 0;
  virtual int Count() = 0;
  virtual util::Ref<IJSONValue> Get(int index) = 0;
  // Beyond the end the array is first padded with new JSON nulls; at the end the value is
  // appended; otherwise the entry is replaced.
  virtual void Put(int index, util::Ref<IJSONValue> value) = 0;
};

}  // namespace json
