// JSONValues: the base accessors' type-mismatch errors, the scalar values and the array.
#include "json/JSONValues.h"

#include "json/JSONEncoder.h"
#include "util/Convert.h"

#include <cmath>
#include <string>

namespace json {

namespace {

// Answers the class's own identity (and whatever its base answers) in QueryInterface.
template <class T>
bool QueryOwnIdentity(T* self, const util::Guid& iid, void** object) {
  // Sets the result to the object itself and answers true only for the class's own IID; false lets
  // the caller chain to TJSONValue.
  if (iid == T::IID) {
    *object = self;
    return true;
  }
  return false;
}

// Every base accessor ends here with "type mismatch - " and the action; noreturn lets the non-void
// accessors end without a return.
[[noreturn]] void Mismatch(const char* what) { throw EJSONError(std::string("type mismatch - ") + what); }

// The unsigned cast is reached only for non-negative indexes, because the || stops at a negative
// one.
void CheckIndex(int index, std::size_t count) {
  if (index < 0 || static_cast<std::size_t>(index) >= count)
    throw util::Exception("List index out of bounds (" + std::to_string(index) + ")");
}

// Writes an entry or member value; an empty one is "null".
void WriteValueOrNull(IJSONValue* value, TJSONEncoder& encoder) {
  // An empty array slot is written as null, the same as an empty object member.
  if (value) value->WriteTo(encoder);
  else encoder.Append("null");
}

}  // namespace

// --- TJSONValue ---------------------------------------------------------------------------------

bool TJSONValue::QueryInterface(const util::Guid& iid, void** object) {
  // Answers IJSONValue itself, otherwise defers to the RefCounted base.
  if (iid == IJSONValue::IID) {
    *object = static_cast<IJSONValue*>(this);
    return true;
  }
  return RefCounted::QueryInterface(iid, object);
}

// The base implementations all throw; the scalars below override only the conversions they
// support, e.g. a string reads as boolean or number, and a number reads as integer or string.
util::Ref<IJSONArray> TJSONValue::GetAsArray() { Mismatch("read array"); }
bool TJSONValue::GetAsBoolean() { Mismatch("read boolean"); }
std::int64_t TJSONValue::GetAsInteger() { Mismatch("read integer"); }
long double TJSONValue::GetAsNumber() { Mismatch("read number"); }
util::Ref<IJSONObject> TJSONValue::GetAsObject() { Mismatch("read object"); }
std::string TJSONValue::GetAsString() { Mismatch("read string"); }
void TJSONValue::SetAsBoolean(bool) { Mismatch("assign boolean"); }
void TJSONValue::SetAsInteger(std::int64_t) { Mismatch("assign integer"); }
void TJSONValue::SetAsNumber(long double) { Mismatch("assign number"); }
void TJSONValue::SetAsString(const std::string&) { Mismatch("assign string"); }

// Renders any value, containers included, by running its WriteTo against a fresh encoder and
// returning the collected text.
std::string TJSONValue::ToJSON() {
  TJSONEncoder encoder(true, ' ', 1);
  WriteTo(encoder);
  return encoder.GetText();
}

// --- scalars ------------------------------------------------------------------------------------

bool TJSONNull::QueryInterface(const util::Guid& iid, void** object) {
  return QueryOwnIdentity(this, iid, object) || TJSONValue::QueryInterface(iid, object);
}

void TJSONNull::WriteTo(TJSONEncoder& encoder) { encoder.Append("null"); }

bool TJSONBoolean::QueryInterface(const util::Guid& iid, void** object) {
  return QueryOwnIdentity(this, iid, object) || TJSONValue::QueryInterface(iid, object);
}

void TJSONBoolean::WriteTo(TJSONEncoder& encoder) { encoder.Append(value_ ? "true" : "false"); }

bool TJSONNumber::QueryInterface(const util::Guid& iid, void** object) {
  return QueryOwnIdentity(this, iid, object) || TJSONValue::QueryInterface(iid, object);
}

// The JSON text of a number is the same as its GetAsString, 18 significant digits in general
// format.
void TJSONNumber::WriteTo(TJSONEncoder& encoder) { encoder.Append(GetAsString()); }

// Truncates toward zero: 2.9 gives 2, -2.9 gives -2.
std::int64_t TJSONNumber::GetAsInteger() {
  long double t = std::trunc(value_);
  // the 64-bit range is [-2^63, 2^63); outside it (and for NaN) truncation has no answer
  if (!(t >= -9223372036854775808.0L && t < 9223372036854775808.0L))
    throw util::Exception("Invalid floating point operation");
  // The check is written as a negation so that NaN, for which both comparisons are false, also
  // throws; -2^63 is accepted and 2^63 is not.
  return static_cast<std::int64_t>(t);
}

std::string TJSONNumber::GetAsString() { return util::FormatFloatGeneral(value_, 18); }

bool TJSONString::QueryInterface(const util::Guid& iid, void** object) {
  return QueryOwnIdentity(this, iid, object) || TJSONValue::QueryInterface(iid, object);
}

void TJSONString::WriteTo(TJSONEncoder& encoder) { encoder.WriteQuoted(value_); }

// Only the exact lowercase words convert; "True" or "1" throws.
bool TJSONString::GetAsBoolean() {
  if (value_ == "true") return true;
  if (value_ == "false") return false;
  throw EJSONError("bad conversion of string to boolean");
}

long double TJSONString::GetAsNumber() { return util::StrToFloat(value_); }

// --- TJSONArray ---------------------------------------------------------------------------------

bool TJSONArray::QueryInterface(const util::Guid& iid, void** object) {
  if (iid == IJSONArray::IID) {
    *object = static_cast<IJSONArray*>(this);
    return true;
  }
  return TJSONValue::QueryInterface(iid, object);
}

// Same layout as an object without names; EndEntry gets true only for the last item, e.g. i = 2 of
// 3.
void TJSONArray::WriteTo(TJSONEncoder& encoder) {
  encoder.OpenBlock('[');
  for (std::size_t i = 0; i < items_.size(); ++i) {
    WriteValueOrNull(items_[i].get(), encoder);
    encoder.EndEntry(i + 1 == items_.size());
  }
  encoder.CloseBlock(']');
}

// Appends without any check, so repeated values are allowed; the returned position is the new
// item's index.
int TJSONArray::Add(util::Ref<IJSONValue> value) {
  items_.push_back(std::move(value));
  return Count() - 1;
}

int TJSONArray::AddString(const std::string& text) { return Add(util::MakeRef<TJSONString>(text)); }
int TJSONArray::AddNumber(long double value) { return Add(util::MakeRef<TJSONNumber>(value)); }
int TJSONArray::AddBoolean(bool value) { return Add(util::MakeRef<TJSONBoolean>(value)); }

util::Ref<IJSONObject> TJSONArray::AddObject() {
  util::Ref<IJSONObject> object = util::MakeRef<TJSONObject>();
  Add(object);
  return object;
}

// Bounds are checked before the item is read, so an out-of-range index throws instead of reading
// past the vector.
util::Ref<IJSONValue> TJSONArray::Get(int index) {
  CheckIndex(index, items_.size());
  return items_[static_cast<std::size_t>(index)];
}

void TJSONArray::Put(int index, util::Ref<IJSONValue> value) {
  // For a negative index CheckIndex always throws, so the cast below only sees non-negative
  // values.
  if (index < 0) CheckIndex(index, items_.size());
  auto at = static_cast<std::size_t>(index);
  while (items_.size() < at) items_.push_back(util::MakeRef<TJSONNull>());
  // Past the end, the gap is first padded with nulls: with 2 items, Put(5, v) adds nulls at 2, 3
  // and 4 and then appends v at 5, while Put(1, v) replaces item 1.
  if (at == items_.size()) items_.push_back(std::move(value));
  else items_[at] = std::move(value);
}

}  // namespace json
