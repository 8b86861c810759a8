// Values: literal texts and conversions, text forms, clearing and resolution of value nodes.
#include "gello/model/Values.h"

#include "ModelTestSupport.h"

namespace gello {
namespace {

using test::MessageOf;

class ValuesTest : public test::ModelTest {};

TEST_F(ValuesTest, LiteralValueTexts) {
  // Each pair holds a literal and the exact text GetValueText must give for it. The integer
  // 5000000000 shows that a literal created directly keeps a value beyond 32 bits, although
  // SetValueText refuses that same text below. The real cases fix the number format: 1/3 gives
  // fifteen significant digits, 100 has no fraction part, and 1e20 and 0.00001 switch to the
  // capital-E forms 1E20 and 1E-5 while 0.0001 stays plain.
  IRTTIClass* real = g->GetReal().get();
  const std::pair<util::Ref<IRTTILiteral>, const char*> cases[] = {
      {TRTTIIntegerLiteral::Create(g->GetInteger().get(), -5), "-5"},
      {TRTTIIntegerLiteral::Create(g->GetInteger().get(), 5000000000LL), "5000000000"},
      {TRTTIRealLiteral::Create(real, 1.5), "1.5"},
      {TRTTIRealLiteral::Create(real, 0.1), "0.1"},
      {TRTTIRealLiteral::Create(real, 1.0 / 3), "0.333333333333333"},
      {TRTTIRealLiteral::Create(real, 100), "100"},
      {TRTTIRealLiteral::Create(real, -2.5), "-2.5"},
      {TRTTIRealLiteral::Create(real, 1e20), "1E20"},
      {TRTTIRealLiteral::Create(real, 0.0001), "0.0001"},
      {TRTTIRealLiteral::Create(real, 0.00001), "1E-5"},
      {TRTTIBooleanLiteral::Create(g->GetBoolean().get(), rtti_false), "false"},
      {TRTTIBooleanLiteral::Create(g->GetBoolean().get(), rtti_true), "true"},
      {TRTTIBooleanLiteral::Create(g->GetBoolean().get(), rtti_unknown), "unknown"},
      {TRTTINullLiteral::Create(g->GetT().get()), "null"},
      {TRTTIStringLiteral::Create(g->GetString().get(), "say \"hi\""), "say \"hi\""},
      {TRTTIClassLiteral::Create(nullptr, "Patient"), "Patient"},
      {TRTTIEnumLiteral::Create("red", 1, nullptr), "red"},
  };
  // A failure message names only the expected text, so a case is found by that text.
  for (const auto& [literal, text] : cases) EXPECT_EQ(literal->GetValueText(), text);
}

// The rows run in order on four shared literals, so a row's readBack can be a value left by an
// earlier row.
TEST_F(ValuesTest, SetValueTextConvertsOrFailsKeepingTheOldValue) {
  auto boolean = TRTTIBooleanLiteral::Create(g->GetBoolean().get(), rtti_false);
  auto integer = TRTTIIntegerLiteral::Create(g->GetInteger().get(), 7);
  auto real = TRTTIRealLiteral::Create(g->GetReal().get(), 2.5);
  auto null = TRTTINullLiteral::Create(g->GetT().get());
  auto enumLiteral = TRTTIEnumLiteral::Create("red", 0, nullptr);
  // An empty error means the call must succeed; a non-empty one is the exact message of the
  // refusal, after which the literal still reads back its previous value.
  const struct {
    IRTTILiteral* literal;
    const char* text;
    const char* readBack;
    const char* error;
  } cases[] = {
      {boolean.get(), "TRUE", "true", ""},
      {boolean.get(), "False", "false", ""},
      {boolean.get(), "yes", "unknown", ""},
      {boolean.get(), "", "unknown", ""},
      {integer.get(), "42", "42", ""},
      {integer.get(), "-2147483648", "-2147483648", ""},
      {integer.get(), "2147483648", "-2147483648", "'2147483648' is not a valid integer value"},
      {integer.get(), "5000000000", "-2147483648", "'5000000000' is not a valid integer value"},
      {integer.get(), "12abc", "-2147483648", "'12abc' is not a valid integer value"},
      {integer.get(), "1.5", "-2147483648", "'1.5' is not a valid integer value"},
      {real.get(), "1e3", "1000", ""},
      {real.get(), "abc", "1000", "'abc' is not a valid floating point value"},
      {null.get(), "anything", "null", ""},
      {enumLiteral.get(), "blue", "blue", ""},
  };
  for (const auto& c : cases) {
    // The text of the case is attached so a failure names the row.
    EXPECT_EQ(MessageOf([&] { c.literal->SetValueText(c.text); }), c.error) << c.text;
    EXPECT_EQ(c.literal->GetValueText(), c.readBack) << c.text;
  }
  // Setting the text of an enum literal renames it, so GetName follows GetValueText.
  EXPECT_EQ(enumLiteral->GetName(), "blue");
}

// AsText gives empty text for a method call and for a plain literal; only the enum literal gives
// its name, and it does so with a different set of arguments.
TEST_F(ValuesTest, NodesRenderAsEmptyTextExceptEnumerationLiterals) {
  auto call = TRTTIMethodCall::Create("size", nullptr, nullptr, nullptr, g->GetInteger().get());
  auto literal = TRTTIIntegerLiteral::Create(g->GetInteger().get(), 3);
  EXPECT_EQ(call->AsText(0, true, 0), "");
  EXPECT_EQ(literal->AsText(0, true, 0), "");
  EXPECT_EQ(TRTTIEnumLiteral::Create("red", 0, nullptr)->AsText(0, false, 4), "red");
}

// ClearReferences on a call keeps its method and its line info. It empties the argument list and
// clears the argument itself, but it only drops the target, which keeps its own value type.
TEST_F(ValuesTest, ClearingAMethodCallKeepsItsMethodAndEmptiesItsArguments) {
  auto method = TRTTIMethod::Create("_ADD_", nullptr, g->GetInteger().get());
  auto argument = TRTTIIntegerLiteral::Create(g->GetInteger().get(), 2);
  auto target = TRTTIIntegerLiteral::Create(g->GetInteger().get(), 1);
  auto arguments = test::ListOf({argument.get()});
  auto call = TRTTIMethodCall::Create("+", method.get(), arguments.get(), target.get(), g->GetInteger().get());
  // The line info is set before clearing so the last but one check can show that it survives.
  call->SetLineInfo(TRTTILineInfo::Create(4).get());
  call->ClearReferences();
  EXPECT_TRUE(call->GetMethod() == method);
  EXPECT_EQ(call->GetArguments()->Count(), 0);
  // The argument has lost its value type, so clearing reached into it.
  EXPECT_FALSE(argument->GetValueType());
  EXPECT_FALSE(call->GetTarget());
  EXPECT_FALSE(call->GetValueType());
  EXPECT_EQ(call->GetLineInfo()->GetLine(), 4);
  // The target still has Integer, so it was let go without being cleared.
  EXPECT_TRUE(target->GetValueType() == g->GetInteger());
}

// Every node kind resolves its parts, down to the values of its variables: a tree read from a
// model file names its classes by placeholders until then.
TEST_F(ValuesTest, ResolveDescendsIntoEveryPart) {
  // Both lambdas make fresh nodes on every call, so no two cases share a part and an earlier
  // Resolve cannot make a later part look resolved.
  auto child = [&] { return TRTTIStringLiteral::Create(g->GetString().get(), "x"); };
  auto variable = [&] { return TRTTIProperty::Create("v", g->GetString().get()); };
  const struct {
    const char* kind;
    // make fills parts with every element the node must reach and returns the node; each case
    // lists even the values held by variables, the range bounds and the called method.
    std::function<util::Ref<IRTTIValue>(std::vector<util::Ref<IRTTIElement>>&)> make;
  } cases[] = {
      {"MethodCall",
       [&](auto& parts) {
         auto target = child(), argument = child();
         auto method = TRTTIMethod::Create("f", nullptr, g->GetString().get());
         parts = {target, argument, method};
         return TRTTIMethodCall::Create("f", method.get(), test::ListOf({argument.get()}).get(), target.get(),
                                        nullptr);
       }},
      {"PropertyRef",
       [&](auto& parts) {
         auto target = child();
         parts = {target};
         return TRTTIPropertyRef::Create("p", target.get(), nullptr);
       }},
      {"CollectionMethod",
       [&](auto& parts) {
         auto target = child(), body = child(), initial = child();
         auto accumulator = variable(), iterator = variable();
         // The initial value is reachable only through the accumulator, so its entry in parts
         // checks that Resolve passes through a variable to its value.
         accumulator->SetValue(initial.get());
         parts = {target, body, accumulator, iterator, initial};
         return TRTTICollectionMethod::Create("iterate", test::ListOf({body.get()}).get(), accumulator.get(),
                                              iterator.get(), target.get(), nullptr);
       }},
      {"Statements",
       [&](auto& parts) {
         auto declared = variable();
         auto result = child(), value = child();
         declared->SetValue(value.get());
         parts = {declared, result, value};
         return TRTTIStatements::Create(nullptr, test::ListOf({declared.get()}).get(), result.get());
       }},
      {"TupleValue",
       [&](auto& parts) {
         auto part = variable();
         auto value = child();
         part->SetValue(value.get());
         parts = {part, value};
         return TRTTITupleValue::Create(nullptr, test::ListOf({part.get()}).get());
       }},
      {"Conditional",
       [&](auto& parts) {
         auto condition = child(), thenPart = child(), elsePart = child();
         parts = {condition, thenPart, elsePart};
         return TRTTIConditional::Create(nullptr, condition.get(), thenPart.get(), elsePart.get());
       }},
      {"CollectionValue",
       [&](auto& parts) {
         auto element = child(), first = child(), last = child();
         // The range is an element of the collection, and its bounds are reached only through it.
         auto range = TRTTICollectionRange::Create(g->GetInteger().get(), first.get(), last.get());
         parts = {element, range, first, last};
         return TRTTICollectionValue::Create(nullptr, test::ListOf({element.get(), range.get()}).get());
       }},
  };
  for (const auto& c : cases) {
    std::vector<util::Ref<IRTTIElement>> parts;
    // make runs before Resolve, so parts is full when the node is resolved.
    util::Ref<IRTTIValue> node = c.make(parts);
    node->Resolve(g.get());
    EXPECT_TRUE(node->GetResolved()) << c.kind;
    // The index in the message names the failed part, following the order in which the case filled
    // parts.
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_TRUE(parts[i]->GetResolved()) << c.kind << " part " << i;
  }
}

TEST_F(ValuesTest, ResolveReplacesAPlaceholderValueType) {
  // The placeholder is made before any class named Patient exists, as when a model file is read.
  util::Ref<IRTTIClass> placeholder = g->FindOrCreateClass("Patient");
  auto node = TRTTIPropertyRef::Create("p", nullptr, placeholder.get());
  auto model = AddPackage("Model");
  auto patient = TRTTIClass::Create("Patient", g->GetAny().get());
  model->AddMember(patient.get());
  // Resolve runs only after Patient has joined the package Model, so the lookup that replaces the
  // placeholder can find the real class.
  node->Resolve(g.get());
  EXPECT_TRUE(node->GetValueType() == patient);
}

// The method's body calls the method itself, which makes a cycle; the test passes only if
// resolving the package ends and marks both as resolved.
TEST_F(ValuesTest, RecursiveMethodBodyResolvesOnce) {
  auto model = AddPackage("Model");
  auto c = TRTTIClass::Create("C", g->GetAny().get());
  model->AddMember(c.get());
  auto method = TRTTIMethod::Create("f", nullptr, g->GetInteger().get());
  c->AddMember(method.get());
  method->SetBody(TRTTIMethodCall::Create("f", method.get(), nullptr, nullptr, g->GetInteger().get()).get());
  model->Resolve(g.get());
  EXPECT_TRUE(method->GetResolved());
  EXPECT_TRUE(method->GetBody()->GetResolved());
}

}  // namespace
}  // namespace gello
