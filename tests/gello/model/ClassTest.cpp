// Class: conformance, lookup through ancestors, overloads, property slots, resolution, aliases, text.
#include "gello/model/Class.h"

#include "ModelTestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace gello {
namespace {

using test::MessageOf;
using test::NamesOf;

// Adds nothing to ModelTest; the tests below use its global scope g and helpers such as MakeClass,
// Instance and AddPackage directly.
class ClassTest : public test::ModelTest {};

// The built-in types, collection instances, an enumeration and tuple types, by name.
class Conformance : public test::ModelTest {
protected:
  // Each type is registered under its own GetName(), so the case tables can name types by text; a
  // later type with the same name would replace the earlier entry.
  Conformance() {
    for (auto c : {g->GetInteger(), g->GetReal(), g->GetString(), g->GetBoolean(), g->GetAny(), g->GetCollection(),
                   g->GetSet()})
      types[c->GetName()] = c;
    // Patient extends Any and is used both as a plain class and as the element type of
    // Bag(Patient).
    patient = MakeClass("Patient", g->GetAny().get());
    types["Patient"] = patient;
    AddInstance(g->GetSet(), g->GetInteger());
    AddInstance(g->GetSequence(), g->GetInteger());
    AddInstance(g->GetSet(), g->GetReal());
    AddInstance(g->GetSet(), g->GetString());
    AddInstance(g->GetCollection(), g->GetReal());
    // Set(_Untyped_) and Bag(_Untyped_) take the place of empty collection literals; the cases
    // expect only the Bag one to conform to Bag(Patient).
    AddInstance(g->GetSet(), g->GetUntyped());
    AddInstance(g->GetBag(), g->GetUntyped());
    AddInstance(g->GetBag(), g->GetInteger());
    AddInstance(g->GetBag(), patient);
    // Color is an enumeration with String as its ancestor and one literal, "red", at ordinal 0;
    // the cases expect String to conform to Color but Integer not to.
    auto color = MakeClass("Color", g->GetString().get());
    color->SetEnums(test::ListOf({TRTTIEnumLiteral::Create("red", 0, color.get()).get()}).get());
    types["Color"] = color;
    // Tuple keys carry the "Tuple " prefix of the class name; "A:String" keeps the part name a but
    // changes its type, so the part types are tested apart from the part names.
    AddTuple("A", {{"a", g->GetInteger().get()}});
    AddTuple("AB", {{"a", g->GetReal().get()}, {"b", g->GetString().get()}});
    AddTuple("A:String", {{"a", g->GetString().get()}});
    AddTuple("Empty", {});
  }
  // The registered types refer to one another, for example Color's literal names Color as its
  // value type and each instance names its element type, so ClearReferences is called on every one
  // before the map lets them go.
  ~Conformance() override {
    for (auto& [name, type] : types) type->ClearReferences();
  }
  // The key is whatever name Instance gives the new class, which the cases spell as "Set(Integer)"
  // and the like.
  void AddInstance(util::Ref<IRTTIClass> generic, util::Ref<IRTTIClass> element) {
    auto c = Instance(generic.get(), element.get());
    types[c->GetName()] = c;
  }
  // The class gets Tuple as its ancestor, its parts as members and the tuple flag, which together
  // are what IsClass compares part by part.
  void AddTuple(const std::string& name, std::vector<std::pair<std::string, IRTTIClass*>> parts) {
    auto c = MakeClass("Tuple " + name, g->GetTuple().get(), std::move(parts));
    c->SetIsTuple(true);
    types["Tuple " + name] = c;
  }
  // A misspelt case name shows up as a test failure that names it.
  IRTTIClass* T(const std::string& name) {
    EXPECT_TRUE(types.count(name)) << name;
    return types[name].get();
  }

  std::map<std::string, util::Ref<IRTTIClass>> types;
  util::Ref<IRTTIClass> patient;
};

// The cases follow the order of the checks: ancestor chain, then collection kind, then element
// types, then enumerations and tuple parts.
TEST_F(Conformance, IsClassFollowsItsSteps) {
  const struct {
    const char* self;
    const char* other;
    bool conforms;
  } cases[] = {
      {"Integer", "Real", true},  // ancestor chain
      {"Real", "Integer", false},
      {"String", "Any", true},
      {"Boolean", "Any", true},
      {"Patient", "Any", true},
      {"Set(Integer)", "Collection(T)", true},      // ancestor chain of the generic
      {"Sequence(Integer)", "Set(Real)", false},    // kinds first: a Sequence is no Set
      {"Set(Integer)", "Bag(Integer)", false},
      {"Set(Integer)", "Set(Real)", true},          // then the element types
      {"Set(Integer)", "Collection(Real)", true},
      {"Set(String)", "Set(Integer)", false},
      {"Bag(_Untyped_)", "Bag(Patient)", true},     // empty collection literal
      {"Set(_Untyped_)", "Bag(Patient)", false},
      {"Set(Integer)", "Integer", false},
      {"Integer", "Set(Integer)", false},
      {"String", "Color", true},                    // enumeration whose ancestor it is
      {"Integer", "Color", false},
      {"Tuple A", "Tuple AB", true},                // extra parts of the other do not matter
      {"Tuple AB", "Tuple A", false},               // b is missing
      {"Tuple A:String", "Tuple AB", false},
      {"Tuple Empty", "Integer", true},
  };
  // Each failure names both types, as in "Set(Integer) -> Bag(Integer)".
  for (const auto& c : cases)
    EXPECT_EQ(T(c.self)->IsClass(T(c.other)), c.conforms) << c.self << " -> " << c.other;
  // A null other type never conforms.
  EXPECT_FALSE(T("Integer")->IsClass(nullptr));
}

// Integer against Real is first traced as False and then Real against Real as True, so after a
// miss the check goes on from Integer's ancestor; only the first two lines are pinned.
TEST_F(Conformance, IsClassTracesEachTest) {
  test::TraceCapture trace;
  g->GetInteger()->IsClass(g->GetReal().get());
  ASSERT_GE(trace.Lines().size(), 2u);
  EXPECT_EQ(trace.Lines()[0], "Integer.IsClass(Real) = False");
  EXPECT_EQ(trace.Lines()[1], "Real.IsClass(Real) = True");
}

// A member conforms through its type: a property through its declared type and a method through
// its return type. A property with no type and a plain element never conform.
TEST_F(Conformance, MembersConformThroughTheirTypes) {
  auto typed = TRTTIProperty::Create("p", g->GetInteger().get());
  EXPECT_TRUE(typed->ConformsTo(g->GetReal().get()));
  EXPECT_FALSE(TRTTIProperty::Create("q", nullptr)->ConformsTo(g->GetReal().get()));
  EXPECT_TRUE(TRTTIMethod::Create("m", nullptr, g->GetInteger().get())->ConformsTo(g->GetAny().get()));
  EXPECT_TRUE(g->GetInteger()->ConformsTo(g->GetReal().get()));
  EXPECT_FALSE(TRTTIElement::Create("e")->ConformsTo(g->GetAny().get()));
}

// A (p, q, f(Real)) and B extends A (r, f(Integer), g, f(Real) later).
class Hierarchy : public test::ModelTest {
protected:
  // A gets p, q and then f(Real); B gets r and then f(Integer). The member orders matter for the
  // slot and overload tests below.
  Hierarchy() {
    a = MakeClass("A", g->GetAny().get(), {{"p", g->GetInteger().get()}, {"q", g->GetString().get()}});
    b = MakeClass("B", a.get());
    AddMethod(a, "f", g->GetReal(), "A.f(Real)");
    b->AddMember(TRTTIProperty::Create("r", g->GetReal().get()).get());
    AddMethod(b, "f", g->GetInteger(), "B.f(Integer)");
  }
  ~Hierarchy() override {
    b->ClearReferences();
    a->ClearReferences();
  }
  // AddMember refuses a name an ancestor already has (see AddMemberRefusesAnInheritedName), so
  // overloads of f go into the member list directly. The label stored as annotation is what Chosen
  // reports.
  void AddMethod(util::Ref<TRTTIClass> c, const std::string& name, util::Ref<IRTTIClass> paramType,
                 const std::string& label) {
    auto m = TRTTIMethod::Create(name, test::ListOf({TRTTIProperty::Create("x", paramType.get()).get()}).get(),
                                 g->GetBoolean().get());
    m->SetAnnotation(label);
    c->GetMembers()->Add(m.get());
  }
  // Resolves f on B for the given arguments and returns the chosen method's label, or "none" when
  // no overload fits.
  std::string Chosen(std::vector<util::Ref<IRTTIValue>> args) {
    auto list = TRTTIElementList::Create();
    for (auto& v : args) list->Add(v.get());
    util::Ref<IRTTIMethod> m = b->FindMethodForArgs("f", list.get());
    return m ? m->GetAnnotation() : "none";
  }
  // Only the literal types count for the overload choice, not the values 1, 1.5 or "s".
  util::Ref<IRTTIValue> Int() { return TRTTIIntegerLiteral::Create(g->GetInteger().get(), 1); }
  util::Ref<IRTTIValue> Real() { return TRTTIRealLiteral::Create(g->GetReal().get(), 1.5); }
  util::Ref<IRTTIValue> Str() { return TRTTIStringLiteral::Create(g->GetString().get(), "s"); }

  util::Ref<TRTTIClass> a, b;
};

// B has no property q of its own, so FindMember finds A's. There is no method named q, so asking
// for a method fails.
TEST_F(Hierarchy, LookupGoesThroughAncestorsOwnMembersFirst) {
  EXPECT_EQ(b->FindMember("q", IRTTIProperty::IID)->GetName(), "q");
  EXPECT_FALSE(b->FindMember("q", IRTTIMethod::IID));
  // B's own p hides A's for FindMember, but FindMembers still returns both, with B's first.
  auto ownP = TRTTIProperty::Create("p", g->GetBoolean().get());
  b->GetMembers()->Add(ownP.get());
  EXPECT_TRUE(b->FindMember("p", IRTTIProperty::IID) == ownP);
  EXPECT_EQ(b->FindMembers("p", IRTTIProperty::IID)->Count(), 2);
  EXPECT_TRUE(b->FindMembers("p", IRTTIProperty::IID)->GetItem(0) == ownP);
  // every member of the kind, own first, then the ancestors'
  EXPECT_EQ(test::NamesOf(b->FindMembers(kEveryMember, IRTTIProperty::IID).get()),
            (std::vector<std::string>{"r", "p", "p", "q"}));
  // Methods come in the same order: B's f(Integer) first, then A's f(Real).
  EXPECT_EQ(test::NamesOf(b->FindMembers(kEveryMember, IRTTIMethod::IID).get()), (std::vector<std::string>{"f", "f"}));
  // No XMI-identifier fallback for classes.
  EXPECT_FALSE(b->FindMember(a->GetMembers()->GetItem(0)->GetXMIID(), IRTTIElement::IID));
}

// The refused add leaves B's own members exactly as the fixture made them.
TEST_F(Hierarchy, AddMemberRefusesAnInheritedName) {
  EXPECT_FALSE(b->AddMember(TRTTIProperty::Create("q", g->GetInteger().get()).get()));
  EXPECT_EQ(NamesOf(b->GetMembers().get()), (std::vector<std::string>{"r", "f"}));
}

// An Integer argument fits B.f(Integer) and also A.f(Real) by conformance, so the subclass's
// method is preferred. A Real fits only A.f(Real), and a String, no arguments or two arguments fit
// nothing.
TEST_F(Hierarchy, OverloadsAreChosenByArgumentTypes) {
  EXPECT_EQ(Chosen({Int()}), "B.f(Integer)");  // the subclass wins
  EXPECT_EQ(Chosen({Real()}), "A.f(Real)");
  EXPECT_EQ(Chosen({Str()}), "none");
  EXPECT_EQ(Chosen({}), "none");
  EXPECT_EQ(Chosen({Int(), Int()}), "none");
  // Once B has f(Integer) and then f(Real), both B methods fit an Integer, and the one added first
  // is chosen.
  AddMethod(b, "f", g->GetReal(), "B.f(Real)");
  EXPECT_EQ(Chosen({Real()}), "B.f(Real)");
  EXPECT_EQ(Chosen({Int()}), "B.f(Integer)");  // the earlier member of one class wins
}

// Only properties take slots: A's p and q first in A's order, then B's r. Slots outside 0..2 give
// no property.
TEST_F(Hierarchy, PropertySlotsPutInheritedPropertiesFirst) {
  EXPECT_EQ(b->GetPropertyCount(), 3);
  const char* names[] = {"p", "q", "r"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(b->GetProperty(i)->GetName(), names[i]);
  EXPECT_FALSE(b->GetProperty(3));
  EXPECT_FALSE(b->GetProperty(-1));

  // AssignPropertyIndices returns the slot count and stores each property's slot as its index; A
  // alone has 2.
  EXPECT_EQ(b->AssignPropertyIndices(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(b->GetProperty(i)->GetIndex(), i);
  EXPECT_EQ(a->AssignPropertyIndices(), 2);

  // Fixed at the first call: later members change neither the slots nor the cached count.
  auto late = TRTTIProperty::Create("s", g->GetInteger().get());
  // The index -7 makes it visible that the later call left s untouched.
  late->SetIndex(-7);
  b->AddMember(late.get());
  EXPECT_EQ(b->AssignPropertyIndices(), 3);
  EXPECT_EQ(late->GetIndex(), -7);
  EXPECT_EQ(b->GetPropertyCount(), 3);
}

// Lookups through ancestors end on a loop of any length, also one the start is not on.
TEST_F(ClassTest, AnAncestorLoopIsAnAssertionForLookups) {
  // Length 1 is a class that is its own ancestor. Outside extends loop[0], so it starts a lookup
  // from a class that is not itself on the loop.
  for (std::size_t length : {1u, 2u, 3u}) {
    SCOPED_TRACE(length);
    std::vector<util::Ref<TRTTIClass>> loop;
    for (std::size_t i = 0; i < length; ++i) loop.push_back(TRTTIClass::Create("L" + std::to_string(i)));
    for (std::size_t i = 0; i < length; ++i) loop[i]->SetAncestor(loop[(i + 1) % length].get());
    auto outside = TRTTIClass::Create("Outside", loop[0].get());
    for (IRTTIClass* start : {static_cast<IRTTIClass*>(loop[0].get()), static_cast<IRTTIClass*>(outside.get())}) {
      EXPECT_EQ(MessageOf([&] { start->FindMember("x", IRTTIElement::IID); }), "ancestor loops back to self");
      EXPECT_EQ(MessageOf([&] { start->FindMembers("x", IRTTIElement::IID); }), "ancestor loops back to self");
    }
    // The loop classes hold one another as ancestors, so their references are cleared by hand.
    for (auto& c : loop) c->ClearReferences();
    outside->ClearReferences();
  }
}

// A loop closed when placeholders resolve (as a model file or an imported schema closes it) is
// refused with the classes on it, and its closing link is dropped.
TEST_F(ClassTest, ResolveRefusesAncestorAndElementTypeLoops) {
  // A's ancestor is the placeholder for B that FindOrCreateClass made before B existed. Resolve
  // swaps the placeholder for the real B, which closes A -> B -> A; the message lists that chain.
  auto model = AddPackage("Loops");
  auto a = MakeClass("A", g->FindOrCreateClass("B").get());
  auto b = MakeClass("B", a.get());
  model->AddMember(a.get());
  model->AddMember(b.get());
  EXPECT_EQ(MessageOf([&] { model->Resolve(g.get()); }), "Class A: ancestor loops back to self (A extends B extends A)");
  // With the closing link dropped, A has no ancestor and lookups on it finish without an
  // assertion.
  EXPECT_FALSE(a->GetAncestor());
  EXPECT_EQ(MessageOf([&] { a->FindMember("x", IRTTIElement::IID); }), "");

  // The same check applies to element types: List holds a placeholder for Items, and Items holds
  // List, so resolving List in the package closes the loop.
  auto list = TRTTIClass::Create("List", g->GetSequence().get(), g->FindOrCreateClass("Items").get());
  auto items = TRTTIClass::Create("Items", g->GetSequence().get(), list.get());
  model->AddMember(list.get());
  model->AddMember(items.get());
  EXPECT_EQ(MessageOf([&] { list->Resolve(model.get()); }), "Class List: element type loops back to self (List of Items of List)");
  EXPECT_FALSE(list->GetOwnElementType());
}

// A context's derived class is shown to users as the context class; a class that only looks like one is itself.
TEST_F(ClassTest, DeclaredClassOfSeesThroughDerivedContexts) {
  // A class counts as derived only when its name is "Derived_Context_" followed by its ancestor's
  // name. Derived_Context_Other has Chart as ancestor but the wrong suffix, and the rootless one
  // has no ancestor, so both stay themselves.
  auto chart = TRTTIClass::Create("Chart");
  auto derived = TRTTIClass::Create("Derived_Context_Chart", chart.get());
  auto lookalike = TRTTIClass::Create("Derived_Context_Other", chart.get());
  auto rootless = TRTTIClass::Create("Derived_Context_Chart");
  EXPECT_EQ(DeclaredClassOf(derived.get()), chart.get());
  EXPECT_EQ(DeclaredClassOf(lookalike.get()), lookalike.get());
  EXPECT_EQ(DeclaredClassOf(rootless.get()), rootless.get());
  EXPECT_EQ(DeclaredClassOf(chart.get()), chart.get());
  EXPECT_EQ(DeclaredClassOf(nullptr), nullptr);
}

// The ancestor's primitive kind is copied only when the class has kind 0: Real gives 3 and String
// gives 1, a kind of 2 already set is kept, and a null ancestor leaves 0.
TEST_F(ClassTest, SetAncestorTakesThePrimitiveKindOnlyWhenNone) {
  const struct {
    IRTTIClass* ancestor;
    std::uint8_t before, after;
  } cases[] = {
      {g->GetReal().get(), 0, 3},
      {g->GetString().get(), 0, 1},
      {g->GetReal().get(), 2, 2},
      {nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    auto cls = TRTTIClass::Create("C");
    cls->SetPrimitiveKind(c.before);
    cls->SetAncestor(c.ancestor);
    EXPECT_EQ(cls->GetPrimitiveKind(), c.after);
  }
}

// The placeholders are taken from the global scope before the package holding the real classes is
// added. Resolve must replace them wherever they appear: as an ancestor, a property type, an
// element type, a method's return type and a parameter type.
TEST_F(ClassTest, ResolveReplacesPlaceholdersReachableThroughTheScope) {
  // References made before the classes exist, as a loader makes them.
  util::Ref<IRTTIClass> personRef = g->FindOrCreateClass("Person");
  util::Ref<IRTTIClass> nameRef = g->FindOrCreateClass("Name");
  util::Ref<IRTTIClass> nobody = g->FindOrCreateClass("Nobody");
  auto model = AddPackage("Model");
  auto person = MakeClass("Person", g->GetAny().get());
  auto name = MakeClass("Name", g->GetString().get());
  auto doctor = MakeClass("Doctor", personRef.get(), {{"friend", nobody.get()}, {"boss", personRef.get()}});
  auto signature = MakeClass("Signature", nameRef.get());
  auto people = TRTTIClass::Create("Set(Person)", g->GetSet().get(), personRef.get());
  doctor->AddMember(TRTTIMethod::Create("rename", test::ListOf({TRTTIProperty::Create("n", nameRef.get()).get()}).get(),
                                        personRef.get())
                        .get());
  for (auto c : {person, name, doctor, signature, people}) model->AddMember(c.get());
  // Signature's ancestor is still the Name placeholder here, so it has no kind to inherit yet.
  EXPECT_EQ(signature->GetPrimitiveKind(), 0);

  model->Resolve(g.get());

  EXPECT_TRUE(doctor->GetAncestor() == person);
  EXPECT_TRUE(util::Query<IRTTIProperty>(doctor->FindMember("boss", IRTTIProperty::IID))->GetType() == person);
  EXPECT_TRUE(people->GetOwnElementType() == person);
  auto rename = util::Query<IRTTIMethod>(doctor->FindMember("rename", IRTTIMethod::IID));
  EXPECT_TRUE(rename->GetReturnType() == person);
  EXPECT_TRUE(ItemAs<IRTTIProperty>(rename->GetParams().get(), 0)->GetType() == name);
  EXPECT_EQ(signature->GetPrimitiveKind(), 1);  // taken from the resolved ancestor
  // A name nobody defines stays a placeholder.
  auto friendType = util::Query<IRTTIProperty>(doctor->FindMember("friend", IRTTIProperty::IID))->GetType();
  // A name that nothing defines remains a placeholder, yet the class still counts as resolved
  // afterwards.
  EXPECT_TRUE(friendType == nobody);
  EXPECT_EQ(friendType->AsText(0, false, 0), "Nobody /* unresolved */");
  EXPECT_TRUE(doctor->GetResolved());
}

// The alias keeps only its own name. The setters for ancestor, kind, implementation name and tuple
// flag have no visible effect: each of these answers comes from Integer.
TEST_F(ClassTest, AliasAnswersClassQueriesByItsActualClass) {
  auto alias = TRTTIClassAlias::Create("Whole", g->GetInteger().get());
  alias->SetAncestor(g->GetString().get());
  alias->SetPrimitiveKind(1);
  alias->SetImplementationName("X");
  alias->SetIsTuple(true);
  EXPECT_EQ(alias->GetName(), "Whole");
  EXPECT_TRUE(alias->GetAncestor() == g->GetReal());
  EXPECT_EQ(alias->GetImplementationName(), "OCLInteger");
  EXPECT_EQ(alias->GetPrimitiveKind(), 2);
  EXPECT_FALSE(alias->GetIsTuple());
  // Conformance goes one way only: the alias conforms to Real through Integer, but Integer does
  // not conform to the alias.
  EXPECT_TRUE(alias->IsClass(g->GetReal().get()));
  EXPECT_FALSE(g->GetInteger()->IsClass(alias.get()));
  EXPECT_EQ(g->GetInteger()->GetPrimitiveKind(), 2);
  EXPECT_TRUE(util::Query<IRTTIClass>(alias) == alias);

  // An alias needs an actual class, both when created and when one loaded by the kind name
  // "ClassAlias" is resolved without one.
  EXPECT_EQ(MessageOf([&] { TRTTIClassAlias::Create("A", nullptr); }), "Assertion failure");
  auto loaded = TRTTIElement::CreateElement("A", "ClassAlias");
  EXPECT_EQ(MessageOf([&] { loaded->Resolve(g.get()); }), "Assertion failure");
}

// An alias created over a placeholder points at the real Person after Resolve, once Person is in a
// package of the scope.
TEST_F(ClassTest, AliasResolveRedirectsItsActualClass) {
  util::Ref<IRTTIClass> placeholder = g->FindOrCreateClass("Person");
  auto alias = TRTTIClassAlias::Create("Human", placeholder.get());
  auto model = AddPackage("Model");
  auto person = MakeClass("Person", g->GetAny().get());
  model->AddMember(person.get());
  alias->Resolve(g.get());
  EXPECT_TRUE(alias->GetActualClass() == person);
}

// Each case gets its own visited list. The graph has cycles, such as Patient.self and Patient ->
// Doctor -> Set(Patient) -> Patient, so state from one case must not carry into the next.
TEST_F(ClassTest, RefersToFollowsMembersElementTypesAndAncestors) {
  auto patient = MakeClass("Patient", g->GetAny().get());
  auto doctor = MakeClass("Doctor", g->GetAny().get());
  auto patients = Instance(g->GetSet().get(), patient.get());
  patient->AddMember(TRTTIProperty::Create("doctor", doctor.get()).get());
  patient->AddMember(TRTTIProperty::Create("self", patient.get()).get());
  doctor->AddMember(TRTTIProperty::Create("patients", patients.get()).get());
  auto surgeon = MakeClass("Surgeon", doctor.get());
  const struct {
    IRTTIClass* self;
    IRTTIClass* target;
    bool refers;
  } cases[] = {
      {patient.get(), doctor.get(), true},
      {doctor.get(), patient.get(), true},  // through the element type of Set(Patient)
      {surgeon.get(), patient.get(), true},  // through the ancestor's members
      {patient.get(), g->GetString().get(), false},
      {g->GetInteger().get(), g->GetReal().get(), true},
  };
  for (const auto& c : cases) {
    auto visited = TRTTIElementList::Create();
    EXPECT_EQ(c.self->RefersTo(c.target, visited.get()), c.refers) << c.self->GetName();
  }
  for (auto c : {patient, doctor, surgeon}) c->ClearReferences();
}

// The walk is depth first: Set(Patient), then its element type Patient and Patient's ancestor Any,
// then the generic Set(T), its element T and its ancestor Collection(T).
TEST_F(ClassTest, ClassClosurePutsAClassBeforeItsElementTypeAndAncestor) {
  auto patient = MakeClass("Patient", g->GetAny().get());
  auto patients = Instance(g->GetSet().get(), patient.get());
  auto list = TRTTIElementList::Create();
  patients->CollectClassClosure(list.get());
  EXPECT_EQ(NamesOf(list.get()),
            (std::vector<std::string>{"Set(Patient)", "Patient", "Any", "Set(T)", "T", "Collection(T)"}));
}

// Integer is both the type of a and the return type but is listed once, also across two calls. The
// untyped parameter c adds nothing.
TEST_F(ClassTest, CollectTypesGathersParameterAndReturnTypesOnce) {
  auto patient = MakeClass("Patient", g->GetAny().get());
  auto method = TRTTIMethod::Create(
      "f",
      test::ListOf({TRTTIProperty::Create("a", g->GetInteger().get()).get(),
                    TRTTIProperty::Create("b", patient.get()).get(), TRTTIProperty::Create("c", nullptr).get()})
          .get(),
      g->GetInteger().get());
  auto list = TRTTIElementList::Create();
  method->CollectTypes(list.get());
  method->CollectTypes(list.get());
  EXPECT_EQ(NamesOf(list.get()), (std::vector<std::string>{"Integer", "Patient"}));
}

// A class made by MakeClass prints as unresolved in the short form, while a built-in prints its
// bare name. The long form puts each member on its own line ending in "\r\n", indented by two
// spaces, and a missing type prints as _NULL_.
TEST_F(ClassTest, TextForms) {
  auto patient = MakeClass("Patient", g->GetAny().get(), {{"age", g->GetInteger().get()}});
  patient->AddMember(TRTTIMethod::Create("isAdult", nullptr, g->GetBoolean().get()).get());
  auto color = MakeClass("Color", g->GetString().get());
  color->SetEnums(test::ListOf({TRTTIEnumLiteral::Create("red", 0, color.get()).get(),
                                TRTTIEnumLiteral::Create("green", 1, color.get()).get()})
                      .get());
  auto f = TRTTIMethod::Create(
      "f",
      test::ListOf(
          {TRTTIProperty::Create("a", g->GetInteger().get()).get(), TRTTIProperty::Create("b", nullptr).get()})
          .get(),
      patient.get());
  const std::pair<std::string, std::string> cases[] = {
      {patient->AsText(0, false, 0), "Patient /* unresolved */"},
      {g->GetInteger()->AsText(0, false, 0), "Integer"},
      {patient->AsText(0, true, 0), "class Patient extends Any\r\n  age: Integer\r\n  isAdult(): Boolean\r\n"},
      {color->AsText(0, true, 0), "class Color Enum(\"red\", \"green\")\r\n"},
      {f->AsText(0, true, 0), "f(a: Integer, b: _NULL_): Patient /* unresolved */"},
      {TRTTIProperty::Create("p", nullptr)->AsText(0, true, 0), "p: _NULL_"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
  // Color's literals name Color as their value type, so its references are cleared.
  color->ClearReferences();
}

// The element name runs from just after the first "(" to the first ")", so "Bag(Set(X))" gives
// "Set(X". A name without a closing parenthesis gives "".
TEST(ClassNames, ElementTypeNameFromName) {
  const std::pair<const char*, const char*> cases[] = {
      {"Set(Patient)", "Patient"}, {"Patient", ""}, {"Set(Patient", ""}, {"Bag(Set(X))", "Set(X"}, {"()", ""}};
  for (const auto& [name, element] : cases) EXPECT_EQ(TRTTIClass::ElementTypeNameFromName(name), element) << name;
}

// A return type is required. A null parameter list becomes an empty list, not a null one.
TEST(Method, NeedsAReturnTypeAndGetsAnEmptyParameterList) {
  EXPECT_EQ(MessageOf([] { TRTTIMethod::Create("m", nullptr, nullptr); }), "Assertion failure");
  auto type = TRTTIClass::Create("C");
  auto m = TRTTIMethod::Create("m", nullptr, type.get());
  ASSERT_TRUE(m->GetParams());
  EXPECT_EQ(m->GetParams()->Count(), 0);
}

}  // namespace
}  // namespace gello
