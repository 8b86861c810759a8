// CodeGeneratorTest: the code emitted for hand-built value trees, instruction by instruction, the
// source line of each, the operands taken from the class registry, the text forms and the
// translation errors.
#include "VMTestSupport.h"

#include <gmock/gmock.h>

namespace gello::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

class CodeGeneratorTest : public VMTest {};

TEST_F(CodeGeneratorTest, EmptyLetBlockIsAFrameAnsweringNull) {
  TGelloProgram program = Translate(Let({}, nullptr));
  // Even an empty block gets a frame: ENTER 1 with no variables, NULL as the block's value, and a
  // LEAVE that drops that one entry.
  EXPECT_THAT(Listing(program), ElementsAre("ENTER 1", "NULL", "LEAVE"));
  const T_EXIT* exit = InstructionAs<T_EXIT>(program, 2);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->DropCount(), 1);
}

// The numbering goes on across the translations of one generator, and so across the compiles of
// one machine, which keeps its generator.
TEST_F(CodeGeneratorTest, FirstLetBlockRecordsPlainNamesLaterBlocksScopedNames) {
  TCodeGenerator generator;
  // The first block a generator translates records its variable as plain x; every later block,
  // even an identical one, gets a $SCOPE-numbered name.
  EXPECT_THAT(Listing(Translate(generator, Let({{"x", Integer(), Int(1)}}, Var("x", Integer())))),
              ElementsAre("ENTER 2", "ICONST 1", "LOCALVAR x", "STL 1", "LDL 1", "LEAVE"));
  EXPECT_THAT(Listing(Translate(generator, Let({{"x", Integer(), Int(1)}}, Var("x", Integer())))),
              ElementsAre("ENTER 2", "ICONST 1", "LOCALVAR $SCOPE1.x", "STL 1", "LDL 1", "LEAVE"));

  auto vm = TGelloVM::Create();
  CompileInto(*vm, Let({{"x", Integer(), Int(1)}}, Var("x", Integer())));
  CompileInto(*vm, Let({{"x", Integer(), Int(1)}}, Var("x", Integer())));
  EXPECT_EQ(vm->ListingLine(2), "2: LOCALVAR $SCOPE1.x");
}

// if true then (let a = 1, b = 2 in b) else (let c = 3 in c): the blocks share slot 1 and the
// frame is as large as the larger block needs.
TEST_F(CodeGeneratorTest, SiblingBlocksShareSlotsAroundTheBranches) {
  TGelloProgram program =
      Translate(If(Bool(rtti_true), Let({{"a", Integer(), Int(1)}, {"b", Integer(), Int(2)}}, Var("b", Integer())),
                   Let({{"c", Integer(), Int(3)}}, Var("c", Integer()))));
  // BRFL 11 15 sends a false condition to the else block at 11 and records 15, the LEAVE, as the
  // end; BRUN 15 takes the then block past the else. Variables a and c both use slot 1, so ENTER 3
  // covers the two slots of the larger block plus one.
  EXPECT_THAT(Listing(program), ElementsAreArray({"ENTER 3", "BCONST true", "BRFL 11 15",                      // 0-2
                                              "ICONST 1", "LOCALVAR a", "STL 1", "ICONST 2", "LOCALVAR b",  // 3-7
                                              "STL 2", "LDL 2", "BRUN 15",                                  // 8-10
                                              "ICONST 3", "LOCALVAR $SCOPE1.c", "STL 1", "LDL 1",           // 11-14
                                              "LEAVE"}));
  // The condition is true, so the run answers b, which is 2.
  EXPECT_EQ(TextOf(Loaded(std::move(program))->Run(nullptr, nullptr).get()), "2");
}

// f(a, b) = a + b; main: f(1, 2) + f(3, 4). Both calls precede f's translation and are patched.
TEST_F(CodeGeneratorTest, CallsOfAMethodNotYetTranslatedArePatchedToItsEntry) {
  auto f = Method("f", {{"a", Integer()}, {"b", Integer()}}, Integer());
  f->SetBody(Op(Var("a", Integer()), "+", Var("b", Integer()), Integer()).get());
  TGelloProgram program = Translate(Op(Call(nullptr, "f", {Int(1), Int(2)}, Integer(), f.get()), "+",
                                       Call(nullptr, "f", {Int(3), Int(4)}, Integer(), f.get()), Integer()));

  // Both CALL operands are 11, the ENTER of f, filled in once f was translated after main. Each
  // call pushes LDL -2 before its arguments, and inside f the two parameters load as LDL -3 and
  // LDL -2, so the last one is nearest.
  EXPECT_THAT(Listing(program), ElementsAreArray({"ENTER 1", "LDL -2", "ICONST 1", "ICONST 2", "CALL 11",     // 0-4
                                              "LDL -2", "ICONST 3", "ICONST 4", "CALL 11",                 // 5-8
                                              "NATIVE_METHOD 53 1", "LEAVE",                               // 9-10
                                              "ENTER 1", "LDL -3", "LDL -2", "NATIVE_METHOD 53 1", "LEAVE"}));  // f
  const T_EXIT* exit = InstructionAs<T_EXIT>(program, 15);
  ASSERT_NE(exit, nullptr);
  // f's exit drops three entries; the two calls give 3 and 7, and their sum is the 10 below.
  EXPECT_EQ(exit->DropCount(), 3);
  EXPECT_EQ(TextOf(Loaded(std::move(program))->Run(nullptr, nullptr).get()), "10");
}

// A method that calls a second one: the second joins the pending methods and follows the first.
TEST_F(CodeGeneratorTest, MethodsFirstCalledInABodyAreTranslatedInTheSameLoop) {
  auto inner = Method("inner", {}, Integer());
  inner->SetBody(Int(7).get());
  auto outer = Method("outer", {{"n", Integer()}}, Integer());
  outer->SetBody(Call(nullptr, "inner", {}, Integer(), inner.get()).get());
  TGelloProgram program = Translate(Call(nullptr, "outer", {Int(1)}, Integer(), outer.get()));
  // outer is placed at 5 and inner at 9, each appended after the code already emitted, in the
  // order of their first call. outer never reads n, so only inner's 7 comes back.
  EXPECT_THAT(Listing(program), ElementsAreArray({"ENTER 1", "LDL -2", "ICONST 1", "CALL 5", "LEAVE",  // main
                                              "ENTER 1", "LDL -3", "CALL 9", "LEAVE",               // outer
                                              "ENTER 1", "ICONST 7", "LEAVE"}));                    // inner
  EXPECT_EQ(TextOf(Loaded(std::move(program))->Run(nullptr, nullptr).get()), "7");
}

// let i = 10, s = Sequence{1, 2, 3}->select(i | i > 1) in i: the body is jumped over, and the
// last i names the let variable again once the select is done.
TEST_F(CodeGeneratorTest, SelectBodyIsInlineAndItsIteratorGoesOutOfSight) {
  auto target = Integers({1, 2, 3});
  IRTTIClass* integers = target->GetValueType().get();
  auto select = Iteration("select", target, "i", Op(Var("i", Integer()), ">", Int(1), Boolean()), integers);
  // i takes slot 1 and s takes slot 2, so the iterator gets slot 3 and the frame is ENTER 4.
  TGelloProgram program = Translate(Let({{"i", Integer(), Int(10)}, {"s", integers, select}}, Var("i", Integer())));
  // BRUN 16 jumps over the inline body (12 to 15, ending in RETURN 0) to SELECT 12, which names
  // that body's start. The final LDL 1 loads the let's i, not the iterator in slot 3.
  EXPECT_THAT(Listing(program),
              ElementsAreArray({"ENTER 4", "ICONST 10", "LOCALVAR i", "STL 1",                               // 0-3
                                "CONSTRUCTOR Sequence(Integer) TOCLSequence", "ICONST 1", "ADD_ELEMENT",        // 4-6
                                "ICONST 2", "ADD_ELEMENT", "ICONST 3", "ADD_ELEMENT",                         // 7-10
                                "BRUN 16", "LDL 3", "ICONST 1", "NATIVE_METHOD 40 1", "RETURN 0", "SELECT 12",  // 11-16
                                "LOCALVAR s", "STL 2", "LDL 1", "LEAVE"}));
  const T_SELECT* op = InstructionAs<T_SELECT>(program, 16);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->IteratorSlot(), 3);
  // Elements are cast to the integer interface for the body, while select's result is built as a
  // TOCLCollection.
  EXPECT_EQ(op->ElementInterfaceID(), IOCLInteger::IID);
  EXPECT_EQ(op->ResultType(), integers);
  EXPECT_STREQ(op->ResultClass().name, "TOCLCollection");
}

TEST_F(CodeGeneratorTest, EachCollectionOperationHasItsInstruction) {
  IRTTIClass* integers = SequenceOf(Integer());
  Part accumulator{"acc", Integer(), Int(0)};
  struct Case {
    const char* name;
    TOpcode opcode;
  };
  // Every operator maps to its own opcode. The iteration instruction sits just before the final
  // LEAVE, and with no let around it the iterator takes slot 1.
  for (const Case& c : {Case{"select", TOpcode::T_SELECT}, Case{"reject", TOpcode::T_REJECT},
                        Case{"exists", TOpcode::T_EXISTS}, Case{"forAll", TOpcode::T_FORALL},
                        Case{"collect", TOpcode::T_COLLECT}, Case{"iterate", TOpcode::T_ITERATE},
                        Case{"any", TOpcode::T_ANY}, Case{"one", TOpcode::T_ONE},
                        Case{"isUnique", TOpcode::T_ISUNIQUE}, Case{"sortedBy", TOpcode::T_SORTEDBY},
                        Case{"collectNested", TOpcode::T_COLLECTNESTED}, Case{"closure", TOpcode::T_CLOSURE}}) {
    SCOPED_TRACE(c.name);
    bool iterate = c.opcode == TOpcode::T_ITERATE;
    TGelloProgram program =
        Translate(Iteration(c.name, Integers({}), "i", Var("i", Integer()), integers, iterate ? &accumulator : nullptr));
    const auto* op = InstructionAs<TIterationInstruction>(program, program.Count() - 2);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->Opcode(), c.opcode);
    EXPECT_EQ(op->IteratorSlot(), 1);
    // The body reads the iterator and ends with RETURN 0, like the inline body of the select
    // above.
    EXPECT_EQ(program.Instruction(op->BodyStart()).ListingText(), "LDL 1");
    EXPECT_EQ(program.Instruction(op->BodyStart() + 1).ListingText(), "RETURN 0");
    if (iterate) {
      // the accumulator's initial value is stored before the jump over the body
      EXPECT_EQ(program.Instruction(op->BodyStart() - 2).ListingText(), "STL 2");
      // Only iterate carries an accumulator, placed in the next free slot, 2.
      EXPECT_EQ(static_cast<const T_ITERATE*>(op)->AccumulatorSlot(), 2);
    }
  }
}

TEST_F(CodeGeneratorTest, CollectResultIsMadeOfTheNodesCollectionKind) {
  IRTTIClass* strings = SetOf(String());
  // The result class follows the node's collection kind, a set here, not the kind of the source
  // sequence.
  TGelloProgram program = Translate(Iteration("collect", Integers({1}), "i", Str("x"), strings));
  const T_COLLECT* op = InstructionAs<T_COLLECT>(program, program.Count() - 2);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->ResultType(), strings);
  EXPECT_STREQ(op->ResultClass().name, "TOCLSet");
  EXPECT_TRUE(op->ElementInterfaceID().IsNull());  // collect hands the elements over uncast
}

TEST_F(CodeGeneratorTest, LiteralsByKind) {
  auto red = TRTTIEnumLiteral::Create("red", 0, nullptr);
  struct Case {
    Ref<IRTTIValue> literal;
    const char* text;
  };
  // A class literal compiles to NULL, and an enumeration literal compiles to its name as a string
  // constant; unknown is a third boolean value with its own text.
  std::vector<Case> cases = {
      {Int(-5), "ICONST -5"},
      {Ref<IRTTIValue>(TRTTIRealLiteral::Create(Real(), 2.5)), "RCONST 2.5"},
      {Bool(rtti_unknown), "BCONST unknown"},
      {Bool(rtti_false), "BCONST false"},
      {Str("it's a text"), "SCONST it's a text"},
      {Null(), "NULL"},
      {Ref<IRTTIValue>(TRTTIClassLiteral::Create(String(), "String")), "NULL"},
      {Ref<IRTTIValue>(red), "SCONST red"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_THAT(Listing(Translate(c.literal)), ElementsAre("ENTER 1", c.text, "LEAVE"));
  }
}

TEST_F(CodeGeneratorTest, TupleLiteralSetsTheConstructedClassesProperties) {
  IRTTIClass* pair = TupleType({{"a", Integer()}, {"b", String()}});
  TGelloProgram program =
      Translate(Prop(TupleLiteral(pair, {{"a", Integer(), Int(1)}, {"b", String(), Str("x")}}), "b", String()));
  // The constructor makes the tuple, and each PROPERTY_SET stores the value just pushed under the
  // property's index in declaration order. Reading b uses index 1 with the string interface's
  // identity, printed with its name.
  EXPECT_THAT(Listing(program), ElementsAreArray({"ENTER 1", "CONSTRUCTOR Tuple(a,b,) TOCLTuple", "ICONST 1",
                                              "PROPERTY_SET 0", "SCONST x", "PROPERTY_SET 1",
                                              "PROPERTY_GET 1 {A668974E-1CF9-4049-B99A-F0D64C532425} IOCLString",
                                              "LEAVE"}));
  EXPECT_EQ(TextOf(Loaded(std::move(program))->Run(nullptr, nullptr).get()), "x");
}

TEST_F(CodeGeneratorTest, ConstructorFindsTheImplementingClassAndInterface) {
  // A model class made without an ancestor argument.
  IRTTIClass* plain = ModelClass("Plain", {});
  struct Case {
    IRTTIClass* type;
    const char* implementation;
    util::Guid iid;
  };
  // Sets get TOCLSet and tuples get TOCLTuple. A model class with Any as ancestor is built as a
  // tuple, while Any itself and the class without an ancestor fall back to TOCLAny.
  for (const Case& c : {Case{SetOf(Integer()), "TOCLSet", IOCLSet::IID},
                        Case{TupleType({{"a", Integer()}}), "TOCLTuple", IOCLTuple::IID},
                        Case{ModelClass("Patient", {}, g->GetAny().get()), "TOCLTuple", IOCLTuple::IID},
                        Case{g->GetAny().get(), "TOCLAny", IOCLAny::IID},
                        Case{plain, "TOCLAny", IOCLAny::IID}}) {
    SCOPED_TRACE(c.type->GetName());
    T_CONSTRUCTOR constructor(c.type);
    EXPECT_STREQ(constructor.ImplementingClass().name, c.implementation);
    EXPECT_EQ(constructor.InterfaceID(), c.iid);
  }
}

TEST_F(CodeGeneratorTest, ElementInterfaceIdentityOfCollectionTypes) {
  struct Case {
    IRTTIClass* collection;
    util::Guid iid;
  };
  // The identity is that of the element type's interface. The generic Sequence, and a type that is
  // not a collection, give the null identity, meaning no cast.
  for (const Case& c : {Case{SequenceOf(Integer()), IOCLInteger::IID}, Case{SequenceOf(Real()), IOCLReal::IID},
                        Case{SequenceOf(ModelClass("Patient", {})), IOCLTuple::IID},
                        Case{SequenceOf(SetOf(String())), IOCLSet::IID},
                        Case{g->GetSequence().get(), util::Guid{}},  // Sequence(T): no cast
                        Case{Integer(), util::Guid{}}}) {
    SCOPED_TRACE(c.collection->GetName());
    EXPECT_EQ(ElementInterfaceIdentityFor(c.collection), c.iid);
  }
}

TEST_F(CodeGeneratorTest, TextForms) {
  T_BRFL branch;
  branch.SetFalseTarget(4);
  branch.SetEndTarget(9);
  // An identity that no interface is registered under, to show the listing's fallback name.
  util::Guid unregistered = util::MakeGuid("{12345678-0000-0000-0000-000000000000}");
  struct Case {
    std::unique_ptr<TGelloInstruction> instruction;
    const char* text;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<T_RCONST>(0.1L), "RCONST 0.1"});
  cases.push_back({std::make_unique<T_BCONST>(rtti_true), "BCONST true"});
  cases.push_back({std::make_unique<T_NATIVE_METHOD>(53, 1), "NATIVE_METHOD 53 1"});
  // An unregistered identity prints as <unknown> after the identity itself.
  cases.push_back({std::make_unique<T_PROPERTY_GET>(2, unregistered),
                   "PROPERTY_GET 2 {12345678-0000-0000-0000-000000000000} <unknown>"});
  // T_EXIT prints LEAVE whatever its drop count.
  cases.push_back({std::make_unique<T_EXIT>(3), "LEAVE"});
  cases.push_back({std::make_unique<T_RETURN>(0), "RETURN 0"});
  cases.push_back({std::make_unique<T_CALL>(-1), "CALL -1"});
  // Iteration instructions print only their body start, here 7, not their slots or identity.
  cases.push_back({std::make_unique<T_ITERATE>(7, 1, 2, IOCLInteger::IID), "ITERATE 7"});
  cases.push_back({std::make_unique<T_FORALL>(7, 1, nullptr), "FORALL 7"});
  for (const Case& c : cases) EXPECT_EQ(c.instruction->ListingText(), c.text);
  // BRFL prints the false target, then the end target.
  EXPECT_EQ(branch.ListingText(), "BRFL 4 9");
}

TEST_F(CodeGeneratorTest, MethodWithoutImplementationYieldsNullAndAWarning) {
  auto stub = Method("stub", {{"n", Integer()}}, Integer());
  auto call = Call(Int(1), "stub", {Int(2)}, Integer(), stub.get());
  call->SetLineInfo(TRTTILineInfo::Create(7).get());
  TGelloProgram program = Translate(call);
  EXPECT_THAT(Listing(program), ElementsAre("ENTER 1", "ICONST 1", "ICONST 2", "NATIVE_METHOD 0 1", "LEAVE"));
  ASSERT_EQ(program.Warnings().size(), 1u);
  EXPECT_EQ(program.Warnings()[0].line, 7);
  EXPECT_THAT(program.Warnings()[0].message, HasSubstr("method stub has neither a body nor a native operation"));
  EXPECT_EQ(Loaded(std::move(program))->Run(nullptr, nullptr), nullptr);
}

TEST_F(CodeGeneratorTest, TranslationErrors) {
  struct Case {
    Ref<IRTTIValue> main;
    const char* message;
  };
  // A bare TRTTIValue is not a translatable kind and is named by its class; a part with no value
  // is named <nil>; average is not a collection operator the generator knows.
  std::vector<Case> cases = {
      {Ref<IRTTIValue>(TRTTIValue::Create("", Integer())), "undefined value TRTTIValue"},
      {Let({{"x", Integer(), nullptr}}, nullptr), "undefined value <nil>"},
      {Iteration("average", Integers({}), "i", Var("i", Integer()), Integer()), "undefined collection operator average"},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageOf([&] { Translate(c.main); }), c.message);
}

TEST_F(CodeGeneratorTest, LineRecordsAndTheTraceListing) {
  auto x = Int(1);
  x->SetLineInfo(TRTTILineInfo::Create(3).get());
  auto main = Let({{"x", Integer(), x}}, Var("x", Integer()));
  main->SetLineInfo(TRTTILineInfo::Create(2).get());
  TLineRecords lines;
  TraceCapture trace;
  auto vm = Compile(main, &lines);
  std::vector<std::int32_t> numbers;
  for (auto& line : lines) numbers.push_back(line->GetLine());
  EXPECT_THAT(numbers, ElementsAre(2, 3));
  // The trace holds a VM.CODE heading followed by one numbered listing line per instruction.
  const auto& traced = trace.Lines();
  auto heading = std::find(traced.begin(), traced.end(), "VM.CODE");
  ASSERT_NE(heading, traced.end());
  EXPECT_EQ(std::vector<std::string>(heading + 1, heading + 1 + vm->CodeCount()),
            std::vector<std::string>({"0: ENTER 2", "1: ICONST 1", "2: LOCALVAR x", "3: STL 1", "4: LDL 1", "5: LEAVE"}));
}

// let x = 1 in f(x) + 5, with f(n) = n * 2: an instruction carries the line of its node, else that
// of the nearest enclosing node with one (the enclosing line is back once a child is done); frame
// entry and exit carry none, and a method body carries its own lines, not those of its call.
TEST_F(CodeGeneratorTest, EachInstructionCarriesTheLineOfItsNode) {
  auto f = Method("f", {{"n", Integer()}}, Integer());
  f->SetBody(AtLine(Op(Var("n", Integer()), "*", Int(2), Integer()), 9).get());
  auto call = AtLine(Call(nullptr, "f", {Var("x", Integer())}, Integer(), f.get()), 4);
  TGelloProgram program = Translate(AtLine(Let({{"x", Integer(), AtLine(Int(1), 3)}}, Op(call, "+", Int(5), Integer())), 2));
  std::vector<std::string> lines;
  for (std::int32_t i = 0; i < program.Count(); ++i)
    lines.push_back(program.Instruction(i).ListingText() + " @" + std::to_string(program.SourceLineAt(i)));
  EXPECT_THAT(lines, ElementsAreArray({"ENTER 2 @0", "ICONST 1 @3", "LOCALVAR x @2", "STL 1 @2",         // 0-3
                                       "LDL -2 @4", "LDL 1 @4", "CALL 10 @4",                          // 4-6
                                       "ICONST 5 @2", "NATIVE_METHOD 53 1 @2", "LEAVE @0",             // 7-9
                                       "ENTER 1 @0", "LDL -2 @9", "ICONST 2 @9", "NATIVE_METHOD 56 1 @9",  // f
                                       "LEAVE @0"}));
  // Indices outside the program answer 0, the same value as an instruction with no line.
  EXPECT_EQ(program.SourceLineAt(-1), 0);
  EXPECT_EQ(program.SourceLineAt(program.Count()), 0);
}

}  // namespace
}  // namespace gello::test
