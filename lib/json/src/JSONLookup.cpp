// JSONLookup: the path walk of IJSONValue::Lookup (".name" and "[index]" steps).
#include "json/JSONValues.h"

#include <string>

namespace json {

namespace {

// One walk along a path; with a value class it creates what is missing on the way.
class PathWalk {
public:
  PathWalk(std::string_view path, TJSONValueClass valueClass, util::Ref<IJSONValue> value, IJSONValue* start)
      : path_(path), valueClass_(valueClass), value_(std::move(value)), current_(start) {}

  util::Ref<IJSONValue> Run() {
    while (pos_ < path_.size()) {
      if (path_[pos_] == '.') NameStep();
      else if (path_[pos_] == '[') IndexStep();
      else throw EJSONError("Lookup: .field or [index] expected.");
    }
    return current_;
  }

private:
  // "." name: the member of the current object.
  void NameStep() {
    auto object = util::Query<IJSONObject>(current_);
    if (!object) throw EJSONError("Lookup: not object path:=\"" + std::string(path_) + "\"");
    std::size_t start = ++pos_;
    while (pos_ < path_.size() && path_[pos_] != '.' && path_[pos_] != '[') ++pos_;
    std::string name(path_.substr(start, pos_ - start));
    current_ = object->Find(name);
    if (current_) return;
    if (!valueClass_) throw EJSONError("Lookup: undefined object reference (" + name + ")");
    current_ = CreateForNextStep();
    object->Add(name, current_);
  }

  // "[" digits "]": the entry of the current array.
  void IndexStep() {
    auto array = util::Query<IJSONArray>(current_);
    if (!array) throw EJSONError("Lookup: not array");
    ++pos_;
    long long index = 0;
    while (pos_ < path_.size() && path_[pos_] >= '0' && path_[pos_] <= '9') {
      if (index < 100000000000000LL) index = index * 10 + (path_[pos_] - '0');
      ++pos_;
    }
    if (index >= array->Count()) throw EJSONError("Lookup: array index out of range (" + std::to_string(index) + ")");
    if (pos_ >= path_.size() || path_[pos_] != ']') throw EJSONError("Lookup: ] expected.");
    ++pos_;
    current_ = array->Get(static_cast<int>(index));
    if (current_) return;
    if (!valueClass_) throw EJSONError("Lookup: undefined object");
    current_ = CreateForNextStep();
    array->Put(static_cast<int>(index), current_);
  }

  // An object before ".", an array before "[", and at the end the given value or a new one.
  util::Ref<IJSONValue> CreateForNextStep() {
    if (pos_ < path_.size() && path_[pos_] == '.') return util::MakeRef<TJSONObject>();
    if (pos_ < path_.size() && path_[pos_] == '[') return util::MakeRef<TJSONArray>();
    return value_ ? value_ : valueClass_();
  }

  std::string_view path_;
  TJSONValueClass valueClass_;
  util::Ref<IJSONValue> value_;
  util::Ref<IJSONValue> current_;
  std::size_t pos_ = 0;
};

}  // namespace

util::Ref<IJSONValue> TJSONValue::Lookup(std::string_view path, TJSONValueClass valueClass,
                                         util::Ref<IJSONValue> value) {
  return PathWalk(path, valueClass, std::move(value), this).Run();
}

}  // namespace json
