// InstanceEquivalenceTest: the loader against a plain walk that does every step through the value
// interfaces (GetPropertyByName, CreateProperty, AddNewMember, SetasString, and SetPropertyByName
// or SetDataItem to take out a value that refused its text; the text of a tuple goes to its String
// property "value"), on generated documents
// over a model with inherited properties, one name with different types in different classes and
// a method that hides an inherited property's name from its own class. Both must build the same
// instances and write the same trace.
#include "InstanceTestSupport.h"

#include "gello/runtime/NumberText.h"
#include "util/Convert.h"
#include "util/Trace.h"

#include <cmath>
#include <random>

namespace gello::test {
namespace {

// Base { name: String; code: Integer }
// Item extends Base { value: Real; flag: Boolean; tags: Set(String); parts: Sequence(Part); owner: Base }
// Part { value: String; code: String }
// Shadow extends Base, with a method `name` of its own
// Root { item: Item; items: Sequence(Item); base: Base; shadow: Shadow }
class SharedNamesModel {
public:
  SharedNamesModel() {
    TOCLClassRegistry& r = OCLRegistry();
    base = TRTTIClass::Create("Base", r.AnyClass());
    Add(base, "name", r.StringClass());
    Add(base, "code", r.IntegerClass());
    part = TRTTIClass::Create("Part", r.AnyClass());
    Add(part, "value", r.StringClass());
    Add(part, "code", r.StringClass());
    tags = TRTTIClass::Create("Set(String)", r.SetClass(), r.StringClass());
    parts = TRTTIClass::Create("Sequence(Part)", r.SequenceClass(), part.get());
    item = TRTTIClass::Create("Item", base.get());
    Add(item, "value", r.RealClass());
    Add(item, "flag", r.BooleanClass());
    Add(item, "tags", tags.get());
    Add(item, "parts", parts.get());
    Add(item, "owner", base.get());
    items = TRTTIClass::Create("Sequence(Item)", r.SequenceClass(), item.get());
    shadow = TRTTIClass::Create("Shadow", base.get());
    // AddMember refuses a name an ancestor has; the member list takes it.
    shadow->GetMembers()->Add(TRTTIMethod::Create("name", nullptr, r.StringClass()).get());
    root = TRTTIClass::Create("Root", r.AnyClass());
    Add(root, "item", item.get());
    Add(root, "items", items.get());
    Add(root, "base", base.get());
    Add(root, "shadow", shadow.get());
  }
  ~SharedNamesModel() {
    for (auto* c : {root.get(), shadow.get(), items.get(), item.get(), parts.get(), tags.get(), part.get(), base.get()})
      c->ClearReferences();
  }

  util::Ref<TRTTIClass> base, part, tags, parts, item, items, shadow, root;

private:
  static void Add(const util::Ref<TRTTIClass>& owner, const char* name, IRTTIClass* type) {
    owner->AddMember(TRTTIProperty::Create(name, type).get());
  }
};

// The loading rules, each step through the interfaces.
class InterfaceWalk {
public:
  InterfaceWalk(IRTTIData* root, TXMLTextReader& reader) : reader_(reader), current_(root) {}

  void Run() {
    while (reader_.Read() != 0) {
      switch (reader_.NodeType()) {
        case kXMLReaderElement: StartElement(); break;
        case kXMLReaderText:
        case kXMLReaderCData:
          if (current_) TakeText(reader_.Value());
          break;
        case kXMLReaderEndElement:
          if (stack_.empty()) return;
          Restore();
          break;
        default: break;
      }
    }
  }

private:
  IRTTIData* Target() const { return member_ ? member_.get() : current_.get(); }

  void StartElement() {
    util::Trace("processing XML node " + reader_.Path());
    const std::string& name = reader_.Name();
    util::Ref<IRTTIData> value = LookUp(Target(), name);
    if (!value && Target() && name.find(':') != std::string::npos)
      value = LookUp(Target(), name.substr(name.find(':') + 1));
    owners_.push_back({util::Ref<IRTTIData>(Target()), name, false, ""});
    stack_.push_back(member_);
    stack_.push_back(current_);
    bool empty = reader_.IsEmptyElement();
    current_ = value;
    member_ = nullptr;
    if (current_ && current_->GetInstanceType() && current_->GetInstanceType()->IsCollection())
      if (auto collection = util::Query<IOCLCollectionData>(current_)) member_ = collection->AddNewMember();
    while (reader_.MoveToNextAttribute() == 1)
      if (auto attribute = LookUp(Target(), reader_.Name()); attribute && !SetText(attribute.get(), reader_.Value()))
        util::Query<IRTTIClassInstance>(Target())->SetPropertyByName(reader_.Name(), nullptr);
    if (empty) Restore();
  }

  // The element's text pieces joined go to its value, or for a tuple to its String "value". A
  // value refusing its text is taken out: a member's entry, or the owner's property.
  void TakeText(const std::string& piece) {
    owners_.back().hasText = true;
    std::string& text = owners_.back().text;
    text += piece;
    util::Ref<IRTTIData> receiver(Target());
    if (util::Supports<IOCLTuple>(receiver)) {
      auto type = receiver->GetInstanceType();
      auto property = FindMemberAs<IRTTIProperty>(type.get(), "value");
      if (!property || property->GetType()->GetPrimitiveKind() != kPrimitiveString) return;
      receiver = LookUp(receiver.get(), "value");
    }
    if (SetText(receiver.get(), text)) return;
    auto collection = util::Query<IOCLCollectionData>(current_);
    if (member_)
      collection->SetDataItem(collection->GetCount() - 1, nullptr);
    else
      util::Query<IRTTIClassInstance>(owners_.back().owner)->SetPropertyByName(owners_.back().name, nullptr);
  }

  void Restore() {
    // a number without text has none; a Set member equal to an earlier one leaves it
    if (current_ && !owners_.back().hasText && util::Supports<IOCLReal>(Target())) TakeText("");
    if (member_ && util::Supports<IOCLSet>(current_)) {
      auto set = util::Query<IOCLCollectionData>(current_);
      auto last = util::Query<IOCLAny>(set->GetDataItem(set->GetCount() - 1));
      for (std::int32_t i = 0; i + 1 < set->GetCount(); ++i)
        if (OCLValuesEqual(util::Query<IOCLAny>(set->GetDataItem(i)).get(), last.get())) {
          set->SetCount(set->GetCount() - 1);
          break;
        }
    }
    owners_.pop_back();
    current_ = stack_.back();
    stack_.pop_back();
    member_ = stack_.back();
    stack_.pop_back();
  }

  util::Ref<IRTTIData> LookUp(IRTTIData* target, const std::string& name) {
    if (!target) return {};
    auto instance = util::Query<IRTTIClassInstance>(target);
    util::Ref<IRTTIData> value = instance->GetPropertyByName(name);
    if (!value) value = instance->CreateProperty(name);
    if (!value) util::Trace(target->GetInstanceType()->GetName() + "." + name + " missing, path= " + reader_.Path());
    return value;
  }

  static bool SetText(IRTTIData* value, const std::string& text) {
    try {
      value->SetasString(text);
      return true;
    } catch (const EOCLException& error) {
      util::Trace(std::string("XML read exception EOCLException: ") + error.what());
      return false;
    }
  }

  struct Owner {
    util::Ref<IRTTIData> owner;
    std::string name;
    bool hasText;
    std::string text;
  };

  TXMLTextReader& reader_;
  util::Ref<IRTTIData> current_, member_;
  std::vector<util::Ref<IRTTIData>> stack_;
  std::vector<Owner> owners_;
};

const char* const kNames[] = {"item", "items", "base", "shadow", "name", "code", "value", "flag", "tags", "parts",
                              "owner", "unknown"};
const char* const kTexts[] = {"", "12", "-1.5", "x", "1e400", "true", "Unknown", "A &amp; B", " 3 ",
                              "0.1000000000000000055511151231257827"};

// Attributes take the names from "name" on.
const DocumentWords kWords{kNames, std::span(kNames).subspan(4, 8), kTexts};

// A value with everything below it: class, text, then the tuple's properties or the collection's
// members (JSON forms would not do: an unknown Boolean has none).
std::string Dump(IRTTIData* value) {
  if (!value) return "nil";
  std::string text = ValueClassName(value) + ":" + value->GetasString();
  if (auto tuple = util::Query<IOCLTuple>(value)) {
    auto type = tuple->GetInstanceType();
    for (std::int32_t i = 0; i < type->GetPropertyCount(); ++i)
      text += " " + tuple->GetPropertyName(i) + "=(" + Dump(tuple->GetPropertyValue(i).get()) + ")";
  } else if (auto collection = util::Query<IOCLCollectionData>(value)) {
    for (std::int32_t i = 0; i < collection->GetCount(); ++i) text += " [" + Dump(collection->GetDataItem(i).get()) + "]";
  }
  return text;
}

// The loaded root and the trace written while loading.
struct Loaded {
  std::string values;
  std::vector<std::string> trace;
};

Loaded LoadWith(bool throughInterfaces, const std::string& xml, IRTTIClass* rootClass) {
  TraceCapture trace;
  util::Ref<IOCLAny> root(TOCLTuple::Create(rootClass));
  auto reader = TXMLTextReader::CreateFromText(xml);
  if (throughInterfaces)
    InterfaceWalk(root.get(), *reader).Run();
  else
    ReadInstanceData(root.get(), *reader);
  return {Dump(root.get()), trace.Lines()};
}

TEST(InstanceEquivalenceTest, LoaderBuildsWhatTheInterfacesBuild) {
  SharedNamesModel model;
  std::mt19937 random(20240611);
  for (int i = 0; i < 300; ++i) {
    std::string xml;
    GenerateDocument(xml, random, 4, kWords);
    Loaded expected = LoadWith(true, xml, model.root.get());
    Loaded loaded = LoadWith(false, xml, model.root.get());
    ASSERT_EQ(loaded.values, expected.values) << xml;
    ASSERT_EQ(loaded.trace, expected.trace) << xml;
  }
}

TEST(InstanceEquivalenceTest, SharedNamesResolvePerClass) {
  SharedNamesModel model;
  auto item = LoadText("<item name='I' code='7' value='2.5'><parts value='text' code='P1'/><owner code='9'/></item>",
                       model.root.get());
  EXPECT_EQ(TextAt(item, "item/name"), "I");              // inherited from Base
  EXPECT_EQ(TextAt(item, "item/code"), "7");              // Base's Integer
  EXPECT_EQ(TextAt(item, "item/value"), "2.5");           // Item's Real
  EXPECT_EQ(TextAt(item, "item/parts#0/value"), "text");  // Part's String
  EXPECT_EQ(TextAt(item, "item/parts#0/code"), "P1");     // Part's String
  EXPECT_EQ(TextAt(item, "item/owner/code"), "9");
  // Shadow's own member `name` is a method: a property lookup passes it and finds Base's
  auto shadow = LoadText("<shadow name='S' code='3'/>", model.root.get());
  EXPECT_EQ(TextAt(shadow, "shadow/name"), "S");
  EXPECT_EQ(TextAt(shadow, "shadow/code"), "3");
}

// The numbers of instance data are mostly plain decimals, which ParseReal reads itself.
TEST(InstanceNumberTextTest, PlainDecimalsParseAsTheGeneralConversion) {
  std::vector<std::string> texts = {"0",         "-0",        "+7",          "36.5",   "0.1",   "1234567890123456789",
                                    "9999999999999999999", "0.0000000000000000001", "1.000000000000000001",
                                    "12345678901234567890", "5.", ".5", "1e3", " 3", "1.2.3", "-", ""};
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    std::string digits = std::to_string(random());
    digits.resize(1 + random() % digits.size());
    std::size_t point = random() % (digits.size() + 1);
    if (point > 0 && point < digits.size()) digits.insert(point, ".");
    texts.push_back((random() % 2 ? "-" : "") + digits);
  }
  for (const std::string& text : texts) {
    long double expected = 0, parsed = 0;
    std::string expectedError, error;
    try {
      expected = util::StrToFloat(text);
    } catch (const util::Exception& e) {
      expectedError = e.Message();
    }
    try {
      parsed = ParseReal(text);
    } catch (const util::Exception& e) {
      error = e.Message();
    }
    EXPECT_EQ(error, expectedError) << text;
    EXPECT_TRUE(parsed == expected && std::signbit(parsed) == std::signbit(expected)) << text;
  }
}

}  // namespace
}  // namespace gello::test
