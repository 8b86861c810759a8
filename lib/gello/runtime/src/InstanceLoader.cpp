// InstanceLoader: one forward pass over an XML instance document that turns elements and
// attributes into property values of run-time instances.
#include "gello/runtime/InstanceLoader.h"

#include "gello/model/Interfaces.h"
#include "gello/runtime/Collections.h"
#include "util/Trace.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace gello {

void TRTTIInstanceStack::Push(util::Ref<IRTTIData> entry) {
  if (entries_.size() == entries_.capacity()) entries_.reserve(entries_.capacity() + kGrowth);
  entries_.push_back(std::move(entry));
}

util::Ref<IRTTIData> TRTTIInstanceStack::Pop() {
  if (entries_.empty()) throw util::Exception(" trying to pop from empty RTTI instance stack.");
  util::Ref<IRTTIData> top = std::move(entries_.back());
  entries_.pop_back();
  return top;
}

namespace {

// A trace pair: a message and its value on one line.
void TracePair(const std::string& message, const std::string& value) { util::Trace(message + " " + value); }

// The unqualified class name of an exception object ("EOCLException").
std::string ExceptionClassName(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  std::size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::string InstanceTypeName(IRTTIData* data) {
  auto type = data->GetInstanceType();
  return type ? type->GetName() : std::string("<nil>");
}

// Hands a text to a value; a value that rejects it is traced and keeps what it had.
void SetValueText(IRTTIData* value, const std::string& text) {
  try {
    value->SetasString(text);
  } catch (const std::exception& error) {
    if (util::TraceEnabled()) TracePair("XML read exception", ExceptionClassName(error) + ": " + error.what());
  }
}

// The value of property `name` of `target`: the existing one, or a new default value of the
// property's type stored into it; none (traced) when the target has no such property.
util::Ref<IRTTIData> LookUp(IRTTIData* target, const std::string& name, const std::string& path) {
  if (!target) return {};
  auto instance = util::Query<IRTTIClassInstance>(target);
  if (!instance) {
    if (util::TraceEnabled()) util::Trace(InstanceTypeName(target) + " instance does not support IRTTIClassInstance");
    return {};
  }
  util::Ref<IRTTIData> value = instance->GetPropertyByName(name);
  if (!value) value = instance->CreateProperty(name);
  if (!value && util::TraceEnabled()) TracePair(InstanceTypeName(target) + "." + name + " missing, path=", path);
  return value;
}

bool IsCollectionValue(IRTTIData* value) {
  auto type = value->GetInstanceType();
  return type && type->IsCollection();
}

// The walk's state: the instance receiving properties, the newest member of a collection-typed
// property, and the states of the enclosing elements.
class TInstanceWalk {
public:
  TInstanceWalk(IRTTIData* root, TXMLTextReader& reader) : reader_(reader), current_(root) {}

  void Run() {
    while (reader_.Read() != 0) {
      switch (reader_.NodeType()) {
        case kXMLReaderElement:
          StartElement();
          break;
        case kXMLReaderText:
          if (current_) SetValueText(Target(), reader_.Value());
          break;
        case kXMLReaderEndElement:
          if (stack_.IsEmpty()) return;
          RestoreState();
          break;
        default:
          break;  // comments, processing instructions, whitespace, CDATA, the document type
      }
    }
  }

private:
  IRTTIData* Target() const { return member_ ? member_.get() : current_.get(); }

  void StartElement() {
    if (util::TraceEnabled()) util::Trace("processing XML node " + reader_.Path());
    util::Ref<IRTTIData> value = LookUp(Target(), reader_.Name(), reader_.Path());
    stack_.Push(std::move(member_));
    stack_.Push(std::move(current_));
    bool empty = reader_.IsEmptyElement();
    current_ = std::move(value);
    member_ = nullptr;
    if (current_ && IsCollectionValue(current_.get())) {
      if (auto collection = util::Query<IOCLCollectionData>(current_)) member_ = collection->AddNewMember();
    }
    ReadAttributes();
    if (empty) RestoreState();
  }

  void ReadAttributes() {
    while (reader_.MoveToNextAttribute() == 1) {
      util::Ref<IRTTIData> attribute = LookUp(Target(), reader_.Name(), reader_.Path());
      if (attribute) SetValueText(attribute.get(), reader_.Value());
    }
  }

  void RestoreState() {
    current_ = stack_.Pop();
    member_ = stack_.Pop();
  }

  TXMLTextReader& reader_;
  util::Ref<IRTTIData> current_;
  util::Ref<IRTTIData> member_;
  TRTTIInstanceStack stack_;
};

}  // namespace

void ReadInstanceData(IRTTIData* root, TXMLTextReader& reader) { TInstanceWalk(root, reader).Run(); }

util::Ref<IOCLAny> ReadInstanceFromXML(TXMLTextReader& reader, IRTTIClass* rootClass) {
  util::Ref<TOCLTuple> root = TOCLTuple::Create(rootClass, true);
  ReadInstanceData(root.get(), reader);
  return util::Ref<IOCLAny>(root);
}

util::Ref<IOCLAny> ReadInstanceFromXML(const std::string& fileName, IRTTIClass* rootClass) {
  util::Ref<TXMLTextReader> reader = TXMLTextReader::Create(fileName);
  return ReadInstanceFromXML(*reader, rootClass);
}

}  // namespace gello
