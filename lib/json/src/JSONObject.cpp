// JSONObject: TJSONObject, the ordered, name-indexed member list and its typed reads.
#include "json/JSONValues.h"

#include "json/JSONEncoder.h"

#include <string>

namespace json {

bool TJSONObject::QueryInterface(const util::Guid& iid, void** object) {
  if (iid == IJSONObject::IID) {
    *object = static_cast<IJSONObject*>(this);
    return true;
  }
  return TJSONValue::QueryInterface(iid, object);
}

void TJSONObject::WriteTo(TJSONEncoder& encoder) {
  encoder.OpenBlock('{');
  for (std::size_t i = 0; i < members_.size(); ++i) {
    encoder.WriteMemberName(members_[i].name);
    if (IJSONValue* value = members_[i].value.get()) value->WriteTo(encoder);
    else encoder.Append("null");
    encoder.EndEntry(i + 1 == members_.size());
  }
  encoder.CloseBlock('}');
}

// --- adding -------------------------------------------------------------------------------------

int TJSONObject::Add(const std::string& name, util::Ref<IJSONValue> value) {
  // Duplicate names are rejected before anything changes, so index_ keeps one entry per name and
  // that entry is the member's position in members_.
  if (index_.count(name)) throw EJSONError("Duplicate object member name : " + name);
  // The position is recorded as members_.size() before the push, which is where the new member
  // lands: with 2 members, the third is indexed as 2.
  index_.emplace(name, members_.size());
  members_.push_back(Member{name, std::move(value)});
  return Count() - 1;
}

// The typed adders wrap the value in a new scalar or array and go through Add, so they share its
// duplicate-name rule.
int TJSONObject::AddString(const std::string& name, const std::string& text) {
  return Add(name, util::MakeRef<TJSONString>(text));
}

int TJSONObject::AddBoolean(const std::string& name, bool value) {
  return Add(name, util::MakeRef<TJSONBoolean>(value));
}

int TJSONObject::AddNumber(const std::string& name, long double value) {
  return Add(name, util::MakeRef<TJSONNumber>(value));
}

int TJSONObject::AddStrings(const std::string& name, const std::vector<std::string>& lines) {
  auto array = util::MakeRef<TJSONArray>();
  for (const std::string& line : lines) array->AddString(line);
  return Add(name, std::move(array));
}

// The date-time is stored as a plain string in XML text form; GetDateTime reads it back with
// XMLTextToDateTime.
int TJSONObject::AddDateTime(const std::string& name, util::TDateTime value) {
  return AddString(name, util::DateTimeToXMLText(value));
}

// The new empty object is returned so the caller can fill it; a duplicate name throws from Add
// before it is returned.
util::Ref<IJSONObject> TJSONObject::AddObject(const std::string& name) {
  util::Ref<IJSONObject> object = util::MakeRef<TJSONObject>();
  Add(name, object);
  return object;
}

util::Ref<IJSONArray> TJSONObject::AddArray(const std::string& name) {
  util::Ref<IJSONArray> array = util::MakeRef<TJSONArray>();
  Add(name, array);
  return array;
}

// The other object's members are added in their order through Add; a name already present throws
// partway, and the members added before it stay.
void TJSONObject::AddMembers(IJSONObject& other) {
  int count = other.Count();
  for (int i = 0; i < count; ++i) Add(other.NameAt(i), other.ValueAt(i));
}

// An existing name keeps its position and only its value is replaced; a new name is appended as
// Add would.
void TJSONObject::Put(const std::string& name, util::Ref<IJSONValue> value) {
  auto it = index_.find(name);
  if (it == index_.end()) Add(name, std::move(value));
  else members_[it->second].value = std::move(value);
}

// --- reading ------------------------------------------------------------------------------------

const TJSONObject::Member& TJSONObject::At(int index) {
  // Rejects negative indexes and any index at or past the member count; the cast happens only
  // after the negative case is ruled out.
  if (index < 0 || static_cast<std::size_t>(index) >= members_.size())
    throw util::Exception("List index out of bounds (" + std::to_string(index) + ")");
  return members_[static_cast<std::size_t>(index)];
}

// Yields null both for an absent name and for a member stored with an empty value, so both count
// as missing to the getters below.
IJSONValue* TJSONObject::Present(const std::string& name) {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : members_[it->second].value.get();
}

// Required turns a missing member into an EJSONError that names it, so the typed getters never
// dereference null.
IJSONValue& TJSONObject::Required(const std::string& name) {
  IJSONValue* value = Present(name);
  if (!value) throw EJSONError("Object member \"" + name + "\" not found.");
  return *value;
}

util::Ref<IJSONValue> TJSONObject::Find(const std::string& name) { return util::Ref<IJSONValue>(Present(name)); }
util::Ref<IJSONValue> TJSONObject::ValueAt(int index) { return At(index).value; }
std::string TJSONObject::NameAt(int index) { return At(index).name; }

// These go through Present rather than Required, so a missing name raises no EJSONError here.
util::Ref<IJSONArray> TJSONObject::GetArray(const std::string& name) { return util::Query<IJSONArray>(Present(name)); }
util::Ref<IJSONObject> TJSONObject::GetObject(const std::string& name) {
  return util::Query<IJSONObject>(Present(name));
}

// Conversion is the stored value's own GetAs call: a string member "true" read with GetBoolean
// gives true, while a value type that lacks the conversion throws a type mismatch.
std::string TJSONObject::GetString(const std::string& name) { return Required(name).GetAsString(); }
bool TJSONObject::GetBoolean(const std::string& name) { return Required(name).GetAsBoolean(); }
long double TJSONObject::GetNumber(const std::string& name) { return Required(name).GetAsNumber(); }
std::int64_t TJSONObject::GetInteger(const std::string& name) { return Required(name).GetAsInteger(); }

util::TDateTime TJSONObject::GetDateTime(const std::string& name) {
  return util::XMLTextToDateTime(Required(name).GetAsString());
}

// The default is used only when the member is absent or empty; a present value that cannot convert
// still throws.
bool TJSONObject::GetBooleanDef(const std::string& name, bool def) {
  IJSONValue* value = Present(name);
  return value ? value->GetAsBoolean() : def;
}

std::int64_t TJSONObject::GetIntegerDef(const std::string& name, std::int64_t def) {
  IJSONValue* value = Present(name);
  return value ? value->GetAsInteger() : def;
}

long double TJSONObject::GetNumberDef(const std::string& name, long double def) {
  IJSONValue* value = Present(name);
  return value ? value->GetAsNumber() : def;
}

std::string TJSONObject::GetStringDef(const std::string& name, const std::string& def) {
  IJSONValue* value = Present(name);
  return value ? value->GetAsString() : def;
}

}  // namespace json
