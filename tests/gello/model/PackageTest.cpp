// Package: the global scope's built-ins, lookups across packages, placeholders, resolution,
// clearing, package and factory text, identifiers and the timing trace.
#include "gello/model/Package.h"

#include "gello/model/ModelImporters.h"

#include "ModelTestSupport.h"

#include <regex>

namespace gello {
namespace {

using test::MessageOf;
using test::NamesOf;
using test::TraceCapture;

// Tests here use the fixture's fresh scope g. A package made with TRTTIPackage::Create and never
// added to g is not reached when g is cleared, so the tests that make one clear it themselves at
// the end.
class GlobalsTest : public test::ModelTest {};

// A fresh scope lists Main and then System in the order they were added. Its own member list is
// unsorted, unlike System's.
TEST_F(GlobalsTest, FreshScopeHoldsMainSystemAndTheBuiltIns) {
  EXPECT_EQ(g->GetName(), "Globals");
  EXPECT_EQ(NamesOf(g->GetMembers().get()), (std::vector<std::string>{"Main", "System"}));
  EXPECT_FALSE(g->GetMembers()->GetSorted());
  EXPECT_TRUE(g->GetMembers()->GetItem(0) == g->GetMain());
  EXPECT_TRUE(g->GetMembers()->GetItem(1) == g->GetSystem());
  // System is a package like any other: its members are kept in sorted order.
  EXPECT_EQ(NamesOf(g->GetSystem()->GetMembers().get()),
            (std::vector<std::string>{"_Undefined_", "_Untyped_", "Any", "Bag(T)", "Boolean", "Collection(T)",
                                      "Integer", "Real", "Sequence(T)", "Set(T)", "String", "T", "Tuple"}));
  // T is the type parameter of the built-in generics, so it supports IRTTIGeneric as well as
  // IRTTIClass.
  EXPECT_TRUE(util::Supports<IRTTIGeneric>(g->GetT()));
  // The built-ins are linked as the scope is made, so no Resolve call is needed first.
  EXPECT_TRUE(g->GetResolved());
}

// Each row gives the name of the ancestor and the element type, with "" for none. For example,
// Integer extends Real, which extends Any, and each generic collection has T as its own element
// type.
TEST_F(GlobalsTest, BuiltInTypesHaveTheirAncestorsElementTypesAndImplementations) {
  const struct {
    util::Ref<IRTTIClass> type;
    const char* name;
    const char* ancestor;
    const char* elementType;
    const char* implementation;
    int primitiveKind;
  } cases[] = {
      {g->GetT(), "T", "", "", "", 0},
      {g->GetUndefined(), "_Undefined_", "", "", "OCLUndefined", 0},
      {g->GetUntyped(), "_Untyped_", "", "", "OCLUndefined", 0},
      {g->GetAny(), "Any", "", "", "OCLAny", 0},
      {g->GetReal(), "Real", "Any", "", "OCLReal", 3},
      {g->GetString(), "String", "Any", "", "OCLString", 1},
      {g->GetBoolean(), "Boolean", "Any", "", "OCLBoolean", 4},
      {g->GetInteger(), "Integer", "Real", "", "OCLInteger", 2},
      {g->GetCollection(), "Collection(T)", "Any", "T", "OCLCollection", 0},
      {g->GetSet(), "Set(T)", "Collection(T)", "T", "OCLSet", 0},
      {g->GetBag(), "Bag(T)", "Collection(T)", "T", "OCLBag", 0},
      {g->GetSequence(), "Sequence(T)", "Collection(T)", "T", "OCLSequence", 0},
      {g->GetTuple(), "Tuple", "Any", "", "OCLTuple", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.type->GetName(), c.name);
    // A missing ancestor is mapped to "" so that one comparison covers both root types and derived
    // ones.
    EXPECT_EQ(c.type->GetAncestor() ? c.type->GetAncestor()->GetName() : "", c.ancestor) << c.name;
    EXPECT_EQ(c.type->GetOwnElementType() ? c.type->GetOwnElementType()->GetName() : "", c.elementType) << c.name;
    EXPECT_EQ(c.type->GetImplementationName(), c.implementation) << c.name;
    EXPECT_EQ(c.type->GetPrimitiveKind(), c.primitiveKind) << c.name;
    // Lookup by name under the class IID must return the very object the getter returns, not an
    // equal copy.
    EXPECT_TRUE(g->GetSystem()->FindLocalMember(c.name, IRTTIClass::IID) == c.type) << c.name;
    // Even the built-in Tuple class does not report itself as a tuple.
    EXPECT_FALSE(c.type->GetIsTuple()) << c.name;
  }
}

// FindMember searches g's members and the members of those packages, one level down. FindClass
// goes down through nested packages.
TEST_F(GlobalsTest, FindMemberLooksOneLevelDeepFindClassDepthFirst) {
  auto inner = TRTTIPackage::Create("Inner");
  auto deep = TRTTIClass::Create("Deep", g->GetAny().get());
  inner->AddMember(deep.get());
  g->GetMain()->AddMember(inner.get());

  // Integer is found although it is a member of System, one level below g.
  EXPECT_TRUE(g->FindMember("Integer", IRTTIClass::IID) == g->GetInteger());
  EXPECT_TRUE(g->FindMember("Inner", IRTTIPackage::IID) == inner);
  // Deep sits two levels down, inside Main and then Inner, so FindMember misses it while FindClass
  // finds it.
  EXPECT_FALSE(g->FindMember("Deep", IRTTIClass::IID));
  // An element's XMI identifier is not a name that FindMember matches.
  EXPECT_FALSE(g->FindMember(inner->GetXMIID(), IRTTIElement::IID));
  EXPECT_TRUE(g->FindClass("Deep") == deep);
  // When a class of the name exists, FindOrCreateClass returns it instead of making a placeholder.
  EXPECT_TRUE(g->FindOrCreateClass("Deep") == deep);
}

// A placeholder is a new unresolved class with no ancestor. It is added to no package, so each
// call makes another one and FindClass never sees it.
TEST_F(GlobalsTest, FindOrCreateClassMakesUnattachedPlaceholders) {
  util::Ref<IRTTIClass> first = g->FindOrCreateClass("Ghost");
  util::Ref<IRTTIClass> second = g->FindOrCreateClass("Ghost");
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first == second);
  EXPECT_FALSE(g->FindClass("Ghost"));
  EXPECT_FALSE(first->GetResolved());
  EXPECT_TRUE(first->GetOwnsMembers());
  EXPECT_TRUE(first->GetMembers()->GetSorted());
  EXPECT_FALSE(first->GetAncestor());
  // An empty name gives null, not a placeholder.
  EXPECT_FALSE(g->FindOrCreateClass(""));
}

// The instance's name is built as base(element). The element class is looked up across the
// packages, and the ancestor is the built-in generic of that base name.
TEST_F(GlobalsTest, GetGenericInstanceSetsAncestorAndElementTypeEachTime) {
  auto model = AddPackage("Model");
  auto patient = TRTTIClass::Create("Patient", g->GetAny().get());
  model->AddMember(patient.get());
  util::Ref<IRTTIClass> made = g->GetGenericInstance("Sequence", "Patient");
  EXPECT_EQ(made->GetName(), "Sequence(Patient)");
  EXPECT_TRUE(made->GetElementType() == patient);
  // the base name finds the built-in generic, not a placeholder
  EXPECT_TRUE(made->GetAncestor() == g->GetSequence());
  // IsClass follows the ancestor chain Sequence(Patient) to Sequence(T) to Collection(T).
  EXPECT_TRUE(made->IsClass(g->GetCollection().get()));

  // An existing class of the built name is returned instead of a new one. Its missing ancestor and
  // element type are filled in by the call.
  auto existing = TRTTIClass::Create("Set(Patient)", nullptr);
  model->AddMember(existing.get());
  util::Ref<IRTTIClass> again = g->GetGenericInstance("Set", "Patient");
  EXPECT_TRUE(again == existing);
  EXPECT_TRUE(existing->GetElementType() == patient);
  EXPECT_TRUE(existing->GetAncestor() == g->GetSet());
}

// A reference by the base name of a built-in generic means that generic; a class of the name
// in a package comes first; other names still make placeholders.
TEST_F(GlobalsTest, FindOrCreateClassTakesTheBaseNameOfABuiltInGeneric) {
  EXPECT_TRUE(g->FindOrCreateClass("Collection") == g->GetCollection());
  EXPECT_TRUE(g->FindOrCreateClass("Set") == g->GetSet());
  EXPECT_TRUE(g->FindOrCreateClass("Bag") == g->GetBag());
  EXPECT_TRUE(g->FindOrCreateClass("Sequence") == g->GetSequence());
  // The match is case-sensitive, so "sequence" gets an unresolved placeholder.
  EXPECT_FALSE(g->FindOrCreateClass("sequence")->GetResolved());
  // Only bare base names are mapped. "Tuple(T)" names no built-in, so it gets a placeholder.
  EXPECT_FALSE(g->FindOrCreateClass("Tuple(T)")->GetResolved());
  // A class named Bag in a package takes precedence over the built-in Bag(T).
  auto own = TRTTIClass::Create("Bag", nullptr);
  AddPackage("Model")->AddMember(own.get());
  EXPECT_TRUE(g->FindOrCreateClass("Bag") == own);
}

// A built-in's XMI identifier is its name, so an XMI file refers to it in a way import finds.
TEST_F(GlobalsTest, BuiltInsHaveTheirNamesAsXMIIdentifiers) {
  // This covers all 13 System members, including T, _Undefined_ and _Untyped_.
  util::Ref<IRTTIElementList> system = g->GetSystem()->GetMembers();
  for (int i = 0; i < system->Count(); ++i)
    EXPECT_EQ(system->GetItem(i)->GetXMIID(), system->GetItem(i)->GetName());
  // A class that is not built in gets a generated identifier with this prefix instead of its name.
  EXPECT_EQ(TRTTIClass::Create("Patient", nullptr)->GetXMIID().substr(0, 3), "ZB_");
}

// The types the members of a package's classes use, each once, nested packages included; a
// class's ancestor and element type are not references, nor are types met only there.
TEST_F(GlobalsTest, CollectTypesGathersTheTypesMembersUse) {
  // Worked through in member name order: Inner's Bed gives Ward and Human, Person gives String,
  // and Ward gives Sequence(Person), Integer and Boolean. Its Ward parameter is a repeat. Person
  // appears only as an ancestor, as an element type and behind the alias, so it is left out. The
  // alias Human is listed as itself.
  auto package = TRTTIPackage::Create("Model");
  auto person = MakeClass("Person", g->GetAny().get(), {{"name", g->GetString().get()}});
  auto patients = Instance(g->GetSequence().get(), person.get());
  auto ward = MakeClass("Ward", person.get(), {{"patients", patients.get()}, {"beds", g->GetInteger().get()}});
  ward->AddMember(TRTTIMethod::Create("transfer", test::ListOf({TRTTIProperty::Create("to", ward.get()).get()}).get(),
                                      g->GetBoolean().get())
                      .get());
  auto alias = TRTTIClassAlias::Create("Human", person.get());
  auto inner = TRTTIPackage::Create("Inner");
  inner->AddMember(MakeClass("Bed", nullptr, {{"ward", ward.get()}, {"occupant", alias.get()}}).get());
  for (IRTTIElement* member : std::initializer_list<IRTTIElement*>{person.get(), ward.get(), patients.get(), inner.get()})
    package->AddMember(member);
  // The same list is passed twice, and the second call adds nothing already present.
  auto list = TRTTIElementList::Create();
  package->CollectTypes(list.get());
  package->CollectTypes(list.get());
  EXPECT_EQ(NamesOf(list.get()),
            (std::vector<std::string>{"Ward", "Human", "String", "Sequence(Person)", "Integer", "Boolean"}));
  package->ClearReferences();
}


// Each case names a class, says whether the global scope is searched, and gives the expected class
// or the name of the class created in P.
TEST_F(GlobalsTest, ResolveClassNameFindsOrCreatesInThePackage) {
  auto other = AddPackage("Other");
  auto otherPatient = TRTTIClass::Create("Patient", nullptr);
  other->AddMember(otherPatient.get());
  auto lib = AddPackage("Lib");
  auto helper = TRTTIClass::Create("Helper", nullptr);
  lib->AddMember(helper.get());
  auto p = AddPackage("P");
  auto local = TRTTIClass::Create("Local", nullptr);
  p->AddMember(local.get());

  const struct {
    const char* name;
    bool withGlobals;
    // Worked through: "Lib::Patient" finds no Patient in Lib, so a class named plain "Patient" is
    // created in P. "Set(Other::Patient)" keeps its qualifier inside the brackets.
    util::Ref<IRTTIClass> expected;  // null: a new class created in P
    const char* createdName;
  } cases[] = {
      {"Local", true, local, ""},
      {"Integer", true, g->GetInteger(), ""},
      {"Helper", true, helper, ""},
      {"Other::Patient", true, otherPatient, ""},
      {"Lib::Patient", true, nullptr, "Patient"},
      {"Set(Integer)", true, nullptr, "Set(Integer)"},
      {"Set(Other::Patient)", true, nullptr, "Set(Other::Patient)"},
      {"Real", false, nullptr, "Real"},
  };
  for (const auto& c : cases) {
    // Without globals, even a built-in name such as Real is created as a new class in P.
    util::Ref<IRTTIClass> found = p->ResolveClassName(c.name, c.withGlobals ? g.get() : nullptr);
    ASSERT_TRUE(found) << c.name;
    if (c.expected) {
      EXPECT_TRUE(found == c.expected) << c.name;
    } else {
      EXPECT_EQ(found->GetName(), c.createdName);
      EXPECT_TRUE(p->FindLocalMember(c.createdName, IRTTIClass::IID) == found) << c.name;
      // A class created in the package has an unsorted member list, unlike the sorted list of a
      // FindOrCreateClass placeholder.
      EXPECT_TRUE(found->GetMembers() && !found->GetMembers()->GetSorted());
    }
  }
  // Created once: asking again finds it in the package.
  EXPECT_TRUE(p->ResolveClassName("Set(Integer)", g.get()) == p->FindLocalMember("Set(Integer)", IRTTIClass::IID));
}

// Resolving P replaces the property's placeholder type with the Inner class nested in Outer, even
// though Inner is not a direct member of P.
TEST_F(GlobalsTest, PackageResolveReachesClassesNestedInMemberClassesAndIsTimed) {
  auto p = AddPackage("P");
  auto outer = TRTTIClass::Create("Outer", g->GetAny().get());
  auto inner = TRTTIClass::Create("Inner", g->GetAny().get());
  outer->AddMember(inner.get());
  // The placeholder is a separate object from the nested class, so the check at the end proves it
  // was replaced.
  util::Ref<IRTTIClass> placeholder = g->FindOrCreateClass("Inner");
  EXPECT_FALSE(placeholder == inner);
  auto user = TRTTIClass::Create("User", g->GetAny().get());
  auto property = TRTTIProperty::Create("part", placeholder.get());
  user->AddMember(property.get());
  p->AddMember(outer.get());
  p->AddMember(user.get());

  // A later member class holding a class of the same name does not answer.
  auto later = TRTTIClass::Create("Zone", g->GetAny().get());
  // Zone's own Inner comes after Outer in member order, so Outer's Inner is found first.
  later->AddMember(TRTTIClass::Create("Inner", g->GetAny().get()).get());
  p->AddMember(later.get());

  // The capture must be live before Resolve, because the timing lines are written while it runs.
  TraceCapture trace;
  p->Resolve(g.get());
  EXPECT_TRUE(property->GetType() == inner);
  EXPECT_TRUE(trace.HasLine("About to time this operation: resolve package P"));
  // The duration is checked by pattern only, since its value changes from run to run.
  EXPECT_TRUE(trace.HasLineMatching("resolve package P took [0-9.E-]+ secs"));
}

// A class that counts how often it is resolved.
class TCountedClass : public TRTTIClass {
public:
  using TRTTIClass::TRTTIClass;
  // The count is raised before delegating, so every call is counted, including one that throws.
  void Resolve(IRTTIScope* scope) override {
    ++resolves;
    TRTTIClass::Resolve(scope);
  }
  int resolves = 0;
};

// Each member is resolved twice however many member classes (scopes) the package has: against
// the scope given, then against the package's scope members together.
TEST_F(GlobalsTest, PackageResolveResolvesEachMemberTwiceWhateverItsSize) {
  // With 200 classes, work repeated once per member class would push each count far above 2.
  auto p = AddPackage("P");
  std::vector<util::Ref<TCountedClass>> classes;
  for (int i = 0; i < 200; ++i) {
    classes.push_back(util::MakeRef<TCountedClass>("C" + std::to_string(i), g->GetAny().get()));
    p->AddMember(classes.back().get());
  }
  p->Resolve(g.get());
  for (const auto& c : classes) EXPECT_EQ(c->resolves, 2) << c->GetName();
}

// A class takes the primitive kind of the nearest ancestor that has one, also when the chain
// runs through classes that come after it in the package and are resolved later.
TEST_F(GlobalsTest, PackageResolveGivesTheWholeChainItsPrimitiveKind) {
  auto p = AddPackage("P");
  const char* chain[] = {"A", "B", "C", "D", "E"};  // A extends B ... E extends String
  for (std::size_t i = 0; i < std::size(chain); ++i) {
    // Every ancestor but the last is an unattached placeholder for the next name. Resolve must
    // link A to the real B, and so on up the chain, before the kind can pass down from String.
    util::Ref<IRTTIClass> ancestor =
        i + 1 < std::size(chain) ? g->FindOrCreateClass(chain[i + 1]) : util::Ref<IRTTIClass>(g->GetString());
    p->AddMember(TRTTIClass::Create(chain[i], ancestor.get()).get());
  }
  p->Resolve(g.get());
  for (const char* name : chain) {
    util::Ref<IRTTIClass> c = p->FindClass(name);
    ASSERT_TRUE(c) << name;
    // A is resolved before B through E are, yet it still ends with String's kind.
    EXPECT_EQ(c->GetPrimitiveKind(), g->GetString()->GetPrimitiveKind()) << name;
  }
  // This guard keeps the loop above from passing just because String had no kind.
  EXPECT_NE(g->GetString()->GetPrimitiveKind(), kPrimitiveNone);
}

// A scope made from g does not own its members. It shares g's Main, System and every built-in, as
// the pairs below check object by object.
TEST_F(GlobalsTest, SharingScopeClearsMainButLeavesSystemIntact) {
  util::Ref<TRTTIGlobals> shared = TRTTIGlobals::Create(g.get());
  EXPECT_FALSE(shared->GetOwnsMembers());
  EXPECT_FALSE(shared->GetMembers()->GetSorted());
  EXPECT_TRUE(shared->GetMembers()->GetItem(1) == g->GetSystem());
  EXPECT_EQ(shared->GetMembers()->Count(), 2);
  const std::pair<util::Ref<IRTTIElement>, util::Ref<IRTTIElement>> same[] = {
      {shared->GetMain(), g->GetMain()},       {shared->GetSystem(), g->GetSystem()},
      {shared->GetT(), g->GetT()},             {shared->GetUndefined(), g->GetUndefined()},
      {shared->GetUntyped(), g->GetUntyped()}, {shared->GetAny(), g->GetAny()},
      {shared->GetReal(), g->GetReal()},       {shared->GetString(), g->GetString()},
      {shared->GetBoolean(), g->GetBoolean()}, {shared->GetInteger(), g->GetInteger()},
      {shared->GetCollection(), g->GetCollection()}, {shared->GetSet(), g->GetSet()},
      {shared->GetBag(), g->GetBag()},         {shared->GetSequence(), g->GetSequence()},
      {shared->GetTuple(), g->GetTuple()},
  };
  // Each getter must return a non-null object identical to g's.
  for (const auto& [a, b] : same) EXPECT_TRUE(a && a == b);

  // Clearing the shared scope empties the shared Main, Script included. It leaves System's 13
  // members, Integer's ancestor and g's two members intact.
  g->GetMain()->AddMember(TRTTIClass::Create("Script", nullptr).get());
  shared->ClearReferences();
  EXPECT_EQ(g->GetMain()->GetMembers()->Count(), 0);
  EXPECT_EQ(g->GetSystem()->GetMembers()->Count(), 13);
  EXPECT_TRUE(g->GetInteger()->GetAncestor() == g->GetReal());
  EXPECT_TRUE(shared->GetSystem() == g->GetSystem());
  EXPECT_EQ(g->GetMembers()->Count(), 2);
}

// Clearing an owning scope drops System and the built-in types but keeps Main, _Undefined_ and
// _Untyped_.
TEST_F(GlobalsTest, OwningScopeDropsTheBuiltInsAndClearsSystem) {
  // References are taken before the clear so the emptied System and unlinked Integer can be
  // inspected afterwards.
  util::Ref<IRTTIPackage> system = g->GetSystem();
  util::Ref<IRTTIClass> integer = g->GetInteger();
  g->ClearReferences();
  EXPECT_FALSE(g->GetSystem());
  for (auto dropped : {g->GetT(), g->GetAny(), g->GetInteger(), g->GetReal(), g->GetString(), g->GetBoolean(),
                       g->GetCollection(), g->GetBag(), g->GetSet(), g->GetSequence(), g->GetTuple()})
    EXPECT_FALSE(dropped);
  EXPECT_TRUE(g->GetMain() && g->GetUndefined() && g->GetUntyped());
  EXPECT_EQ(system->GetMembers()->Count(), 0);
  EXPECT_FALSE(integer->GetAncestor());
}

// The text uses CRLF line endings and puts the annotation after " -- ". The Set(Item) member does
// not appear in it. Shop's count of 1 is the test's own reference.
TEST_F(GlobalsTest, PackageTextIsTheGelloPackageForm) {
  auto shop = TRTTIPackage::Create("Shop");
  shop->SetAnnotation("demo");
  shop->SetImports(test::ListOf({TRTTIElement::Create("Base").get(), TRTTIElement::Create("Lab").get()}).get());
  shop->AddMember(MakeClass("Item", g->GetAny().get(), {{"name", g->GetString().get()}}).get());
  shop->AddMember(TRTTIClass::Create("Set(Item)", g->GetSet().get()).get());
  shop->AddMember(TRTTIPackage::Create("Sub").get());
  // The sub-package is counted by the member list and by the entry being written.
  EXPECT_EQ(shop->PackageText(),
            "Package Shop -- demo-- refcount = 1\r\n\r\n"
            "  imports Base, Lab\r\n\r\n"
            "  class Item extends Any\r\n    name: String\r\n\r\n"
            "  Package Sub-- refcount = 2\r\n\r\n\r\n  EndPackage\r\n\r\n"
            "\r\nEndPackage\r\n");
  // AsText gives only a one-line heading, with a lowercase keyword.
  EXPECT_EQ(shop->AsText(0, false, 0), "package Shop");
  shop->ClearReferences();
}

// Constructors are listed in name order. Item takes its properties in order, and its method is
// left out. Special takes its ancestor. Set(Item), which has an element type, and the enumeration
// Color get none.
TEST_F(GlobalsTest, FactoryTextHasAConstructorPerPlainClass) {
  auto shop = AddPackage("Shop");
  auto item = MakeClass("Item", g->GetAny().get(), {{"name", g->GetString().get()}, {"price", g->GetReal().get()}});
  item->AddMember(TRTTIMethod::Create("total", nullptr, g->GetReal().get()).get());
  shop->AddMember(item.get());
  shop->AddMember(MakeClass("Special", item.get()).get());
  shop->AddMember(MakeClass("Root", nullptr).get());
  shop->AddMember(TRTTIClass::Create("Set(Item)", g->GetSet().get(), item.get()).get());
  auto color = MakeClass("Color", g->GetString().get());
  color->SetEnums(test::ListOf({TRTTIEnumLiteral::Create("red", 0, nullptr).get()}).get());
  shop->AddMember(color.get());
  // The package is resolved before its factory text is built.
  shop->Resolve(g.get());
  EXPECT_EQ(shop->FactoryText(),
            "class Factory\r\n"
            "  Item(name: String, price: Real): Item\r\n"
            "  Root(): Root\r\n"
            "  Special(ancestor: Item): Special\r\n");
}

// Worked through: "\xE9x" has its non-letter byte replaced by "_", giving "_x". The leading
// underscore then gets a "C" prefix, as it does for "_x". Reserved words get "_fixed" in any case,
// while "android" merely contains one and is kept.
TEST(Identifiers, MakeIdentifier) {
  const std::pair<const char*, const char*> cases[] = {
      {"my class", "my_class"}, {"_x", "C_x"},         {"Set", "Set_fixed"},     {"Pkg::Cls", "Pkg::Cls"},
      {"and", "and_fixed"},     {"AND", "AND_fixed"},  {"_", "C_"},              {"", ""},
      {"a-b.c", "a_b_c"},       {"\xE9x", "C_x"},      {"android", "android"},   {"EndPackage", "EndPackage_fixed"},
      {"1st", "1st"},           {"unknown", "unknown_fixed"},
  };
  for (const auto& [text, identifier] : cases) EXPECT_EQ(MakeIdentifier(text), identifier) << text;
  // The directory and the last extension are dropped, and the rest becomes an identifier: "my
  // model.v2" turns into "my_model_v2".
  EXPECT_EQ(TRTTIPackage::PackageNameFromFile("/tmp/models/my model.v2.model"), "my_model_v2");
  // The reserved-word check also applies to file names and ignores case, so "set" gets "_fixed".
  EXPECT_EQ(TRTTIPackage::PackageNameFromFile("set.gello_model"), "set_fixed");
}

// The timer writes its first line when it is made and the second when its last reference goes,
// here at the end of the inner block.
TEST(Identifiers, TimeOperationTracesStartAndDuration) {
  TraceCapture trace;
  { util::Ref<TMethodTimer> timer = TimeOperation("work"); }
  // Exactly two lines are expected, one for the start and one for the duration.
  ASSERT_EQ(trace.Lines().size(), 2u);
  EXPECT_EQ(trace.Lines()[0], "About to time this operation: work");
  EXPECT_TRUE(std::regex_match(trace.Lines()[1], std::regex("work took [0-9.E-]+ secs")));
}

// The foreign formats reach a package through the importer registered for them; this test
// program registers none of the real ones.
TEST_F(GlobalsTest, ImportsRunTheImporterRegisteredForTheirFormat) {
  util::Ref<TRTTIPackage> package = TRTTIPackage::Create("P");
  // With no importer registered for a format, the import raises an exception carrying this
  // message.
  EXPECT_EQ(MessageOf([&] { package->ImportMIFFile("a.mif"); }), "no importer for MIF files is registered");
  EXPECT_EQ(MessageOf([&] { package->ImportXSDFile("a.xsd", g.get(), true); }),
            "no importer for XSD files is registered");

  // calls is static so the captureless lambda can reach it. It is cleared because it keeps its
  // contents across runs of the test.
  static std::vector<std::string> calls;
  calls.clear();
  TModelImporter record = [](const TModelImport& import) {
    // Each call is recorded as package name, file name, whether a global scope was passed, and "
    // merged" when includes are merged.
    calls.push_back(import.package->GetName() + " " + import.fileName + " " + (import.globals ? "globals" : "none") +
                    (import.mergeIncludes ? " merged" : ""));
  };
  RegisterModelImporter(kMIFImportFormat, record);
  RegisterModelImporter(kXSDImportFormat, record);
  package->ImportMIFFile("a.mif");
  package->ImportXSDFile("b.xsd", g.get(), true);
  package->ImportXSDFile("c.xsd", nullptr, false);
  // Calls are recorded in order, and a null global scope is recorded as "none".
  EXPECT_EQ(calls, (std::vector<std::string>{"P a.mif none", "P b.xsd globals merged", "P c.xsd none"}));

  // Registering none again takes the importer away.
  RegisterModelImporter(kMIFImportFormat, nullptr);
  // Both formats are unregistered so that no importer outlives this test.
  RegisterModelImporter(kXSDImportFormat, nullptr);
  EXPECT_EQ(MessageOf([&] { package->ImportMIFFile("a.mif"); }), "no importer for MIF files is registered");
  package->ClearReferences();
}

}  // namespace
}  // namespace gello
