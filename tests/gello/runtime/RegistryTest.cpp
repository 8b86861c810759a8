// RegistryTest: the System classes built from the interface descriptions (methods, native indexes,
// collection-operator flags, ancestors), positions, lookups, the interface listing and the
// registration errors.
#include "RuntimeTestSupport.h"

#include <map>

namespace gello::test {
namespace {

// "name(ParamClass,...)@index", with "*" for a collection operator, for every method of a class.
std::vector<std::string> MethodsOf(IRTTIClass* c) {
  // Members come in registration order, so comparing vectors also checks the order of the methods.
  std::vector<std::string> methods;
  auto members = c->GetMembers();
  for (int i = 0; i < members->Count(); ++i) {
    // Members that are not methods, such as properties, fail the query and are skipped.
    auto method = util::Query<IRTTIMethod>(members->GetItem(i));
    if (!method) continue;
    std::string text = method->GetName() + "(";
    auto params = method->GetParams();
    // Each parameter adds the class name of its type, so overloads that differ only in parameter
    // type give distinct strings.
    for (int p = 0; p < params->Count(); ++p)
      text += (p ? "," : "") + ItemAs<IRTTIProperty>(params.get(), p)->GetType()->GetName();
    // The native index is the method's position in its interface description. A star marks a
    // method flagged as a collection operator.
    text += ")@" + std::to_string(method->GetNativeIndex());
    if (method->GetIsCollectionOp()) text += "*";
    methods.push_back(text);
  }
  return methods;
}

using Methods = std::vector<std::string>;

// Each System class must declare exactly these methods in this order. Operators appear under their
// OCL symbols (+, =, -) while positions follow the descriptions: Real's own start at 27 and
// Integer's at 47. Any's later operations sit at 128-130 and Collection's at 131-143. Tuple
// declares none.
TEST(RegistryTest, SystemClassesCarryTheOperationsByPosition) {
  const std::map<std::string, Methods> expected = {
      {"Any",
       {"allInstances()@19", "oclIsDefined()@22", "oclIsInState(String)@23", "oclIsKindOf(String)@24", "=(Any)@25",
        "<>(Any)@26", "oclIsTypeOf(String)@128", "oclAsType(String)@129", "oclIsInvalid()@130"}},
      {"Boolean",
       {"implies(Boolean)@29", "and(Boolean)@32", "=(Boolean)@33", "<>(Boolean)@34", "not()@35", "or(Boolean)@36",
        "xor(Boolean)@37"}},
      {"Real",
       {"abs()@27", "floor()@28", "max(Real)@30", "min(Real)@31", "round()@32", "toChar()@34",
        "toCharFormat(Integer)@35", "+(Real)@36", "/(Real)@37", "=(Real)@38", ">=(Real)@39", ">(Real)@40",
        "<=(Real)@41", "<(Real)@42", "*(Real)@43", "-()@44", "<>(Real)@45", "-(Real)@46"}},
      {"Integer",
       {"abs()@47", "max(Integer)@49", "min(Integer)@50", "toChar()@52", "+(Integer)@53", "div(Integer)@54",
        "mod(Integer)@55", "*(Integer)@56", "-()@57", "-(Integer)@58"}},
      {"String",
       {"concat(String)@27", "lpad(Integer,String)@29", "ltrim(String)@30", "replace(String,String)@31",
        "rpad(Integer,String)@32", "rtrim(String)@33", "size()@35", "substring(Integer,Integer)@36",
        "toInteger()@37", "toLower()@38", "toReal()@39", "toUpper()@40", "=(String)@41", "<>(String)@42",
        "<(String)@43", "<=(String)@44", ">(String)@45", ">=(String)@46", "+(String)@47", "indexOf(String)@48",
        "at(Integer)@49", "characters()@50", "startsWith(String)@51", "endsWith(String)@52", "trim()@53",
        "equalsIgnoreCase(String)@54"}},
      {"Collection(T)",
       {"excludes(Any)@28", "excludesAll(Collection(T))@29", "includes(Any)@31", "includesAll(Collection(T))@32",
        "exists(Any)@33*", "forAll(Any)@34*", "isEmpty()@37", "notEmpty()@40", "size()@43", "sum()@44",
        "_count_(Any)@45", "=(Collection(T))@46", "<>(Collection(T))@47", "count(Any)@131", "asSet()@132",
        "asBag()@133", "asSequence()@134", "max()@135", "min()@136", "any(Any)@137*", "one(Any)@138*",
        "isUnique(Any)@139*", "sortedBy(Any)@140*", "collectNested(Any)@141*", "closure(Any)@142*", "product(Collection(T))@143"}},
      {"Set(T)",
       {"select(Any)@48*", "reject(Any)@49*", "including(Any)@50", "excluding(Any)@51", "flatten()@52",
        "union(Bag(T))@53", "union(Set(T))@54", "intersection(Bag(T))@55", "intersection(Set(T))@56",
        "symmetricDifference(Set(T))@57", "collect(Any)@58*", "-(Set(T))@59"}},
      {"Bag(T)",
       {"excluding(Any)@48", "flatten()@49", "including(Any)@50", "insertAt(Integer,Any)@51",
        "intersection(Set(T))@52", "intersection(Bag(T))@53", "union(Set(T))@54", "union(Bag(T))@55",
        "reject(Any)@56*", "select(Any)@57*", "collect(Any)@58*"}},
      {"Sequence(T)",
       {"append(Any)@48", "prepend(Any)@49", "at(Integer)@50", "subSequence(Integer,Integer)@51",
        "excluding(Any)@52", "first()@53", "last()@54", "flatten()@55", "including(Any)@56", "indexOf(Any)@57",
        "union(Sequence(T))@58", "collect(Any)@59*", "reject(Any)@60*", "select(Any)@61*", "reverse()@62",
        "insertAt(Integer,Any)@63"}},
      {"Tuple", {}},
      {"Iterator", {"get_element()@28", "is_stable()@30"}},
  };
  // FindLocalMemberAs looks only at the System package's direct members.
  auto system = OCLRegistry().Globals()->GetSystem();
  for (const auto& [name, methods] : expected) {
    auto c = FindLocalMemberAs<IRTTIClass>(system.get(), name);
    ASSERT_TRUE(c) << name;
    EXPECT_EQ(MethodsOf(c.get()), methods) << name;
    // After start-up every System class must be resolved, not just declared.
    EXPECT_TRUE(c->GetResolved()) << name;
  }
}

// The overloads of the binary collection operations and their result classes: a union with a Bag
// is a Bag, an intersection has the receiver's kind.
TEST(RegistryTest, BinaryCollectionOperationsHaveTheirOCLResults) {
  TOCLClassRegistry& registry = OCLRegistry();
  // One overload to find: the receiver class, the operation name, the class of its first parameter
  // and the result class it must return.
  const struct {
    IRTTIClass* receiver;
    const char* name;
    IRTTIClass* parameter;
    IRTTIClass* result;
  } cases[] = {
      {registry.SetClass(), "union", registry.SetClass(), registry.SetClass()},
      {registry.SetClass(), "union", registry.BagClass(), registry.BagClass()},
      {registry.SetClass(), "intersection", registry.SetClass(), registry.SetClass()},
      {registry.SetClass(), "intersection", registry.BagClass(), registry.SetClass()},
      {registry.SetClass(), "-", registry.SetClass(), registry.SetClass()},
      {registry.SetClass(), "symmetricDifference", registry.SetClass(), registry.SetClass()},
      {registry.BagClass(), "union", registry.SetClass(), registry.BagClass()},
      {registry.BagClass(), "union", registry.BagClass(), registry.BagClass()},
      {registry.BagClass(), "intersection", registry.SetClass(), registry.BagClass()},
      {registry.BagClass(), "intersection", registry.BagClass(), registry.BagClass()},
      {registry.SequenceClass(), "union", registry.SequenceClass(), registry.SequenceClass()},
  };
  for (const auto& c : cases) {
    // FindMembers returns every overload of the name. The loop keeps the one whose first parameter
    // has the requested class; if several match, the last one wins.
    auto overloads = c.receiver->FindMembers(c.name, IRTTIMethod::IID);
    util::Ref<IRTTIMethod> found;
    for (int i = 0; i < overloads->Count(); ++i) {
      auto method = ItemAs<IRTTIMethod>(overloads.get(), i);
      // Classes are compared by pointer, so the parameter's type must be the very class object the
      // registry hands out.
      if (ItemAs<IRTTIProperty>(method->GetParams().get(), 0)->GetType().get() == c.parameter) found = method;
    }
    ASSERT_TRUE(found) << c.receiver->GetName() << " " << c.name << " " << c.parameter->GetName();
    EXPECT_EQ(found->GetReturnType().get(), c.result) << c.receiver->GetName() << " " << c.name << " "
                                                      << c.parameter->GetName();
  }
}

TEST(RegistryTest, StartUpLinksTheSystemClasses) {
  TOCLClassRegistry& registry = OCLRegistry();
  // Integer descends from Real, Set from Collection and Iterator from Any; Collection's element
  // type is Any.
  EXPECT_EQ(registry.IntegerClass()->GetAncestor().get(), registry.RealClass());
  EXPECT_EQ(registry.CollectionClass()->GetElementType().get(), registry.AnyClass());
  EXPECT_EQ(registry.SetClass()->GetAncestor().get(), registry.CollectionClass());
  EXPECT_EQ(registry.IteratorClass()->GetAncestor().get(), registry.AnyClass());
  EXPECT_EQ(registry.IteratorClass()->GetName(), "Iterator");
  EXPECT_EQ(FindLocalMemberAs<IRTTIClass>(registry.Globals()->GetSystem().get(), "Iterator").get(),
            registry.IteratorClass());
  // Integer inherits Real's + at 36 beside its own at 53
  auto pluses = registry.IntegerClass()->FindMembers("+", IRTTIMethod::IID);
  // Integer's own + (position 53) comes first and the + inherited from Real (position 36) second,
  // so a lookup meets the own overload before the ancestor's.
  ASSERT_EQ(pluses->Count(), 2);
  EXPECT_EQ(ItemAs<IRTTIMethod>(pluses.get(), 0)->GetNativeIndex(), 53);
  EXPECT_EQ(ItemAs<IRTTIMethod>(pluses.get(), 1)->GetNativeIndex(), 36);
  // no property was made: no operation of the built-in interfaces is a GELLO-visible getter
  EXPECT_EQ(registry.AnyClass()->GetPropertyCount(), 0);
}

// InterfaceName gives <unknown> for an unregistered identity, and FindInterface matches names
// case-sensitively. ImplementationClass answers only for a class that has its own registration.
TEST(RegistryTest, LookupsAndImplementations) {
  TOCLClassRegistry& registry = OCLRegistry();
  EXPECT_EQ(registry.InterfaceName(IOCLString::IID), "IOCLString");
  // No interface is registered under this identity.
  EXPECT_EQ(registry.InterfaceName(util::MakeGuid("{8918F4DF-EBE8-4F39-9627-9B93DE28D9BA}")), "<unknown>");
  EXPECT_EQ(registry.FindInterface("IOCLBag"), &IOCLBag::Description);
  // A lower-case first letter finds nothing: the name must match exactly.
  EXPECT_EQ(registry.FindInterface("iOCLBag"), nullptr);
  EXPECT_EQ(registry.ClassForIdentity(IOCLReal::IID).get(), registry.RealClass());
  EXPECT_EQ(registry.EntryForInterface(IOCLTuple::Description)->modelClass.get(), registry.TupleClass());
  EXPECT_EQ(registry.ImplementationClass(registry.BooleanClass()), &TOCLBoolean::kClass);
  EXPECT_EQ(registry.ImplementationClass(registry.SetClass()), &TOCLSet::kClass);
  // Set(Integer) has Set as ancestor and Integer as element type but is never registered.
  // ImplementationClass therefore gives null, while NearestImplementationClass walks up to Set's
  // implementation.
  auto setOfInteger = TRTTIClass::Create("Set(Integer)", registry.SetClass(), registry.IntegerClass());
  EXPECT_EQ(registry.ImplementationClass(setOfInteger.get()), nullptr);
  EXPECT_EQ(registry.NearestImplementationClass(setOfInteger.get()), &TOCLSet::kClass);
  EXPECT_EQ(registry.EntryForClass(registry.IntegerClass())->identity, IOCLInteger::IID);
}

// A class without a registered identity takes the one of its nearest registered ancestor.
// Set(Integer) gets IOCLSet's, and Patient (ancestor Any) gets IOCLAny's. Loose, created with no
// ancestor, gets a null identity.
TEST(RegistryTest, InterfaceIdentityComesFromTheNearestRegisteredAncestor) {
  TOCLClassRegistry& registry = OCLRegistry();
  auto setOfInteger = TRTTIClass::Create("Set(Integer)", registry.SetClass(), registry.IntegerClass());
  auto patient = TRTTIClass::Create("Patient", registry.AnyClass());
  auto loose = TRTTIClass::Create("Loose");
  EXPECT_EQ(InterfaceIdentityOf(setOfInteger.get()), IOCLSet::IID);
  EXPECT_EQ(InterfaceIdentityOf(patient.get()), IOCLAny::IID);
  EXPECT_EQ(InterfaceIdentityOf(registry.IntegerClass()), IOCLInteger::IID);
  EXPECT_TRUE(InterfaceIdentityOf(loose.get()).IsNull());
}

TEST(RegistryTest, DescriptionsNumberOperationsByTheRule) {
  // interface, first own position, end of the positions of the operations as first declared,
  // number of positions (with the operations added later: 128-130 IOCLAny's, 131-143 IOCLCollection's)
  const std::tuple<const TInterfaceDescription*, int, int, int> cases[] = {
      {&IRTTIData::Description, 3, 13, 13},           {&IRTTIClassInstance::Description, 13, 19, 19},
      {&IOCLAny::Description, 19, 27, 131},           {&IOCLBoolean::Description, 27, 38, 131},
      {&IOCLReal::Description, 27, 47, 131},          {&IOCLInteger::Description, 47, 59, 131},
      {&IOCLString::Description, 27, 55, 131},        {&IOCLCollection::Description, 27, 48, 144},
      {&IOCLSet::Description, 48, 60, 144},           {&IOCLBag::Description, 48, 59, 144},
      {&IOCLSequence::Description, 48, 64, 144},      {&IOCLTuple::Description, 27, 27, 131},
      {&IOCLIterator::Description, 27, 34, 131},      {&IFastIterator::Description, 3, 5, 5},
      {&IOCLCollectionData::Description, 13, 19, 19},
  };
  // BasePosition is where an interface's own operations start, which is where its ancestor's
  // first-declared positions end: Integer starts at 47, where Real's end. The slot count also
  // covers the later block, giving 131 below Collection and 144 from Collection down.
  for (auto [intf, base, firstFree, count] : cases) {
    EXPECT_EQ(intf->BasePosition(), base) << intf->name;
    EXPECT_EQ(static_cast<int>(FirstFreePosition(intf->slots)), firstFree) << intf->name;
    EXPECT_EQ(static_cast<int>(intf->slots.size()), count) << intf->name;
    // Position 0 never holds an operation.
    EXPECT_EQ(intf->OperationAt(0), nullptr);
    // between the two parts no position is taken
    if (count > firstFree) {
      // The gap from the first free position up to 127 stays empty.
      EXPECT_EQ(intf->OperationAt(firstFree), nullptr) << intf->name;
      EXPECT_EQ(intf->OperationAt(127), nullptr) << intf->name;
    }
  }
  // inherited positions reach the ancestor's entries; indexed properties take none
  EXPECT_STREQ(IOCLInteger::Description.OperationAt(36)->name, "_ADD_");
  // Integer's position 36 is the same entry as Real's, not a copy of it.
  EXPECT_EQ(IOCLInteger::Description.OperationAt(36), IOCLReal::Description.OperationAt(36));
  // Position 30 lies in Collection's own range, and Set reaches its FastIterator entry through
  // inheritance.
  EXPECT_STREQ(IOCLSet::Description.OperationAt(30)->name, "FastIterator");
  EXPECT_STREQ(IOCLAny::Description.OperationAt(19)->name, "allInstances");
  EXPECT_EQ(IOCLCollection::Description.entries.size(), 22u);  // 21 operations and Items
  // an operation added later stands at one position in the interface and every descendant
  for (const TInterfaceDescription* intf : {&IOCLInteger::Description, &IOCLString::Description,
                                            &IOCLSequence::Description, &IOCLTuple::Description}) {
    // Any's later operations at 128-130 are the same entries in every descendant, however long
    // each descendant's own block is.
    EXPECT_EQ(intf->OperationAt(128), IOCLAny::Description.OperationAt(128)) << intf->name;
    EXPECT_STREQ(intf->OperationAt(129)->name, "oclAsType") << intf->name;
  }
  for (const TInterfaceDescription* intf : {&IOCLSet::Description, &IOCLBag::Description, &IOCLSequence::Description})
    EXPECT_STREQ(intf->OperationAt(132)->name, "asSet") << intf->name;
  // Collection's later operations begin at 131, right after Any's three at 128-130.
  EXPECT_EQ(IOCLCollection::Description.LaterPosition(), 131);
}

TEST(RegistryTest, RuntimeDescriptionsTakeThePositionsBelowTheLaterOnes) {
  // A runtime interface declaring one operation on Any starts at 27. Its later positions still
  // reach Any's oclIsInvalid at 130.
  static const TDynamicInterface wide("ITestWide", IOCLAny::Description,
                                      util::MakeGuid("{3C4E8E3B-5C41-4C36-9C1B-6C1C7E3A0F09}"), 1,
                                      {Function("width", TCallForm::Standard, {}, IOCLInteger::Description.typeInfo)});
  EXPECT_EQ(wide.Description().BasePosition(), 27);
  EXPECT_STREQ(wide.Description().OperationAt(27)->name, "width");
  EXPECT_STREQ(wide.Description().OperationAt(130)->name, "oclIsInvalid");
  // The operations starting at 27 are one too many: the last would land on kLaterPositionBase
  // itself. The constructor must refuse them with EOCLException, so runtime operations never reach
  // the later positions.
  std::vector<TOperationDescription> tooMany(kLaterPositionBase - 27 + 1,
                                             Function("f", TCallForm::Standard, {}, IOCLInteger::Description.typeInfo));
  EXPECT_THROW(TDynamicInterface("ITestTooMany", IOCLAny::Description,
                                 util::MakeGuid("{3C4E8E3B-5C41-4C36-9C1B-6C1C7E3A0F0A}"),
                                 static_cast<std::int32_t>(tooMany.size()), tooMany),
               EOCLException);
}

TEST(RegistryTest, InterfaceListing) {
  // TraceCapture collects the trace lines written while it lives.
  TraceCapture trace;
  OCLRegistry().LogInterfaceList("System::Integer", IOCLInteger::Description);
  // The listing walks from IInterface down through the ancestors. Each interface gets a header
  // with its identity, and the first two also get a count of methods without RTTI. Then comes one
  // line per position with its signature and two numbers.
  const std::vector<std::string> expected = {
      "Interface List for System::Integer",
      "IInterface :{00000000-0000-0000-C000-000000000046}",
      "3 methods with no RTTI",
      "IInvokable :{00000000-0000-0000-0000-000000000000}",
      "0 methods with no RTTI",
      "IRTTIData :{49A5405C-22C8-45E3-B415-EDB6758852FF}",
      "3: function GetasCompactJSON(Self: IRTTIData): IJSONValue; 1 0",
  };
  // Only the opening lines are compared in order. The lines that follow are looked up anywhere in
  // the capture.
  ASSERT_GE(trace.Lines().size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(trace.Lines().begin(), trace.Lines().begin() + expected.size()), expected);
  // Position 19 shows twice: IRTTIClassInstance's indexed PropertyByName and Any's allInstances.
  // Indexed properties take no position, so both can sit there.
  for (const char* line : {"8: procedure SetasCompactJSON(Self: IRTTIData,Value: IJSONValue); 0 0",
                           "18: procedure SetPropertyValue(Self: IRTTIClassInstance,Index: Integer,Value: IRTTIData); 0 0",
                           "19: property PropertyByName[Name: string]: IRTTIData; 1 0",
                           "19: function allInstances(Self: IOCLAny): IOCLSet; 1 3",
                           "53: function _ADD_(Self: IOCLInteger,rhs: IOCLInteger): IOCLInteger; 1 3"})
    EXPECT_TRUE(trace.HasLine(line)) << line;
}

TEST(RegistryTest, StartUpWritesRegistrationTraceAndDump) {
  // The runtime is stopped and restarted inside a capture so the start-up trace can be read.
  // Afterwards the registry must work again.
  StopRuntime();
  {
    TraceCapture trace;
    StartRuntime();
    EXPECT_TRUE(trace.HasLine("register System::Integer Interface name = IOCLInteger Class name = TOCLInteger "
                              "GUID={7BA8AA21-21C8-44A8-B1FA-E708342353CD}"));
    EXPECT_TRUE(trace.HasLine("Interface List for System::Iterator"));
    EXPECT_TRUE(trace.HasLine("registry"));
  }
  EXPECT_TRUE(OCLBoolean(true)->GetasBoolean());
  EXPECT_EQ(MethodsOf(OCLRegistry().BooleanClass()).size(), 7u);
}

// ---- registering further interfaces -----------------------------------------------------------

// The registry keeps the descriptions it registers for its whole life: they are statics.
TEST(RegistryTest, GettersAndSettersBecomePropertiesOthersMethods) {
  // The declared count 4 matches the four entries. GetName and SetName pair into a Name property
  // at 27 and 28, and greet stays a method at 29. notify shows up neither as a method nor as a
  // property.
  static const TDynamicInterface person("ITestPerson", IOCLAny::Description,
                                 util::MakeGuid("{3C4E8E3B-5C41-4C36-9C1B-6C1C7E3A0F01}"), 4,
                                 {Function("GetName", TCallForm::Standard, {}, IOCLString::Description.typeInfo),
                                  Procedure("SetName", TCallForm::Standard, {Param("Value", IOCLString::Description.typeInfo)}),
                                  Function("greet", TCallForm::Standard, {ParamNamed("other", "IOCLString")},
                                           IOCLString::Description.typeInfo),
                                  Procedure("notify", TCallForm::Standard, {Param("v", IOCLString::Description.typeInfo)})});
  TOCLClassRegistry& registry = OCLRegistry();
  // The part before :: names the package, and the class takes the part after it. Its ancestor is
  // Any because the description derives from IOCLAny.
  auto c = registry.RegisterInterface("Test::Person", person.Description(), nullptr, &TOCLTuple::kClass);
  EXPECT_EQ(c->GetName(), "Person");
  EXPECT_EQ(c->GetAncestor().get(), registry.AnyClass());
  EXPECT_EQ(c->GetInterfaceID(), person.Description().iid);
  auto name = FindMemberAs<IRTTIProperty>(c.get(), "Name");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->GetNativeGetterIndex(), 27);
  EXPECT_EQ(name->GetNativeSetterIndex(), 28);
  EXPECT_EQ(name->GetType().get(), registry.StringClass());
  EXPECT_EQ(MethodsOf(c.get()), Methods{"greet(String)@29"});
  auto package = FindLocalMemberAs<IRTTIPackage>(registry.Globals(), "Test");
  ASSERT_TRUE(package);
  EXPECT_EQ(FindLocalMemberAs<IRTTIClass>(package.get(), "Person").get(), c.get());
}

TEST(RegistryTest, ClassNamesNeedAPackage) {
  TOCLClassRegistry& registry = OCLRegistry();
  static const TDynamicInterface foo("IFoo", IOCLAny::Description, util::MakeGuid("{3C4E8E3B-5C41-4C36-9C1B-6C1C7E3A0F02}"),
                              0, {});
  static const TDynamicInterface bar("IBar", IOCLAny::Description, util::MakeGuid("{3C4E8E3B-5C41-4C36-9C1B-6C1C7E3A0F03}"),
                              0, {});
  static const TDynamicInterface baz("IBaz", IOCLAny::Description, util::MakeGuid("{3C4E8E3B-5C41-4C36-9C1B-6C1C7E3A0F04}"),
                              0, {});
  // A class name without a package part is refused.
  EXPECT_EQ(MessageOf([&] { registry.ClassForInterface("Foo", foo.Description()); }),
            "Class Name in OCL Registry must specify Package Name (Foo)");
  auto first = registry.ClassForInterface("Pkg::Bar", bar.Description());
  auto second = registry.ClassForInterface("Pkg::Baz", baz.Description());
  // An empty name for a description already registered returns the class made for it earlier.
  EXPECT_EQ(registry.ClassForInterface("", bar.Description()).get(), first.get());
  // Both registrations under Pkg share a single package: filtering Globals by Pkg finds one member
  // holding both classes.
  auto packages = registry.Globals()->GetMembers()->Filter("Pkg");
  ASSERT_EQ(packages->Count(), 1);
  auto pkg = ItemAs<IRTTIPackage>(packages.get(), 0);
  EXPECT_EQ(FindLocalMemberAs<IRTTIClass>(pkg.get(), "Bar").get(), first.get());
  EXPECT_EQ(FindLocalMemberAs<IRTTIClass>(pkg.get(), "Baz").get(), second.get());
}

TEST(RegistryTest, RegistrationErrors) {
  TOCLClassRegistry& registry = OCLRegistry();
  // Each description is wrong in one way. The first has a return type naming no registered
  // interface. The second uses the Host call form. The third declares a count of 2 although only
  // the function takes a position; the indexed property takes none.
  static const TDynamicInterface badReturn("ITestBadReturn", IOCLAny::Description,
                                    util::MakeGuid("{3C4E8E3B-5C41-4C36-9C1B-6C1C7E3A0F05}"), 1,
                                    {FunctionNamed("broken", TCallForm::Standard, {}, "INoSuchThing")});
  static const TDynamicInterface hostForm("ITestHostForm", IOCLAny::Description,
                                   util::MakeGuid("{3C4E8E3B-5C41-4C36-9C1B-6C1C7E3A0F06}"), 1,
                                   {Function("visible", TCallForm::Host, {}, IOCLString::Description.typeInfo)});
  static const TDynamicInterface miscounted("ITestCount", IOCLAny::Description,
                                     util::MakeGuid("{3C4E8E3B-5C41-4C36-9C1B-6C1C7E3A0F07}"), 2,
                                     {Function("one", TCallForm::Standard, {}, IOCLString::Description.typeInfo),
                                      IndexedProperty("Items", {Param("Index", kTypeInteger)}, IOCLAny::Description.typeInfo)});
  const std::pair<const TInterfaceDescription*, const char*> cases[] = {
      {&badReturn.Description(), "Bad Return type for RTTI ITestBadReturn.broken:INoSuchThing"},
      {&hostForm.Description(), "bad calling convention for method ITestHostForm.visible"},
      {&miscounted.Description(), "mistmatch of interface method count for ITestCount"},
  };
  for (const auto& [description, message] : cases) {
    const TInterfaceDescription& intf = *description;
    // Registration stops with the message specific to each fault.
    EXPECT_EQ(MessageOf([&] { registry.RegisterInterface(std::string("Test::") + intf.name, intf, nullptr, nullptr); }),
              message);
  }
}

}  // namespace
}  // namespace gello::test
