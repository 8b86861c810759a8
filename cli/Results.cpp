// Results: the text form of run-time values and the results tuple rendered whole, as its final value, or as the variables selected.
#include "Results.h"

#include "json/JSON.h"

#include <set>

namespace gello::cli {
namespace {

// Values nest this deep at most in the text form: a guard for the stack, far beyond any readable value.
constexpr int kMaxTextDepth = 32;

bool IsTupleClass(IRTTIClass* type) {
  // the ancestry of model classes is short; the bound only guards against a malformed loop
  constexpr int kMaxAncestors = 64;
  util::Ref<IRTTIClass> c(type);
  for (int depth = 0; c && depth < kMaxAncestors; ++depth, c = c->GetAncestor())
    if (c->GetIsTuple() || c->GetName() == "Tuple") return true;
  return false;
}

std::string NestedText(IRTTIData* value, int depth);

// "{name = value, ...}" for a tuple (every part), "Class{...}" for a model object (the
// properties that have values).
std::string ObjectText(IRTTIClassInstance& object, int depth) {
  util::Ref<IRTTIClass> type = object.GetInstanceType();
  bool tuple = IsTupleClass(type.get());
  std::string text = tuple ? "{" : type->GetName() + "{";
  std::set<std::string> written;  // a property redeclared in a descendant is listed once
  for (std::int32_t i = 0, count = type->GetPropertyCount(); i < count; ++i) {
    util::Ref<IRTTIProperty> property = type->GetProperty(i);
    if (!property || !written.insert(property->GetName()).second) continue;
    util::Ref<IRTTIData> part = object.GetPropertyByName(property->GetName());
    if (!part && !tuple) continue;
    text += (text.back() == '{' ? "" : ", ") + property->GetName() + " = " + NestedText(part.get(), depth + 1);
  }
  return text + "}";
}

std::string CollectionText(IOCLCollection& collection, int depth) {
  std::string text = "[";
  for (std::int32_t i = 0, count = collection.GetCount(); i < count; ++i)
    text += (i > 0 ? ", " : "") + NestedText(collection.GetItems(i).get(), depth + 1);
  return text + "]";
}

std::string TextAtDepth(IRTTIData* value, int depth) {
  if (!value) return "null";
  if (depth > kMaxTextDepth) return "...";
  util::Ref<IOCLAny> any = util::Query<IOCLAny>(value);
  if (any && any->GetunDefined()) return "null";
  // a tuple is stored as a collection of its parts: it is asked for first
  if (util::Query<IOCLTuple>(value)) return ObjectText(*util::Query<IRTTIClassInstance>(value), depth);
  if (util::Ref<IOCLCollection> collection = util::Query<IOCLCollection>(value)) return CollectionText(*collection, depth);
  return value->GetasString();
}

// Inside a collection or a tuple a String is quoted, so that its blanks and commas stay its own.
std::string NestedText(IRTTIData* value, int depth) {
  if (value && util::Query<IOCLString>(value) && !util::Query<IOCLAny>(value)->GetunDefined())
    return "'" + value->GetasString() + "'";
  return TextAtDepth(value, depth);
}

std::string JSONOf(IRTTIData* value) {
  return value ? value->GetasCompactJSON()->ToJSON() : util::MakeRef<json::TJSONNull>()->ToJSON();
}

bool HoldsName(IRTTIClassInstance& results, const std::string& name) {
  return FindMemberAs<IRTTIProperty>(results.GetInstanceType().get(), name) != nullptr;
}

// The names of the results' properties in order, or the ones selected.
std::vector<std::string> NamesToPrint(IRTTIClassInstance& results, const ResultsSelection& selection) {
  if (!selection.names.empty()) return selection.names;
  std::vector<std::string> names;
  util::Ref<IRTTIClass> type = results.GetInstanceType();
  for (std::int32_t i = 0, count = type->GetPropertyCount(); i < count; ++i)
    if (util::Ref<IRTTIProperty> property = type->GetProperty(i)) names.push_back(property->GetName());
  return names;
}

std::string NamesAsText(IRTTIClassInstance& results, const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + " = " + ValueText(results.GetPropertyByName(name).get()) + "\n";
  return text;
}

std::string NamesAsJSON(IRTTIClassInstance& results, const std::vector<std::string>& names) {
  auto object = util::MakeRef<json::TJSONObject>();
  for (const std::string& name : names) {
    util::Ref<IRTTIData> value = results.GetPropertyByName(name);
    object->Add(name, value ? value->GetasCompactJSON() : util::Ref<json::IJSONValue>(util::MakeRef<json::TJSONNull>()));
  }
  return object->ToJSON();
}

}  // namespace

std::string ValueText(IRTTIData* value) { return TextAtDepth(value, 0); }

std::optional<std::string> RenderResults(IRTTIClassInstance& results, const std::string& format,
                                         const ResultsSelection& selection, std::string& unknown) {
  bool json = format == "json";
  if (selection.resultOnly) {
    util::Ref<IRTTIData> value = results.GetPropertyByName(kResultName);
    return json ? JSONOf(value.get()) : ValueText(value.get());
  }
  for (const std::string& name : selection.names)
    if (!HoldsName(results, name)) {
      unknown = name;
      return std::nullopt;
    }
  if (selection.names.empty() && json) return results.GetasCompactJSON()->ToJSON();
  std::vector<std::string> names = NamesToPrint(results, selection);
  return json ? NamesAsJSON(results, names) : NamesAsText(results, names);
}

}  // namespace gello::cli
