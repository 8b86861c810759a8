// InvocationTest: calls by position and their refusals, property access through native getters
// and setters, and natively implemented instances wrapped by TOCLNativeInterface.
#include "RuntimeTestSupport.h"

#include <optional>

namespace gello::test {
namespace {

TEST(InvocationTest, CallsReachTheOperationAtThePosition) {
  util::Ref<IOCLAny> args[] = {Int(40), Int(2)};
  // args[0] is the receiver 40 and args[1] the single argument 2, with count 1. Position 53 is
  // Integer's _ADD_ (see the refusal message below), giving 40 + 2 = 42.
  EXPECT_EQ(Text(InvokeOperation(IOCLInteger::Description, args, 1, 53)), "42");
  // an inherited position of the same interface: Real's + on Integers gives a Real
  auto real = InvokeOperation(IOCLInteger::Description, args, 1, 36);
  EXPECT_EQ(Text(real), "42");
  // Position 36 yields a value that is not an Integer, although its text is still 42.
  EXPECT_FALSE(util::Supports<IOCLInteger>(real));
  // without an interface: the receiver's own value interface
  EXPECT_EQ(Text(InvokeOperation(args, 1, 53)), "42");
  util::Ref<IOCLAny> text[] = {Str("abc")};
  EXPECT_EQ(Text(InvokeOperation(text, 0, 35)), "3");  // String's size
  // The getter at position 40 of String's description turns "abc" into "ABC".
  EXPECT_EQ(Text(InvokeGetter(IOCLString::Description, text[0].get(), 40)), "ABC");
}

// With a null receiver both overloads return no value instead of raising, with or without an
// interface.
TEST(InvocationTest, NoReceiverGivesNoValue) {
  util::Ref<IOCLAny> args[] = {nullptr, Int(2)};
  EXPECT_FALSE(InvokeOperation(IOCLInteger::Description, args, 1, 53));
  EXPECT_FALSE(InvokeOperation(args, 1, 53));
}

TEST(InvocationTest, WrongReceiversAndPositionsAreRefused) {
  util::Ref<IOCLAny> stringAndInt[] = {Str("abc"), Int(1)};
  util::Ref<IOCLAny> realAndInt[] = {Real(1.5L), Int(1)};
  util::Ref<IOCLAny> two[] = {Int(1), Int(2)};
  util::Ref<IOCLAny> one[] = {Int(1)};
  // Each pair is an action and the exact message MessageOf must capture from it.
  const std::pair<std::function<void()>, const char*> cases[] = {
      // a String used where an Integer is expected is refused, never calls String's operation 53
      {[&] { InvokeOperation(IOCLInteger::Description, stringAndInt, 1, 53); },
       "operation of IOCLInteger refused: the receiver (TOCLString) does not implement IOCLInteger"},
      {[&] { InvokeOperation(IOCLInteger::Description, realAndInt, 1, 53); },
       "operation of IOCLInteger refused: the receiver (TOCLReal) does not implement IOCLInteger"},
      {[&] { InvokeOperation(realAndInt, 1, 53); }, "no operation of IOCLReal at position 53"},
      {[&] { InvokeOperation(IOCLInteger::Description, two, 1, 1); }, "no operation of IOCLInteger at position 1"},
      {[&] { InvokeOperation(IOCLInteger::Description, two, 1, 99); }, "no operation of IOCLInteger at position 99"},
      {[&] { InvokeOperation(IOCLInteger::Description, one, 0, 48); },
       "operation IOCLInteger.GetasInt64 cannot be invoked by position"},
      {[&] { InvokeOperation(IOCLInteger::Description, one, 0, 53); },
       "operation IOCLInteger._ADD_ takes 1 argument(s), not 0"},
  };
  for (const auto& [action, message] : cases) EXPECT_EQ(MessageOf(action), message);
}

// ---- a value class with a registered interface ------------------------------------------------

// GetCaption and SetCaption become the property Caption of the class Test::Labelled.
class ITestLabelled : public virtual IOCLAny {
public:
  static constexpr util::Guid IID = util::MakeGuid("{0B7A1E52-6E3F-4F0B-9D55-6A0C1E2F3D41}");
  virtual util::Ref<IOCLString> GetCaption() = 0;
  virtual void SetCaption(IOCLString* value) = 0;
};

// Built once as a function-local static. Both accessors use the Standard call form and reach the
// instance through ValueThunk.
const TInterfaceDescription& LabelledInterface() {
  static const TDynamicInterface labelled(
      "ITestLabelled", IOCLAny::Description, ITestLabelled::IID, 2,
      {Function("GetCaption", TCallForm::Standard, {}, IOCLString::Description.typeInfo,
                &ValueThunk<&ITestLabelled::GetCaption>),
       Procedure("SetCaption", TCallForm::Standard, {Param("Value", IOCLString::Description.typeInfo)},
                 &ValueThunk<&ITestLabelled::SetCaption>)});
  // Returns the description owned by the static, so the reference stays valid for the rest of the
  // run.
  return labelled.Description();
}

class TTestLabelled : public TOCLAny, public virtual ITestLabelled {
public:
  static const TOCLAnyClass kClass;
  bool QueryInterface(const util::Guid& iid, void** object) override {
    // ITestLabelled is answered first; any other IID falls back to TOCLAny.
    return AnswerInterface<ITestLabelled>(this, iid, object) || TOCLAny::QueryInterface(iid, object);
  }
  const TOCLAnyClass& ClassType() const override { return kClass; }
  // Lets position-based calls without an interface reach GetCaption and SetCaption on this
  // instance.
  const TInterfaceDescription& ValueInterface() const override { return LabelledInterface(); }
  // Gives the class registered for the IID, which exists only once the fixture's SetUp has
  // registered it.
  util::Ref<IRTTIClass> GetInstanceType() override { return OCLRegistry().ClassForIdentity(ITestLabelled::IID); }
  // An unset caption yields no value. The test expects exactly that before the first write.
  util::Ref<IOCLString> GetCaption() override { return caption ? util::Ref<IOCLString>(TOCLString::Create(*caption)) : nullptr; }
  void SetCaption(IOCLString* value) override {
    // A null value is ignored and leaves the caption as it was.
    if (value) caption = value->GetasString();
  }
  // optional tells "never set" apart from an empty caption. CreateProperty sets it to "".
  std::optional<std::string> caption;
};

// The creator ignores the class it is given and makes a fresh TTestLabelled. The registry calls it
// when it constructs instances.
const TOCLAnyClass TTestLabelled::kClass{"TTestLabelled", &TOCLAny::kClass,
                                         [](IRTTIClass*) { return util::Ref<IOCLAny>(util::MakeRef<TTestLabelled>()); }};

class LabelledTest : public ::testing::Test {
protected:
  // Registration is process-wide. A later test reuses the class found by IID instead of
  // registering it again.
  void SetUp() override {
    TOCLClassRegistry& registry = OCLRegistry();
    labelled = registry.ClassForIdentity(ITestLabelled::IID);
    if (!labelled) labelled = registry.RegisterInterface("Test::Labelled", LabelledInterface(), nullptr, &TTestLabelled::kClass);
    // made as the VM's constructor instruction makes instances
    instance = registry.ImplementationClass(labelled.get())->create(labelled.get());
  }
  util::Ref<IRTTIClass> labelled;
  util::Ref<IOCLAny> instance;
};

TEST_F(LabelledTest, PropertiesReadAndWriteThroughTheRegisteredPositions) {
  auto caption = FindMemberAs<IRTTIProperty>(labelled.get(), "Caption");
  ASSERT_TRUE(caption);
  // The Caption property is bound to getter position 27 and setter position 28 of the registered
  // interface.
  EXPECT_EQ(caption->GetNativeGetterIndex(), 27);
  EXPECT_EQ(caption->GetNativeSetterIndex(), 28);
  // With no caption set, the text is the implementation class name in parentheses.
  EXPECT_EQ(instance->GetasString(), "(TTestLabelled)");
  EXPECT_FALSE(instance->GetPropertyByName("Caption"));
  instance->SetPropertyByName("Caption", Str("first").get());
  EXPECT_EQ(instance->GetPropertyByName("Caption")->GetasString(), "first");
  EXPECT_EQ(instance->GetPropertyName(0), "Caption");
  // Writes through position 28 directly and reads back through 27, so both paths reach the same
  // caption field.
  InvokeSetter(LabelledInterface(), instance.get(), Str("second").get(), 28);
  EXPECT_EQ(Text(InvokeGetter(LabelledInterface(), instance.get(), 27)), "second");
  // Property 0 is Caption; writing an Integer into it raises an exception with this message.
  EXPECT_EQ(MessageOf([&] { instance->SetPropertyValue(0, Int(1).get()); }),
            "incompatible type for Labelled.Caption := Integer");
}

TEST_F(LabelledTest, CreatePropertyAndJSONFormsUseTheProperties) {
  auto made = instance->CreateProperty("Caption");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetasString(), "");
  // CreateProperty stored an empty caption, not just returned one. The static_cast relies on the
  // instance being a TTestLabelled.
  EXPECT_TRUE(static_cast<TTestLabelled*>(util::Query<TOCLAny>(instance).get())->caption.has_value());
  instance->SetPropertyByName("Caption", Str("c").get());
  // The compact form maps the property name straight to its text.
  auto compact = instance->GetasCompactJSON()->GetAsObject();
  EXPECT_EQ(compact->GetString("Caption"), "c");
  // The full form names the type by its short name ("Labelled") and wraps each property in an
  // object keyed ".value".
  auto full = instance->GetasJSON();
  EXPECT_EQ(full->GetString("#type"), "Labelled");
  EXPECT_EQ(full->GetObject("Caption")->GetString(".value"), "c");
}

// ---- a natively implemented class -------------------------------------------------------------

class ITestGauge : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{5E0F3A51-2B9D-4C1A-8E77-0D3B2A9C4F10}");
  virtual std::int32_t GetLevel() = 0;
  virtual void SetLevel(std::int32_t value) = 0;
  virtual std::string GetLabel() = 0;
  virtual void SetLabel(const std::string& value) = 0;
  virtual std::int32_t GetBroken() = 0;
};

// IImplementingObject supplies ObjectClassName, which the wrapper shows as "[TTestGauge]".
class TTestGauge : public util::RefCounted, public virtual ITestGauge, public virtual IImplementingObject {
public:
  bool QueryInterface(const util::Guid& iid, void** object) override {
    return AnswerInterface<ITestGauge, IImplementingObject>(this, iid, object) || RefCounted::QueryInterface(iid, object);
  }
  std::string ObjectClassName() override { return "TTestGauge"; }
  std::int32_t GetLevel() override { return level; }
  void SetLevel(std::int32_t value) override { level = value; }
  std::string GetLabel() override { return label; }
  void SetLabel(const std::string& value) override { label = value; }
  // Always throws. Reading the property broken shows this error as its value.
  std::int32_t GetBroken() override { throw EOCLException("gauge broken"); }

  // Initial values 3 and "tank" are the ones the tests read before any write.
  std::int32_t level = 3;
  std::string label = "tank";
};

// A plain native object that cannot name its class.
class TAnonymous : public util::RefCounted {};

// All five operations use the Host call form through HostThunk. Positions 3 to 7 reach them in the
// listed order, matching the getter and setter indices given to AddProperty.
const TDynamicInterface& GaugeInterface() {
  static const TDynamicInterface gauge(
      "ITestGauge", kIInvokableDescription, ITestGauge::IID, 5,
      {Function("GetLevel", TCallForm::Host, {}, kTypeInteger, nullptr, &HostThunk<&ITestGauge::GetLevel>),
       Procedure("SetLevel", TCallForm::Host, {Param("Value", kTypeInteger)}, nullptr, &HostThunk<&ITestGauge::SetLevel>),
       Function("GetLabel", TCallForm::Host, {}, kTypeString, nullptr, &HostThunk<&ITestGauge::GetLabel>),
       Procedure("SetLabel", TCallForm::Host, {Param("Value", kTypeString)}, nullptr, &HostThunk<&ITestGauge::SetLabel>),
       Function("GetBroken", TCallForm::Host, {}, kTypeInteger, nullptr, &HostThunk<&ITestGauge::GetBroken>)});
  return gauge;
}

// Native creator paired with TOCLNativeInterface below, so each wrapper it builds holds a new
// TTestGauge.
const TNativeClass kGaugeClass{"TTestGauge",
                               [](IRTTIClass*) { return util::Ref<util::IInterface>(util::MakeRef<TTestGauge>()); }};

class NativeInterfaceTest : public ::testing::Test {
protected:
  // The model class Test::Gauge implemented by TTestGauge, with properties bound to its accessors:
  // level and broken (native 32-bit integers), label (native text), plain (System Integer, no
  // native descriptor, setter 0).
  void SetUp() override {
    TOCLClassRegistry& registry = OCLRegistry();
    const TInterfaceDescription& intf = GaugeInterface().Description();
    gauge = registry.ClassForIdentity(intf.iid);
    if (gauge) return;  // registered by an earlier test of this run
    gauge = registry.RegisterInterface("Test::Gauge", intf, nullptr, &TOCLNativeInterface::kClass);
    // Binds the native class to the wrapper class. TOCLNativeInterface::Create(gauge) then holds a
    // TTestGauge that supports ITestGauge.
    registry.SetImplementation(intf, &TOCLNativeInterface::kClass, &kGaugeClass);
    auto level = TRTTIClass::Create("GaugeLevel", registry.IntegerClass());
    // Native type info tells the accessors to convert to a host 32-bit integer. The label type
    // below does the same for host text.
    level->SetNativeTypeInfo(&kTypeInteger);
    auto label = TRTTIClass::Create("GaugeLabel", registry.StringClass());
    label->SetNativeTypeInfo(&kTypeString);
    AddProperty("level", level.get(), 3, 4);
    AddProperty("label", label.get(), 5, 6);
    AddProperty("broken", level.get(), 7, 0);
    AddProperty("plain", registry.IntegerClass(), 0, 0);
  }
  void AddProperty(const char* name, IRTTIClass* type, std::int32_t getter, std::int32_t setter) {
    auto p = TRTTIProperty::Create(name, type);
    p->SetNativeGetterIndex(getter);
    p->SetNativeSetterIndex(setter);
    gauge->AddMember(p.get());
  }

  util::Ref<IRTTIClass> gauge;
};

TEST_F(NativeInterfaceTest, RegistrationBindsTheClassToTheWrapper) {
  // The registered class reports Any's IID, not ITestGauge's.
  EXPECT_EQ(gauge->GetInterfaceID(), IOCLAny::IID);
  EXPECT_EQ(OCLRegistry().ImplementationClass(gauge.get()), &TOCLNativeInterface::kClass);
  auto instance = TOCLNativeInterface::Create(gauge.get());
  EXPECT_EQ(instance->GetasString(), "(TTestGauge)");
  EXPECT_EQ(instance->GetInstanceType().get(), gauge.get());
  EXPECT_TRUE(util::Supports<ITestGauge>(instance->NativeReference()));
}

TEST_F(NativeInterfaceTest, PropertiesGoThroughTheTypedAccessors) {
  auto instance = TOCLNativeInterface::Create(gauge.get());
  EXPECT_EQ(instance->GetPropertyByName("level")->GetasString(), "3");
  // Reading level gives an Integer value converted from the host int32.
  EXPECT_TRUE(util::Supports<IOCLInteger>(instance->GetPropertyByName("level")));
  EXPECT_EQ(instance->GetPropertyByName("label")->GetasString(), "tank");
  instance->SetPropertyByName("level", Int(7).get());
  instance->SetPropertyByName("label", Str("vat").get());
  auto native = util::Query<ITestGauge>(instance->NativeReference());
  EXPECT_EQ(native->GetLevel(), 7);
  EXPECT_EQ(native->GetLabel(), "vat");
  // a value lacking the interface of a described property's type is not written
  instance->SetPropertyByName("level", Str("8").get());
  EXPECT_EQ(native->GetLevel(), 7);
  // a failing getter shows its error as the value
  EXPECT_EQ(instance->GetPropertyByName("broken")->GetasString(), "EOCLException: gauge broken");
}

// plain has no native descriptor, so the write is checked against its Integer type and refused.
// Reading it gives no value.
TEST_F(NativeInterfaceTest, UndescribedPropertiesCheckTheValueType) {
  auto instance = TOCLNativeInterface::Create(gauge.get());
  EXPECT_EQ(MessageOf([&] { instance->SetPropertyByName("plain", Str("x").get()); }),
            "incompatible type for Gauge.plain := String");
  EXPECT_FALSE(instance->GetPropertyByName("plain"));
}

TEST_F(NativeInterfaceTest, WrappedReferencesNameTheirObject) {
  auto gaugeObject = util::MakeRef<TTestGauge>();
  auto anonymous = util::MakeRef<TAnonymous>();
  // A wrapped object that names itself shows as "[name]". One without IImplementingObject shows
  // "[UnknownInterface]", and a null one falls back to the wrapper's class name in parentheses.
  EXPECT_EQ(util::MakeRef<TOCLNativeInterface>(gauge.get(), gaugeObject.get())->GetasString(), "[TTestGauge]");
  EXPECT_EQ(util::MakeRef<TOCLNativeInterface>(gauge.get(), anonymous.get())->GetasString(), "[UnknownInterface]");
  EXPECT_EQ(util::MakeRef<TOCLNativeInterface>(gauge.get(), nullptr)->GetasString(), "(TOCLNativeInterface)");
}

TEST_F(NativeInterfaceTest, NativeAccessorsRefuseWhatTheyCannotCall) {
  const TInterfaceDescription& intf = GaugeInterface().Description();
  auto gaugeObject = util::MakeRef<TTestGauge>();
  // Position 3 is GetLevel; the result is a variant holding std::int32_t, here the initial 3.
  EXPECT_EQ(std::get<std::int32_t>(InvokeNativeGetter(intf, gaugeObject.get(), 3)), 3);
  // Position 4 is SetLevel, which needs one argument, so calling it as a getter is refused.
  EXPECT_EQ(MessageOf([&] { InvokeNativeGetter(intf, gaugeObject.get(), 4); }),
            "operation ITestGauge.SetLevel takes 1 argument(s), not 0");
  // Passing a string to the 32-bit integer setter is refused before SetLevel runs.
  EXPECT_EQ(MessageOf([&] { InvokeNativeSetter(intf, gaugeObject.get(), THostValue(std::string("x")), 4); }),
            "native accessor refused: the value is not a 32-bit integer");
  auto anonymous = util::MakeRef<TAnonymous>();
  // The object lacks ITestGauge, so the call fails; only a non-empty message is required.
  EXPECT_NE(MessageOf([&] { InvokeNativeGetter(intf, anonymous.get(), 3); }), "");
}

}  // namespace
}  // namespace gello::test
