// MachineTest: running compiled programs — frames and the run loop's trace, recursion and stack
// growth, iteration over empty and non-empty collections, unknown conditions, null receivers, the
// results instance and the run-time errors.
#include "VMTestSupport.h"

#include <gmock/gmock.h>

namespace gello::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::StartsWith;

class MachineTest : public VMTest {
protected:
  // The program's result as text: collections as their elements' texts.
  std::string RunText(Ref<IRTTIValue> main, IOCLAny* self = nullptr) {
    auto vm = Compile(main);
    Ref<IOCLAny> result = vm->Run(self, nullptr);
    EXPECT_EQ(vm->Machine().StackPointer(), -1);
    return util::Supports<IOCLCollection>(result) ? ElementsOf(result.get()) : TextOf(result.get());
  }
  Ref<IRTTIValue> Greater(Ref<IRTTIValue> a, std::int64_t b) { return Op(a, ">", Int(b), Boolean()); }
  Ref<IRTTIValue> I() { return Var("i", Integer()); }
};

// let x = 1 in x: after ENTER 2 the stack holds Self, the return address −1, the saved fp and
// two empty slots; LEAVE leaves only the result, which the run pops.
TEST_F(MachineTest, MainFrameTrace) {
  auto vm = Compile(Let({{"x", Integer(), Int(1)}}, Var("x", Integer())));
  auto results = NewResults();
  std::vector<std::string> lines;
  {
    TraceCapture trace;
    vm->Run(nullptr, results.get());
    lines = trace.Lines();
  }
  EXPECT_THAT(lines, ElementsAreArray({
                         "Execute pc=0, sp= 1, fp=-1 ENTER 2 tos=<-1>",
                         "Execute pc=1, sp= 4, fp=2 ICONST 1 tos=<0>",
                         "Execute pc=2, sp= 5, fp=2 LOCALVAR x tos=TOCLInteger as IOCLInteger",
                         "Execute pc=3, sp= 5, fp=2 STL 1 tos=TOCLInteger as IOCLInteger",
                         "STL 1 TOCLInteger as IOCLInteger",
                         "Execute pc=4, sp= 4, fp=2 LDL 1 tos=<0>",
                         "LDL 1 TOCLInteger as IOCLInteger",
                         "Execute pc=5, sp= 5, fp=2 LEAVE tos=TOCLInteger as IOCLInteger",
                     }));
  EXPECT_EQ(vm->Machine().StackPointer(), -1);
  EXPECT_EQ(vm->Machine().FramePointer(), -1);
  EXPECT_EQ(TextOf(results->GetPropertyByName("x").get()), "1");
  EXPECT_EQ(TextOf(results->GetPropertyByName("<Result>").get()), "1");
}

// count(n) = if n = 0 then 0 else count(n - 1) + 1: frames nest on the machine's stack, which
// doubles from 16 entries; every LEAVE restores the caller's fp and pc.
TEST_F(MachineTest, RecursiveMethodNestsFrames) {
  auto count = Method("count", {{"n", Integer()}}, Integer());
  Ref<IRTTIValue> n = Var("n", Integer());
  count->SetBody(If(Op(n, "=", Int(0), Boolean()), Int(0),
                    Op(Call(nullptr, "count", {Op(n, "-", Int(1), Integer())}, Integer(), count.get()), "+", Int(1),
                       Integer()))
                     .get());
  auto vm = Compile(Call(nullptr, "count", {Int(2000)}, Integer(), count.get()));
  const TMachine& machine = vm->Machine();
  EXPECT_EQ(machine.StackCapacity(), 16);
  EXPECT_EQ(TextOf(vm->Run(nullptr, nullptr).get()), "2000");
  EXPECT_EQ(machine.StackPointer(), -1);
  EXPECT_EQ(machine.FramePointer(), -1);
  std::int32_t capacity = machine.StackCapacity();
  EXPECT_GT(capacity, 2000 * 4);
  EXPECT_EQ(capacity & (capacity - 1), 0) << capacity << " is not 16 doubled";
  // a second run on the same machine
  EXPECT_EQ(TextOf(vm->Run(nullptr, nullptr).get()), "2000");
}

TEST_F(MachineTest, IterationOverEmptyAndNonEmptyCollections) {
  IRTTIClass* integers = SequenceOf(Integer());
  Part sum{"acc", Integer(), Int(0)};
  auto iterate = [&](std::vector<std::int64_t> values) {
    return Iteration("iterate", Integers(values), "i", Op(Var("acc", Integer()), "+", I(), Integer()), Integer(), &sum);
  };
  struct Case {
    const char* label;
    Ref<IRTTIValue> program;
    const char* result;
  };
  std::vector<Case> cases = {
      {"select", Iteration("select", Integers({1, 2, 3}), "i", Greater(I(), 1), integers), "[2, 3]"},
      {"select empty", Iteration("select", Integers({}), "i", Greater(I(), 1), integers), "[]"},
      {"select null body", Iteration("select", Integers({1, 2}), "i", Null(), integers), "[]"},
      {"reject", Iteration("reject", Integers({1, 2, 3}), "i", Greater(I(), 1), integers), "[1]"},
      {"exists", Iteration("exists", Integers({1, 2, 3}), "i", Greater(I(), 2), Boolean()), "true"},
      {"exists none", Iteration("exists", Integers({1, 2, 3}), "i", Greater(I(), 3), Boolean()), "false"},
      {"exists empty", Iteration("exists", Integers({}), "i", Greater(I(), 2), Boolean()), "false"},
      {"forAll", Iteration("forAll", Integers({1, 2, 3}), "i", Greater(I(), 0), Boolean()), "true"},
      {"forAll fails", Iteration("forAll", Integers({1, 2, 3}), "i", Greater(I(), 1), Boolean()), "false"},
      {"forAll empty", Iteration("forAll", Integers({}), "i", Greater(I(), 1), Boolean()), "true"},
      {"collect keeps nulls", Iteration("collect", Integers({1, 2, 3}), "i", If(Greater(I(), 1), I(), Null()), integers),
       "[null, 2, 3]"},
      {"collect empty", Iteration("collect", Integers({}), "i", I(), integers), "[]"},
      // collect flattens one level: each body result that is a collection adds its elements
      {"collect flattens", Iteration("collect", Integers({1, 2}), "i", Integers({7, 8}), integers), "[7, 8, 7, 8]"},
      // three-valued: a true (exists) or false (forAll) body decides; else an unknown body makes it unknown
      {"exists unknown", Iteration("exists", Integers({1, 2}), "i", If(Greater(I(), 1), Bool(rtti_unknown), Bool(rtti_false)), Boolean()),
       "unknown"},
      {"exists true wins", Iteration("exists", Integers({1, 2}), "i", If(Greater(I(), 1), Bool(rtti_true), Bool(rtti_unknown)), Boolean()),
       "true"},
      {"exists null body", Iteration("exists", Integers({1}), "i", Null(), Boolean()), "unknown"},
      {"forAll unknown", Iteration("forAll", Integers({1, 2}), "i", If(Greater(I(), 1), Bool(rtti_unknown), Bool(rtti_true)), Boolean()),
       "unknown"},
      {"forAll false wins", Iteration("forAll", Integers({1, 2}), "i", If(Greater(I(), 1), Bool(rtti_false), Bool(rtti_unknown)), Boolean()),
       "false"},
      {"iterate", iterate({1, 2, 3}), "6"},
      {"iterate empty", iterate({}), "0"},
      // Self is null in these runs: the operation on a null target answers null
      {"select on null", Iteration("select", Var("Self", integers), "i", Greater(I(), 1), integers), "null"},
      {"exists on null", Iteration("exists", Var("Self", integers), "i", Greater(I(), 1), Boolean()), "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(RunText(c.program), c.result);
  }
}

TEST_F(MachineTest, SelectOverEmptyCollectionAnswersTheTargetsType) {
  auto target = Integers({});
  IRTTIClass* integers = target->GetValueType().get();
  auto vm = Compile(Iteration("select", target, "i", Greater(I(), 1), integers));
  Ref<IOCLAny> result = vm->Run(nullptr, nullptr);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetInstanceType().get(), integers);
  EXPECT_TRUE(util::Supports<IOCLSequence>(result));
}

// Sequence{1, 2}->collect(i | Sequence{1, 2, 3}->select(j | j > i)->size()): the inner select
// runs inside the outer body, each with its own iterator slot.
TEST_F(MachineTest, NestedIterationsReenterTheMachine) {
  IRTTIClass* integers = SequenceOf(Integer());
  auto inner = Iteration("select", Integers({1, 2, 3}), "j", Op(Var("j", Integer()), ">", I(), Boolean()), integers);
  auto program = Iteration("collect", Integers({1, 2}), "i", Call(inner, "size", {}, Integer()), integers);
  EXPECT_EQ(RunText(program), "[2, 1]");
}

TEST_F(MachineTest, UnknownOrNullConditionYieldsAnUndefinedInstance) {
  struct Case {
    Ref<IRTTIValue> condition;
    const char* result;
  };
  std::vector<Case> cases = {{Bool(rtti_true), "1"},
                             {Bool(rtti_false), "2"},
                             {Bool(rtti_unknown), "null(TOCLAny)"},
                             {Null(), "null(TOCLAny)"},
                             {Str("no Boolean"), "null(TOCLAny)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    EXPECT_EQ(RunText(If(c.condition, Int(1), Int(2))), c.result);
  }
}

// The operation is called on no value: those that answer for it do (oclIsDefined, `=`, `<>`, by the
// receiver's static interface), every other one yields null.
TEST_F(MachineTest, NullReceiversYieldNullOrTheirAnswerForNoValue) {
  IRTTIClass* patient = ModelClass("Patient", {{"name", String()}});
  // Self is null in these runs
  EXPECT_EQ(RunText(Op(Var("Self", Integer()), "+", Int(1), Integer())), "null");
  EXPECT_EQ(RunText(Prop(Var("Self", patient), "name", String())), "null");
  EXPECT_EQ(RunText(Call(Prop(Var("Self", patient), "name", String()), "size", {}, Integer())), "null");
  EXPECT_EQ(RunText(Call(Var("Self", Integer()), "oclIsDefined", {}, Boolean())), "false");
  EXPECT_EQ(RunText(Call(Prop(Var("Self", patient), "name", String()), "oclIsDefined", {}, Boolean())), "false");
  EXPECT_EQ(RunText(Op(Var("Self", String()), "=", Str("a"), Boolean())), "false");
  EXPECT_EQ(RunText(Op(Var("Self", String()), "<>", Str("a"), Boolean())), "true");
}

// A patient without observations: p.observations->size() is 0, not null.
TEST_F(MachineTest, CollectionPropertyWithoutValueReadsAsEmptyCollection) {
  IRTTIClass* observation = ModelClass("Observation", {{"code", String()}});
  IRTTIClass* observations = SequenceOf(observation);
  IRTTIClass* patient = ModelClass("Patient", {{"name", String()}, {"observations", observations}});
  auto program = Call(Prop(Var("Self", patient), "observations", observations), "size", {}, Integer());

  auto p = TOCLTuple::Create(patient);
  EXPECT_EQ(RunText(program, p.get()), "0");
  EXPECT_EQ(RunText(Prop(Var("Self", patient), "name", String()), p.get()), "null");

  auto list = TOCLSequence::Create(observations);
  list->Add(TOCLTuple::Create(observation).get());
  list->Add(TOCLTuple::Create(observation).get());
  p->SetPropertyByName("observations", list.get());
  EXPECT_EQ(RunText(program, p.get()), "2");
}

TEST_F(MachineTest, PropertyReadIsCastToThePropertysInterface) {
  IRTTIClass* patient = ModelClass("Patient", {{"age", Integer()}});
  auto p = TOCLTuple::Create(patient);
  p->SetPropertyByName("age", TOCLString::Create("forty").get());
  EXPECT_EQ(RunText(Prop(Var("Self", patient), "age", Integer()), p.get()), "null");
  p->SetPropertyByName("age", TOCLInteger::Create(40).get());
  EXPECT_EQ(RunText(Prop(Var("Self", patient), "age", Integer()), p.get()), "40");
}

// A property read answers what the instance's GetPropertyValue answers for the instruction's
// operand, also when one compiled read meets instances of two classes (one of which gained a
// member in front of the others after its slots were numbered) and a class that gains a member
// between runs.
TEST_F(MachineTest, PropertyReadAnswersAsTheInstanceDoesForEachClassAsItIsNow) {
  IRTTIClass* patient = ModelClass("Patient", {{"name", String()}, {"title", String()}});
  IRTTIClass* staff = ModelClass("Staff", {{"role", String()}, {"desk", String()}});
  auto addInFront = [](IRTTIClass* type, const std::string& name, IRTTIClass* propertyType) {
    auto added = TRTTIProperty::Create(name, propertyType);
    added->SetIndex(type->NextPropertyIndex());
    type->GetMembers()->Insert(0, added.get());
  };
  auto p = TOCLTuple::Create(patient);
  p->SetPropertyByName("name", TOCLString::Create("Ann").get());
  p->SetPropertyByName("title", TOCLString::Create("Dr").get());
  auto s = TOCLTuple::Create(staff);
  addInFront(staff, "badge", String());
  s->SetPropertyByName("role", TOCLString::Create("nurse").get());
  s->SetPropertyByName("desk", TOCLString::Create("D4").get());
  s->SetPropertyByName("badge", TOCLString::Create("B7").get());
  auto vm = Compile(Prop(Var("Self", patient), "title", String()));
  const std::int32_t operand = FindMemberAs<IRTTIProperty>(patient, "title")->GetIndex();
  auto answer = [&](TOCLTuple* t) { return TextOf(util::Query<IOCLAny>(t->GetPropertyValue(operand)).get()); };
  ASSERT_EQ(answer(p.get()), "Dr");
  ASSERT_NE(answer(s.get()), "D4");  // Staff's slot 1 is not what it has at that place

  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(TextOf(vm->Run(p.get(), nullptr).get()), answer(p.get()));
    EXPECT_EQ(TextOf(vm->Run(s.get(), nullptr).get()), answer(s.get()));
  }
  addInFront(patient, "alias", String());
  p->SetPropertyByName("alias", TOCLString::Create("Al").get());
  ASSERT_NE(answer(p.get()), "Dr");
  EXPECT_EQ(TextOf(vm->Run(p.get(), nullptr).get()), answer(p.get()));
}

TEST_F(MachineTest, UnknownBodyResultInSelectEndsTheRun) {
  auto vm = Compile(Iteration("select", Integers({1}), "i", Bool(rtti_unknown), SequenceOf(Integer())));
  EXPECT_EQ(MessageOf([&] { vm->Run(nullptr, nullptr); }), "unable to convert extended boolean \"unknown\" value");
}

// let x = 1 in Sequence{1, 2, 3}->collect(i | let y = i in y): y is recorded once per element
// under its block's scoped name; recording it again overwrites the value.
TEST_F(MachineTest, VariablesAndResultAreRecordedInTheResults) {
  IRTTIClass* integers = SequenceOf(Integer());
  auto body = Let({{"y", Integer(), I()}}, Var("y", Integer()));
  auto vm = Compile(Let({{"x", Integer(), Int(1)}}, Iteration("collect", Integers({1, 2, 3}), "i", body, integers)));
  auto results = NewResults();
  vm->Run(nullptr, results.get());
  EXPECT_EQ(TextOf(results->GetPropertyByName("x").get()), "1");
  EXPECT_EQ(TextOf(results->GetPropertyByName("$SCOPE1.y").get()), "3");
  EXPECT_EQ(ElementsOf(util::Query<IOCLAny>(results->GetPropertyByName("<Result>")).get()), "[1, 2, 3]");
  EXPECT_EQ(results->GetInstanceType()->GetMembers()->Count(), 3);
}

TEST_F(MachineTest, RunTimeErrorsOfInstructions) {
  struct Case {
    std::function<void(TGelloProgram&)> emit;
    const char* message;
  };
  std::vector<Case> cases = {
      {[](TGelloProgram& p) {
         p.Emit<T_NULL>();
         p.Emit<T_ICONST>(1);
         p.Emit<T_ADD_ELEMENT>();
       },
       "ADD_ELEMENT on a null collection"},
      {[](TGelloProgram& p) {
         p.Emit<T_ICONST>(1);
         p.Emit<T_ICONST>(2);
         p.Emit<T_ADD_ELEMENT>();
       },
       "ADD_ELEMENT on TOCLInteger as IOCLInteger, which is no collection"},
      {[](TGelloProgram& p) {
         p.Emit<T_NULL>();
         p.Emit<T_ICONST>(1);
         p.Emit<T_PROPERTY_SET>(0);
       },
       "PROPERTY_SET 0 on a null instance"},
  };
  for (const Case& c : cases) {
    TGelloProgram program;
    program.Emit<T_ENTER>(1);
    c.emit(program);
    program.Emit<T_EXIT>(1);
    auto vm = Loaded(std::move(program));
    EXPECT_EQ(MessageOf([&] { vm->Run(nullptr, nullptr); }), c.message);
  }
}

// A frame that drops fewer entries than were pushed for it leaves the stack unbalanced.
TEST_F(MachineTest, RunAssertsTheStackIsBalanced) {
  TGelloProgram program;
  program.Emit<T_ENTER>(1);
  program.Emit<T_NULL>();
  program.Emit<T_EXIT>(0);
  auto vm = Loaded(std::move(program));
  EXPECT_THAT(MessageOf([&] { vm->Run(nullptr, nullptr); }), StartsWith("after execute sp=0 "));
}

// An error reports the line of the instruction that raised it, wherever the machine was: in the
// main body, in an iteration body (the machine re-entered per element), in a called method's body
// (the call is on line 5), or in the iteration instruction itself once its body has returned.
TEST_F(MachineTest, RunTimeErrorTellsTheLineOfTheFailingInstruction) {
  auto divideByZeroOnLine3 = [&](Ref<IRTTIValue> n) { return AtLine(Op(n, "div", Int(0), Integer()), 3); };
  auto half = Method("half", {{"n", Integer()}}, Integer());
  half->SetBody(divideByZeroOnLine3(Var("n", Integer())).get());
  IRTTIClass* integers = SequenceOf(Integer());
  struct Case {
    const char* label;
    Ref<IRTTIValue> program;
    const char* message;
  };
  std::vector<Case> cases = {
      {"main body", Let({{"x", Integer(), AtLine(Int(7), 1)}}, divideByZeroOnLine3(Var("x", Integer()))),
       "Division by zero"},
      {"iteration body", AtLine(Iteration("collect", Integers({1, 2}), "i", divideByZeroOnLine3(I()), integers), 1),
       "Division by zero"},
      {"method body", AtLine(Call(nullptr, "half", {Int(4)}, Integer(), half.get()), 5), "Division by zero"},
      {"select", AtLine(Iteration("select", Integers({1}), "i", AtLine(Bool(rtti_unknown), 4), integers), 3),
       "unable to convert extended boolean \"unknown\" value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto vm = Compile(c.program);
    EXPECT_EQ(MessageOf([&] { vm->Run(nullptr, nullptr); }), c.message);
    EXPECT_EQ(vm->FailureLine(), 3);
  }
}

}  // namespace
}  // namespace gello::test
