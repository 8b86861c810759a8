// InstanceLoader: one forward pass over an XML instance document that turns elements and
// attributes into property values of run-time instances.
//
// Speed. Most targets are the runtime's own tuples, and one document names the same few
// properties of the same few classes over and over. The walk therefore looks a (class, name) pair
// up in the model once and keeps the answer for the rest of the load, keyed by the address of the
// name in the reader's dictionary; on tuples it then reads and writes the property's slot
// directly. This is exactly what GetPropertyByName, CreateProperty and AddNewMember do after
// their member lookups, which is valid as long as the model does not change while a document is
// loaded (nothing the walk calls changes it). Other targets go through IRTTIClassInstance.
//
// Memory. A document repeats the same few codes, names and numbers: a scalar property of a tuple
// filled from an attribute or an element's text takes a value shared with every other slot given
// the same text (TScalarPool), which saves a value (and for an attribute its parse). Nothing may
// change a shared value in place: the one place where the walk writes into a value already in a
// slot (LookUpInTuple) first gives the slot a copy of its own.
#include "gello/runtime/InstanceLoader.h"

#include "gello/model/Class.h"
#include "gello/model/Interfaces.h"
#include "gello/runtime/Collections.h"
#include "util/Exception.h"
#include "util/Trace.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace gello {

void TRTTIInstanceStack::Push(util::Ref<IRTTIData> entry) {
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

std::string InstanceTypeName(IRTTIData* data) {
  IRTTIClass* type = DeclaredClassOf(data->GetInstanceType().get());
  return type ? type->GetName() : std::string("<nil>");
}

// Hands a text to a value. A value that rejects it is traced; the answer is the error's message
// (empty when the value took the text).
std::string SetValueText(IRTTIData* value, const std::string& text) {
  try {
    value->SetasString(text);
    return {};
  } catch (const std::exception& error) {
    if (util::TraceEnabled()) TracePair("XML read exception", std::string(util::ExceptionClassName(error)) + ": " + error.what());
    std::string message = error.what();
    return message.empty() ? "the text is refused" : message;
  }
}

void TraceMissing(IRTTIData* target, std::string_view name, const std::string& path) {
  if (util::TraceEnabled()) TracePair(InstanceTypeName(target) + "." + std::string(name) + " missing, path=", path);
}

// Namespace declarations are no data: they name no property and are not reported.
bool IsNamespaceDeclaration(std::string_view name) { return name == "xmlns" || name.starts_with("xmlns:"); }

// A number takes its value from text only; without any it has none.
bool IsNumber(IRTTIData* value) {
  TOCLAny* object = OCLValueObject(value);
  return object && object->ClassType().InheritsFrom(TOCLReal::kClass);
}

// What the walk needs to know of a class (a property's type or a value's instance type).
struct TClassFacts {
  util::Ref<IRTTIClass> type;  // null for "no type"
  bool isCollection = false;
  const TOCLAnyClass* defaultValueClass = nullptr;  // what CreateDefaultValue(type) makes
  const TClassFacts* elementFacts = nullptr;         // of GetElementType, for collections
};

// A property of a class looked up by name: FindMember's answer (null when the class has none).
struct TPropertyFacts {
  util::Ref<IRTTIProperty> property;
  const TClassFacts* typeFacts = nullptr;
};

// The answers of the model for one load.
class TModelFacts {
public:
  const TClassFacts& OfClass(IRTTIClass* type) {
    auto found = classes_.find(type);
    if (found != classes_.end()) return *found->second;
    auto facts = std::make_unique<TClassFacts>();
    TClassFacts& result = *facts;
    classes_.emplace(type, std::move(facts));
    result.type = util::Ref<IRTTIClass>(type);
    result.defaultValueClass = &DefaultValueClass(type);
    if (type && type->IsCollection()) {
      result.isCollection = true;
      result.elementFacts = &OfClass(type->GetElementType().get());
    }
    return result;
  }

  // The property `name` of `type`, looked up once per distinct (class, name) of the document.
  // `name` is a view of the reader's dictionary string: its address identifies it, and a small
  // table indexed by the addresses answers before the map.
  const TPropertyFacts& OfProperty(IRTTIClass* type, std::string_view name) {
    TKey key{type, name.data()};
    const TEntry*& recent = recent_[TKeyHash()(key) % kRecent];
    if (recent && recent->key == key && recent->name == name) return recent->facts;
    auto found = properties_.find(key);
    if (found == properties_.end() || found->second->name != name) {
      auto entry = std::make_unique<TEntry>(TEntry{key, std::string(name), {}});
      entry->facts.property = FindMemberAs<IRTTIProperty>(type, entry->name);
      entry->facts.typeFacts = entry->facts.property ? &OfClass(entry->facts.property->GetType().get()) : nullptr;
      // an entry replaced here had this key: `recent` is the only slot that can refer to it
      found = properties_.insert_or_assign(key, std::move(entry)).first;
    }
    recent = found->second.get();
    return recent->facts;
  }

private:
  struct TKey {
    IRTTIClass* type;
    const char* name;
    bool operator==(const TKey&) const = default;
  };
  struct TKeyHash {
    std::size_t operator()(const TKey& key) const {
      return (reinterpret_cast<std::uintptr_t>(key.type) >> 4) * 31 + (reinterpret_cast<std::uintptr_t>(key.name) >> 3);
    }
  };
  struct TEntry {
    TKey key;
    std::string name;  // the name the entry answers (a reused address with another name misses)
    TPropertyFacts facts;
  };
  static constexpr std::size_t kRecent = 64;

  std::unordered_map<IRTTIClass*, std::unique_ptr<TClassFacts>> classes_;
  std::unordered_map<TKey, std::unique_ptr<TEntry>, TKeyHash> properties_;
  const TEntry* recent_[kRecent] = {};
};

// CreateDefaultValue of a class.
util::Ref<IOCLAny> NewValue(const TClassFacts& facts) {
  if (!facts.type) return CreateDefaultValue(nullptr);
  return CreateDefaultValue(facts.type.get(), *facts.defaultValueClass);
}

// The scalar values made from attribute text, one per distinct (type, text), shared by the slots
// that hold them. A type whose values are no scalars is not pooled; a text a value refuses is not
// kept. A type's table holds up to kMaxEntries texts; when it is full and its texts were not even
// used twice on average (identifiers, free text), the type's values are made one by one for the rest
// of the load, as without the pool; otherwise the table starts anew. Values already shared stay so.
class TScalarPool {
public:
  static bool Pools(const TClassFacts& facts) {
    const TOCLAnyClass* valueClass = facts.defaultValueClass;
    return valueClass == &TOCLString::kClass || valueClass == &TOCLInteger::kClass ||
           valueClass == &TOCLReal::kClass || valueClass == &TOCLBoolean::kClass;
  }

  // Whether `value` is of the class the pool makes for `facts`' type (a Boolean's is
  // TOCLBooleanValue).
  static bool Makes(const TClassFacts& facts, const TOCLAny& value) {
    const TOCLAnyClass* made = facts.defaultValueClass;
    if (made == &TOCLBoolean::kClass) made = &TOCLBooleanValue::kClass;
    return Pools(facts) && &value.ClassType() == made;
  }

  // The value of `facts`' type holding `text`; none, with the value's message in `error`, when
  // a new value refuses the text.
  util::Ref<IOCLAny> ValueOf(const TClassFacts& facts, std::string_view text, std::string& error) {
    TTable& table = tables_[&facts];
    if (util::Ref<IOCLAny> pooled = Find(table, text)) return pooled;
    util::Ref<IOCLAny> value = NewValue(facts);
    error = SetValueText(value.get(), std::string(text));
    if (!error.empty()) return {};
    Keep(table, text, value);
    return value;
  }

  // The pooled value equal to `value`, a value of `facts`' type given `text`; when there is none,
  // `value` itself, which joins the pool.
  util::Ref<IOCLAny> Settle(const TClassFacts& facts, std::string_view text, util::Ref<IOCLAny> value) {
    TTable& table = tables_[&facts];
    if (util::Ref<IOCLAny> pooled = Find(table, text)) return pooled;
    Keep(table, text, value);
    return value;
  }

  // A value of its own equal to a pooled `value`, for a slot about to be written into.
  static util::Ref<IOCLAny> PrivateCopy(const TClassFacts& facts, IOCLAny* value) {
    util::Ref<IOCLAny> copy = NewValue(facts);
    if (auto real = util::Query<IOCLReal>(value)) {  // Integers too: their value is the Real's
      util::Query<IOCLReal>(copy)->SetasExtended(real->GetasExtended());
    } else if (auto boolean = util::Query<IOCLBoolean>(value)) {
      util::Query<IOCLBoolean>(copy)->SetasExtendedBoolean(boolean->GetasExtendedBoolean());
    } else {
      copy->SetasString(value->GetasString());
    }
    return copy;
  }

private:
  struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  struct TTable {
    std::unordered_map<std::string, util::Ref<IOCLAny>, TTextHash, std::equal_to<>> values;
    std::size_t hits = 0;  // since the table last started
    bool unpooled = false;
  };
  static constexpr std::size_t kMaxEntries = 1 << 14;

  static util::Ref<IOCLAny> Find(TTable& table, std::string_view text) {
    if (table.unpooled) return {};
    auto found = table.values.find(text);
    if (found == table.values.end()) return {};
    ++table.hits;
    return found->second;
  }

  static void Keep(TTable& table, std::string_view text, const util::Ref<IOCLAny>& value) {
    if (table.unpooled) return;
    if (table.values.size() >= kMaxEntries) {
      table.unpooled = table.hits < kMaxEntries;
      table.values.clear();
      table.hits = 0;
      if (table.unpooled) return;
    }
    table.values.emplace(std::string(text), value);
  }

  std::unordered_map<const TClassFacts*, TTable> tables_;
};

// The walk's state: the instance receiving properties, the newest member of a collection-typed
// property, and the states of the enclosing elements.
class TInstanceWalk {
public:
  TInstanceWalk(IRTTIData* root, TXMLTextReader& reader, TInstanceLoadReport* report)
      : reader_(reader), current_(root), report_(report) {}

  void Run() {
    while (reader_.Read() != 0) {
      switch (reader_.NodeType()) {
        case kXMLReaderElement:
          StartElement();
          break;
        case kXMLReaderText:
        case kXMLReaderCData:
          if (current_ && !elements_.empty()) TakeText(reader_.ValueView(), false);
          break;
        case kXMLReaderEntityReference:  // an internal entity's text is text of the element
          if (current_ && !elements_.empty())
            if (std::optional<std::string> text = reader_.EntityText()) TakeText(*text, false);
          break;
        case kXMLReaderEndElement:
          if (stack_.IsEmpty()) return;
          EndElement(true);
          break;
        default:
          break;  // comments, processing instructions, whitespace, the document type
      }
    }
  }

private:
  // An open element: where its value is kept (the owner's property of the element's name) and
  // the text it has held so far.
  struct TOpenElement {
    util::Ref<IRTTIData> owner;
    std::string_view name;  // in the reader's dictionary: valid for the reader's life
    bool hasText = false;
    std::string text;  // the element's own text pieces, joined (around child elements, comments, CDATA)
  };

  IRTTIData* Target() const { return member_ ? member_.get() : current_.get(); }

  void StartElement() {
    if (util::TraceEnabled()) util::Trace("processing XML node " + reader_.Path());
    IRTTIData* target = Target();
    std::string_view name = reader_.NameView();
    util::Ref<IRTTIData> value = LookUp(target, name);
    if (!value && target && name.find(':') != std::string_view::npos)
      value = LookUp(target, name.substr(name.find(':') + 1));  // <sdtc:raceCode> names raceCode
    if (!value && target) ReportUnknownElement(target, name);
    elements_.push_back(TOpenElement{util::Ref<IRTTIData>(target), name, false, {}});
    stack_.Push(std::move(member_));
    stack_.Push(std::move(current_));
    bool empty = reader_.IsEmptyElement();
    current_ = std::move(value);
    member_ = current_ ? NewMemberOf(current_.get()) : nullptr;
    ReadAttributes();
    if (empty) EndElement(false);
  }

  void ReadAttributes() {
    while (reader_.MoveToNextAttribute() == 1) {
      IRTTIData* target = Target();
      std::string_view name = reader_.NameView();
      if (TakePooledAttribute(target, name)) continue;
      util::Ref<IRTTIData> attribute = LookUp(target, name);
      if (!attribute) {
        if (target && !IsNamespaceDeclaration(name))
          Warn(TInstanceWarning::TKind::UnknownAttribute, AttributePath(name),
               InstanceTypeName(target) + " has no property \"" + std::string(name) + "\"; the attribute is skipped");
        continue;
      }
      std::string error = SetValueText(attribute.get(), std::string(reader_.ValueView()));
      if (error.empty()) continue;
      ClearProperty(target, name);
      Warn(TInstanceWarning::TKind::InvalidValue, AttributePath(name), error + "; the value is left out");
    }
  }

  // An attribute naming an empty scalar slot of a tuple: the slot takes the pool's value for the
  // text (what a new value given the text would hold), or stays empty with a warning when the text
  // is refused. False when the attribute is not of that kind. With the trace on every attribute
  // takes the general way, so that the trace still tells each value made.
  bool TakePooledAttribute(IRTTIData* target, std::string_view name) {
    TOCLTuple* tuple = util::TraceEnabled() ? nullptr : TupleOf(target);
    if (!tuple) return false;
    const TPropertyFacts& facts = model_.OfProperty(tuple->InstanceClass(), name);
    if (!facts.property || !TScalarPool::Pools(*facts.typeFacts) || tuple->Slot(facts.property.get())) return false;
    std::string error;
    util::Ref<IOCLAny> value = pool_.ValueOf(*facts.typeFacts, reader_.ValueView(), error);
    if (!value) {
      Warn(TInstanceWarning::TKind::InvalidValue, AttributePath(name), error + "; the value is left out");
      return true;
    }
    tuple->SetSlot(facts.property.get(), std::move(value));
    return true;
  }

  // A piece of the open element's text. The element's text is all its own pieces joined (text
  // around child elements and comments, CDATA sections); whitespace between child elements is no
  // text (the reader reports it apart). It goes to the element's value (the newest member when
  // the element stands for one): a scalar takes it itself, an instance of a model class in its
  // String property "value" (TextReceiver). A value that refuses it is taken out: its property,
  // or its entry, holds no value.
  void TakeText(std::string_view piece, bool atEndTag) {
    TOpenElement& element = elements_.back();
    bool firstPiece = !std::exchange(element.hasText, true);
    if (firstPiece) element.text.assign(piece);
    else element.text.append(piece);
    util::Ref<IRTTIData> receiver = TextReceiver(Target());
    if (!receiver) {
      if (firstPiece)
        Warn(TInstanceWarning::TKind::UnplacedText, ElementPath(atEndTag),
             InstanceTypeName(Target()) + " has no String property \"value\" to hold the text; the text is skipped");
      return;
    }
    std::string error = SetValueText(receiver.get(), element.text);
    if (error.empty()) return;
    if (member_)
      ClearMember(current_.get(), member_.get());
    else
      ClearProperty(element.owner.get(), element.name);
    Warn(TInstanceWarning::TKind::InvalidValue, ElementPath(atEndTag), error + "; the value is left out");
  }

  // What takes the text of an element whose value is `target`: an instance of a model class (a
  // tuple) has it in its String property "value", its own or an ancestor's, as the HL7 data types
  // (ED, ST, ENXP) carry their character data; none when the class has no such property. Any
  // other value takes the text itself.
  util::Ref<IRTTIData> TextReceiver(IRTTIData* target) {
    TOCLTuple* tuple = TupleOf(target);
    if (!tuple) return util::Ref<IRTTIData>(target);
    static constexpr std::string_view kTextProperty = "value";
    const TPropertyFacts& facts = model_.OfProperty(tuple->InstanceClass(), kTextProperty);
    if (!facts.property || facts.typeFacts->defaultValueClass != &TOCLString::kClass) return {};
    return LookUpInTuple(*tuple, kTextProperty);
  }

  void EndElement(bool atEndTag) {
    if (current_ && !elements_.back().hasText && IsNumber(Target())) TakeText({}, atEndTag);
    if (member_)
      SettleMember();
    else if (current_ && elements_.back().hasText)
      SharePooledText();
    elements_.pop_back();
    current_ = stack_.Pop();
    member_ = stack_.Pop();
  }

  // An element whose text went to a scalar slot of a tuple: when the walk alone holds the slot's
  // value besides the slot, the slot takes the pooled value equal to it (or the value joins the
  // pool), as an attribute's text does.
  void SharePooledText() {
    const TOpenElement& element = elements_.back();
    TOCLTuple* tuple = util::TraceEnabled() ? nullptr : TupleOf(element.owner.get());
    if (!tuple) return;
    const TPropertyFacts& facts = model_.OfProperty(tuple->InstanceClass(), element.name);
    if (!facts.property || !TScalarPool::Pools(*facts.typeFacts)) return;
    util::Ref<IOCLAny> value = tuple->Slot(facts.property.get());
    constexpr int kSlotWalkAndHere = 3;
    TOCLAny* object = value && current_.get() == value.get() ? OCLValueObject(value.get()) : nullptr;
    if (!object || object->RefCount() != kSlotWalkAndHere) return;
    tuple->SetSlot(facts.property.get(), pool_.Settle(*facts.typeFacts, element.text, std::move(value)));
  }

  // A member of a Set that turned out equal to an earlier one leaves it again.
  void SettleMember() {
    TOCLAny* object = OCLValueObject(current_.get());
    if (object && IsOwnCollectionClass(object->ClassType())) static_cast<TOCLCollection*>(object)->DropRepeatedLast();
  }

  void ClearProperty(IRTTIData* owner, std::string_view name) {
    if (!owner) return;
    if (TOCLTuple* tuple = TupleOf(owner)) {
      const TPropertyFacts& facts = model_.OfProperty(tuple->InstanceClass(), name);
      if (facts.property) tuple->SetSlot(facts.property.get(), nullptr);
      return;
    }
    if (auto instance = util::Query<IRTTIClassInstance>(owner)) instance->SetPropertyByName(std::string(name), nullptr);
  }

  static void ClearMember(IRTTIData* collection, IRTTIData* member) {
    auto data = util::Query<IOCLCollectionData>(collection);
    for (std::int32_t i = data ? data->GetCount() - 1 : -1; i >= 0; --i)
      if (data->GetDataItem(i).get() == member) return data->SetDataItem(i, nullptr);
  }

  void ReportUnknownElement(IRTTIData* target, std::string_view name) {
    if (stack_.IsEmpty()) {
      Warn(TInstanceWarning::TKind::UnknownDocumentElement, reader_.Path(),
           "the document element <" + std::string(name) + "> names no property of " + InstanceTypeName(target) +
               "; nothing is loaded");
      return;
    }
    Warn(TInstanceWarning::TKind::UnknownElement, reader_.Path(),
         InstanceTypeName(target) + " has no property \"" + std::string(name) + "\"; the element is skipped");
  }

  std::string AttributePath(std::string_view name) const { return reader_.Path() + "/@" + std::string(name); }
  // The open element's path; at its end tag the reader has already left it.
  std::string ElementPath(bool atEndTag) const {
    return atEndTag ? reader_.Path() + "/" + std::string(elements_.back().name) : reader_.Path();
  }

  void Warn(TInstanceWarning::TKind kind, std::string path, std::string message) {
    if (!report_) return;
    report_->warnings.push_back(
        TInstanceWarning{kind, reader_.FileName(), reader_.Line(), std::move(path), std::move(message)});
    if (kind == TInstanceWarning::TKind::UnknownDocumentElement) report_->unknownDocumentElement = true;
  }

  // The value of property `name` of `target`: the existing one, or a new default value of the
  // property's type stored into it; none (traced) when the target has no such property.
  util::Ref<IRTTIData> LookUp(IRTTIData* target, std::string_view name) {
    if (!target) return {};
    if (TOCLTuple* tuple = TupleOf(target)) return LookUpInTuple(*tuple, name);
    auto instance = util::Query<IRTTIClassInstance>(target);
    if (!instance) {
      if (util::TraceEnabled()) util::Trace(InstanceTypeName(target) + " instance does not support IRTTIClassInstance");
      return {};
    }
    std::string key(name);
    util::Ref<IRTTIData> value = instance->GetPropertyByName(key);
    if (!value) value = instance->CreateProperty(key);
    if (!value) TraceMissing(target, name, reader_.Path());
    return value;
  }

  // GetPropertyByName, then CreateProperty, as a tuple answers them.
  util::Ref<IRTTIData> LookUpInTuple(TOCLTuple& tuple, std::string_view name) {
    const TPropertyFacts& facts = model_.OfProperty(tuple.InstanceClass(), name);
    if (!facts.property) {
      TraceMissing(&tuple, name, reader_.Path());
      return {};
    }
    util::Ref<IOCLAny> value = tuple.Slot(facts.property.get());
    if (!value) {
      value = NewValue(*facts.typeFacts);
      tuple.SetSlot(facts.property.get(), value);
    } else if (IsPooled(*facts.typeFacts, value.get())) {
      value = TScalarPool::PrivateCopy(*facts.typeFacts, value.get());
      tuple.SetSlot(facts.property.get(), value);
    }
    return util::Ref<IRTTIData>(std::move(value));
  }

  // Whether a slot's scalar of the class the pool makes (held by the slot and the caller) may be
  // shared: anything beyond those two references is taken as the pool's or another slot's. A
  // private value taken for shared is only copied, which changes nothing.
  static bool IsPooled(const TClassFacts& facts, IOCLAny* value) {
    constexpr int kSlotAndCaller = 2;
    TOCLAny* object = OCLValueObject(value);
    return object && TScalarPool::Makes(facts, *object) && object->RefCount() > kSlotAndCaller;
  }

  // When `value` is a collection (its instance type is a collection type): its new member, made
  // by AddNewMember. Otherwise none.
  util::Ref<IRTTIData> NewMemberOf(IRTTIData* value) {
    TOCLAny* object = OCLValueObject(value);
    if (!object || !IsOwnCollectionClass(object->ClassType())) return NewMemberThroughInterface(value);
    auto* collection = static_cast<TOCLCollection*>(object);
    const TClassFacts& facts = model_.OfClass(collection->GetInstanceType().get());
    if (!facts.isCollection) return {};
    util::Ref<IOCLAny> member = NewValue(*facts.elementFacts);
    collection->AddMember(member.get());  // filled next: a Set settles it at the element's end
    return util::Ref<IRTTIData>(std::move(member));
  }

  static util::Ref<IRTTIData> NewMemberThroughInterface(IRTTIData* value) {
    auto type = value->GetInstanceType();
    if (!type || !type->IsCollection()) return {};
    auto collection = util::Query<IOCLCollectionData>(value);
    return collection ? collection->AddNewMember() : nullptr;
  }

  // The runtime's collection classes, whose AddNewMember and Add are TOCLCollection's.
  static bool IsOwnCollectionClass(const TOCLAnyClass& valueClass) {
    return &valueClass == &TOCLSequence::kClass || &valueClass == &TOCLSet::kClass ||
           &valueClass == &TOCLBag::kClass || &valueClass == &TOCLCollection::kClass ||
           &valueClass == &TOCLTuple::kClass;
  }

  // The target as a tuple of the runtime's own class (whose property access the walk does itself).
  // Consecutive lookups mostly share their target: the last answer is kept, with a reference
  // that keeps its address from being reused.
  TOCLTuple* TupleOf(IRTTIData* target) {
    if (target != lastTarget_.get()) {
      lastTarget_ = util::Ref<IRTTIData>(target);
      TOCLAny* object = OCLValueObject(target);
      lastTuple_ = object && &object->ClassType() == &TOCLTuple::kClass ? static_cast<TOCLTuple*>(object) : nullptr;
    }
    return lastTuple_;
  }

  TXMLTextReader& reader_;
  util::Ref<IRTTIData> current_;
  util::Ref<IRTTIData> member_;
  TRTTIInstanceStack stack_;
  std::vector<TOpenElement> elements_;
  TInstanceLoadReport* report_;
  TModelFacts model_;
  TScalarPool pool_;
  util::Ref<IRTTIData> lastTarget_;
  TOCLTuple* lastTuple_ = nullptr;
};

}  // namespace

std::string TInstanceWarning::Text() const {
  return file + ":" + std::to_string(line) + ": warning: " + message + " (" + path + ")";
}

void ReadInstanceData(IRTTIData* root, TXMLTextReader& reader, TInstanceLoadReport* report) {
  TInstanceWalk(root, reader, report).Run();
}

util::Ref<IOCLAny> ReadInstanceFromXML(TXMLTextReader& reader, IRTTIClass* rootClass, TInstanceLoadReport* report) {
  util::Ref<TOCLTuple> root = TOCLTuple::Create(rootClass, true);
  ReadInstanceData(root.get(), reader, report);
  return util::Ref<IOCLAny>(root);
}

util::Ref<IOCLAny> ReadInstanceFromXML(const std::string& fileName, IRTTIClass* rootClass,
                                       TInstanceLoadReport* report) {
  util::Ref<TXMLTextReader> reader = TXMLTextReader::Create(fileName);
  return ReadInstanceFromXML(*reader, rootClass, report);
}

}  // namespace gello
