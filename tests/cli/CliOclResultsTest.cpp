// `gello run` on OCL expressions with their OCL results, and models whose operation bodies hold let
// blocks, tuple and collection literals and iterate accumulators, compiled, saved, loaded and run.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using gello::test::GelloToolTest;
using gello::test::ToolRun;

// The JSON the run printed for `name`, without the line breaks and indentation of the printer.
std::string CompactMember(const std::string& out, const std::string& name) {
  std::size_t at = out.find("\"" + name + "\": ");
  if (at == std::string::npos) return "<missing>";
  std::string compact;
  int depth = 0;
  bool inString = false;
  for (std::size_t i = at + name.size() + 4; i < out.size(); ++i) {
    char c = out[i];
    if (!inString && (c == '\r' || c == '\n')) {
      while (i + 1 < out.size() && (out[i + 1] == ' ' || out[i + 1] == '\n')) ++i;
      continue;
    }
    if (c == '"' && (i == 0 || out[i - 1] != '\\')) inString = !inString;
    if (!inString && (c == '[' || c == '{')) ++depth;
    if (!inString && (c == ']' || c == '}')) --depth;
    if (!inString && depth < 0) break;
    if (!inString && depth == 0 && c == ',') break;
    compact += c;
  }
  return compact;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class OclResults : public GelloToolTest {
protected:
  // Runs each expression as a script of its own and compares the compact JSON of its result.
  template <std::size_t N>
  void ExpectResults(const std::pair<const char*, const char*> (&cases)[N]) {
    for (const auto& [expression, expected] : cases) {
      ToolRun run = Gello("run " + File("e.gello", std::string(expression) + "\n") + " --no-output");
      ASSERT_EQ(run.status, 0) << expression << "\n" << run.err;
      EXPECT_EQ(CompactMember(run.out, "<Result>"), expected) << expression << "\n" << run.out;
    }
  }
};

// Expressions the compiler compiles today, whose answers come from the run-time values.
TEST_F(OclResults, ExpressionsGiveTheirOCLResults) {
  const std::pair<const char*, const char*> cases[] = {
      {"Set{1, 1, 2}", "[1,2]"},
      {"Set{1, 1.0}->size()", "1"},
      {"Set{'a', 'b', 'a'}", "[\"a\",\"b\"]"},
      {"Set{1, 2}->including(2.0)->size()", "2"},
      {"Set{Set{1, 2}, Set{2, 1}}->size()", "1"},
      {"Set{1, 2, 3} - Set{2}", "[1,3]"},
      {"Set{1, 2}->symmetricDifference(Set{2, 3})", "[1,3]"},
      {"Sequence{1, 2} = Sequence{1, 2}", "true"},
      {"Sequence{1, 2} = Sequence{2, 1}", "false"},
      {"Sequence{1, 2} <> Sequence{1, 2}", "false"},
      {"Bag{1, 1, 2} = Bag{1, 2, 1}", "true"},
      {"Bag{1, 1, 2} = Bag{1, 2, 2}", "false"},
      {"Set{1, 2} = Set{2, 1}", "true"},
      {"Sequence{'a', 'b'}->at(1) = 'a'", "true"},
      {"Sequence{Sequence{1, 2}, Sequence{3}}->flatten()", "[1,2,3]"},
      // tuples are single values: flatten leaves them whole
      {"Sequence{Tuple{a : Integer = 1, b : Integer = 2}, "
       "Tuple{a : Integer = 3, b : Integer = 4}}->flatten()->size()",
       "2"},
      {"Sequence{1, 2, 1}->excluding(1)", "[2]"},
  };
  ExpectResults(cases);
}

// Ranges, collect, the overloads and result types of collection operations, no value and the
// three-valued quantifiers: each expression with its OCL result. A `let` of a declared type checks
// the static type of its value (an expression of another type does not compile).
TEST_F(OclResults, CompiledOperationsGiveTheirOCLResults) {
  ExpectResults({
      // range items
      {"Sequence{1 .. 4}", "[1,2,3,4]"},
      {"Sequence{1 .. 3, 6 .. 9}->size()", "7"},
      {"Sequence{0, 2 .. 3, 9}", "[0,2,3,9]"},
      {"Sequence{3 .. 1}", "[]"},
      {"Set{1 .. 3, 2 .. 4}", "[1,2,3,4]"},
      {"let n : Integer = 2 in Bag{n .. n + 1}->size()", "2"},
      // collect flattens one level, explicitly and as navigation over a collection
      {"Sequence{Sequence{1, 2}, Sequence{3}}->collect(s | s)", "[1,2,3]"},
      {"let s : Sequence(Integer) = Sequence{Sequence{1, 2}, Sequence{3}}->collect(s | s) in s->size()", "3"},
      {"Sequence{Sequence{Sequence{1}}}->collect(s | s)->size()", "1"},
      {"let b : Bag(Integer) = Set{1, 2}->collect(i | Sequence{i, i}) in b->size()", "4"},
      // overloads by both operands' kinds, literal operands and operands held in lets
      {"Set{'a', 'b'}->union(Set{'b', 'c'})", "[\"a\",\"b\",\"c\"]"},
      {"let a : Set(String) = Set{'a', 'b'} let b : Set(String) = Set{'b', 'c'} in a->union(b)",
       "[\"a\",\"b\",\"c\"]"},
      {"let a : Set(String) = Set{'a', 'b'} let b : Set(String) = Set{'b', 'c'} in a->intersection(b)", "[\"b\"]"},
      {"let u : Set(Integer) = Set{1, 2}->union(Set{2}) in u->including(1)->size()", "2"},
      {"let u : Bag(Integer) = Set{1, 2}->union(Bag{2}) in u->size()", "3"},
      {"let u : Bag(Integer) = Bag{1, 1}->union(Set{1}) in u->size()", "3"},
      {"let i : Bag(Integer) = Bag{1, 1, 2}->intersection(Bag{1, 1, 1}) in i", "[1,1]"},
      {"let i : Bag(Integer) = Bag{1, 1, 2}->intersection(Set{1}) in i", "[1]"},
      {"let i : Set(Integer) = Set{1, 2}->intersection(Bag{1, 1}) in i", "[1]"},
      {"let d : Set(Integer) = Set{1, 2, 3} - Set{2} in d", "[1,3]"},
      {"let s : Sequence(Integer) = Sequence{1, 2}->union(Sequence{2}) in s", "[1,2,2]"},
      // a Set literal argument stays a Set where the parameter is a Bag
      {"Bag{1}->union(Set{2, 2})->size()", "2"},
      {"Sequence{1, 2}->includesAll(Set{1, 1})", "true"},
      // first, last, at and the index are typed with the element type
      {"let x : Integer = Sequence{1, 2}->first() in x + 1", "2"},
      {"let x : Integer = Sequence{1, 2}->last() in x", "2"},
      {"let x : Integer = Sequence{5, 6}->at(2) in x", "6"},
      {"Sequence{'a', 'b'}->first().size()", "1"},
      // no value
      {"let x : Integer = 3 in x = null", "false"},
      {"let x : Integer = null in x = null", "true"},
      {"let s : String = 'a' in s <> null", "true"},
      {"let c : Set(Integer) = null in c <> null", "false"},
      {"null = null", "true"},
      {"null.oclIsDefined()", "false"},
      {"null.oclIsUndefined()", "true"},
      {"let x : Integer = null in x.oclIsDefined()", "false"},
      {"let x : Integer = null in x.oclIsUndefined()", "true"},
      {"let x : Integer = 4 in x.oclIsUndefined()", "false"},
      {"Sequence{1, null}->includes(null)", "true"},
      {"Sequence{1, 2}->excludes(null)", "true"},
      {"Sequence{1, 2}->including(null)->size()", "3"},
      {"Set{1, null}->excluding(null)", "[1]"},
      {"Sequence{1, null}->indexOf(null)", "2"},
      // three-valued exists and forAll (JSON writes unknown as null)
      {"Sequence{1, 2}->exists(i | if i = 1 then unknown else false endif)", "null"},
      {"Sequence{1, 2}->exists(i | if i = 1 then unknown else true endif)", "true"},
      {"Sequence{1, 2}->forAll(i | if i = 1 then unknown else true endif)", "null"},
      {"Sequence{1, 2}->forAll(i | if i = 1 then unknown else false endif)", "false"},
      {"Sequence{1, 2}->exists(i | i > 5)", "false"},
      {"Sequence{1, 2}->forAll(i | i > 0)", "true"},
  });
}

// Kinds decide conformance as in OCL: a Bag or Sequence is no Set, and an operation the receiver's
// kind does not declare for the argument's kind is refused.
TEST_F(OclResults, CollectionKindsThatDoNotConformAreCompileErrors) {
  const std::pair<const char*, const char*> cases[] = {
      {"let x : Set(Integer) = Bag{1} in x", "incompatible types (Set(Integer) and Bag(Integer))"},
      {"let x : Sequence(Integer) = Set{1} in x", "incompatible types (Sequence(Integer) and Set(Integer))"},
      {"let x : Set(Integer) = Set{1}->union(Bag{1}) in x", "incompatible types (Set(Integer) and Bag(Integer))"},
      {"Set{1}->union(Sequence{1})", "collection operator does not match this parameter list - union"},
      {"Sequence{1 .. 'a'}", "the bounds of a range must be Integers"},
  };
  for (const auto& [expression, message] : cases) {
    ToolRun run = Gello("run " + File("e.gello", std::string(expression) + "\n") + " --no-output");
    EXPECT_EQ(run.status, 1) << expression << "\n" << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << expression << "\n" << run.err;
  }
}

// A def: attribute with an expression is that expression read on the object (a stored value of
// the same name is not read); the let variables of operations stay out of the results; an
// operation called on no value answers for it.
TEST_F(OclResults, DefinitionsAndOperationBodiesInARun) {
  File("Ward.gello_model", R"(package Ward
  class Bed extends Any
    n : Integer
    stored : Integer
    scaled() : Integer = if n > 0 then let k : Integer = 3 in n * k else 0 endif
endpackage
)");
  std::string script = File("use.gello", R"(imports Ward
context Bed
  def: doubled : Integer = n * 2
  def: stored2 : Integer = stored
let a : Integer = doubled
let b : Integer = scaled()
let c : Integer = stored2
let d : Boolean = stored.oclIsUndefined()
in a + b
)");
  ToolRun run = Gello("run " + script + " --no-output --data " + File("data.xml", "<n>4</n>"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(CompactMember(run.out, "a"), "8");
  EXPECT_EQ(CompactMember(run.out, "b"), "12");
  EXPECT_EQ(CompactMember(run.out, "c"), "<missing>");  // no stored value: null, not recorded
  EXPECT_EQ(CompactMember(run.out, "d"), "true");
  EXPECT_EQ(CompactMember(run.out, "<Result>"), "20");
  EXPECT_EQ(run.out.find("SCOPE"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\"k\""), std::string::npos) << run.out;
}

// The operations and iterators of the OCL library through the compiler and the machine, on their
// edge cases: empty collections, elements without a value, ties, cycles. A missing <Result> is no value.
TEST_F(OclResults, LibraryOperationsAndIterators) {
  const std::pair<const char*, const char*> cases[] = {
      // collections
      {"Sequence{1, 2, 2}->count(2)", "2"},
      {"Sequence{3, 1, 3}->asSet()", "[3,1]"},
      {"Set{2, 1}->asSequence()->including(2)", "[2,1,2]"},
      {"Sequence{1, 2}->asBag() = Bag{2, 1}", "true"},
      {"Sequence{3, 9, 4}->max() + 1", "10"},
      {"Bag{2.5, 1, 7}->min()", "1"},
      {"Sequence{'20240105', '20240201', '20231231'}->max()", "\"20240201\""},
      {"Sequence{}->max()", "<missing>"},
      {"Sequence{1, 2, 3}->reverse()", "[3,2,1]"},
      {"Sequence{1, 3}->insertAt(2, 2)", "[1,2,3]"},
      {"Sequence{1, 3}->insertAt(4, 2)", "<missing>"},
      {"Set{}->isEmpty() and Bag{1}->notEmpty() and Sequence{null}->notEmpty()", "true"},
      {"Sequence{1, 2, 3}->includesAll(Set{3, 1}) and Set{1}->excludesAll(Bag{2, 3})", "true"},
      // an empty literal fits a collection parameter of any element type
      {"Set{1, 2}->includesAll(Set{}) and Sequence{1}->excludesAll(Sequence{})", "true"},
      {"Sequence{1, 2}->product(Bag{})->size()", "0"},
      // product: every pair once, typed so that the parts can be named
      {"Sequence{1, 2}->product(Set{'a', 'b'})->collect(p | p.second)", "[\"a\",\"b\",\"a\",\"b\"]"},
      {"Sequence{1, 2}->product(Set{'a', 'b'})->collect(p | p.first * 10)", "[10,10,20,20]"},
      {"Bag{1, 1}->product(Sequence{2})->size()", "1"},
      {"let e : Sequence(String) = Sequence{} in Sequence{1}->product(e)->isEmpty() and e->product(Set{1})->isEmpty()",
       "true"},
      {"let s : Set(Tuple(first : Integer, second : String)) = Sequence{3}->product(Sequence{'x'}) in "
       "s->any(p | true).first + 1", "4"},
      // strings
      {"let d : String = '20240105' in d < '20240201' and d >= '20240105'", "true"},
      {"let s : String = 'warfarin' in s + ' 5 mg'", "\"warfarin 5 mg\""},
      {"let s : String = 'HbA1c' in Sequence{s.indexOf('A1'), s.indexOf('x')}", "[3,0]"},
      {"let s : String = 'HbA1c' in s.at(1) + s.at(9).concat('?')", "<missing>"},
      {"let s : String = 'ab' in s.characters()", "[\"a\",\"b\"]"},
      {"let s : String = ' INR ' in s.trim().startsWith('IN') and s.trim().endsWith('NR')", "true"},
      {"let s : String = 'mmol/L' in s.equalsIgnoreCase('MMOL/l') and not s.equalsIgnoreCase('mmol')", "true"},
      // OclAny
      {"let i : Integer = 1 in Sequence{i.oclIsTypeOf('Integer'), i.oclIsTypeOf('Real'), i.oclIsKindOf('Real')}",
       "[true,false,true]"},
      {"let i : Integer = 4 in i.oclAsType('Real')", "4"},
      // typed as the class named, so the result takes that class's operations
      {"let i : Integer = 4 in i.oclAsType('Real') + 0.5", "4.5"},
      {"let i : Integer = 4 let s : String = i.oclAsType('String') in s = null", "true"},
      {"let i : Integer = 4 in i.oclAsType('String')", "<missing>"},
      {"let i : Integer = 4 in i.oclIsInvalid()", "false"},
      // iterators
      {"Sequence{1, 2, 3, 4}->any(x | x > 2)", "3"},
      {"Sequence{1, 2}->any(x | x > 2)", "<missing>"},
      {"Sequence{}->any(x | true)", "<missing>"},
      {"Sequence{1, 2, 3}->any(x | x > 1) * 10", "20"},
      {"Sequence{1, 2, 3}->one(x | x > 2)", "true"},
      {"Sequence{1, 2, 3}->one(x | x > 1)", "false"},
      {"Set{}->one(x | true)", "false"},
      {"Sequence{1, 2, 1}->isUnique(x | x)", "false"},
      {"Sequence{1, 2, 3}->isUnique(x | x * 2)", "true"},
      {"let e : Bag(Integer) = Bag{} in e->isUnique(x | x)", "true"},
      {"Set{3, 1, 2}->sortedBy(x | 0 - x)", "[3,2,1]"},
      {"Sequence{'b', 'C', 'a'}->sortedBy(s | s)", "[\"C\",\"a\",\"b\"]"},
      // ties keep their order: a stable sort
      {"Sequence{Tuple{k : Integer = 2, n : String = 'a'}, Tuple{k : Integer = 1, n : String = 'b'}, "
       "Tuple{k : Integer = 2, n : String = 'c'}, Tuple{k : Integer = 1, n : String = 'd'}}"
       "->sortedBy(t | t.k)->collect(t | t.n)",
       "[\"b\",\"d\",\"a\",\"c\"]"},
      {"let e : Sequence(Integer) = Sequence{} in e->sortedBy(x | x)", "[]"},
      {"Sequence{1, 2}->collectNested(x | Sequence{x, x})", "[[1,1],[2,2]]"},
      {"Sequence{1, 2, 3}->collectNested(x | x * x)", "[1,4,9]"},
      {"Sequence{1}->closure(x | if x < 4 then x + 1 else x endif)", "[1,2,3,4]"},
      // a cycle: 1 -> 2, 4 -> 1, 2 ... each element once, depth first
      {"Sequence{1}->closure(x | Sequence{(x * 2) mod 7, (x * 3) mod 7})", "[1,2,4,5,3,6]"},
      {"let e : Set(Integer) = Set{} in e->closure(x | x + 1)", "[]"},
  };
  ExpectResults(cases);
}

// What cannot be ordered is refused with a message naming the values, never sorted somehow.
TEST_F(OclResults, OrderingRefusesValuesWithoutAnOrder) {
  const char* expressions[] = {"Sequence{1, 'a'}->max()", "Sequence{'b', 1}->sortedBy(x | x)"};
  for (const char* expression : expressions) {
    ToolRun run = Gello("run " + File("e.gello", std::string(expression) + "\n") + " --no-output");
    EXPECT_EQ(run.status, 4) << expression << "\n" << run.out;
    EXPECT_NE(run.err.find("cannot be ordered"), std::string::npos) << expression << "\n" << run.err;
  }
}

// The HL7 data type operations of the shipped model, written in GELLO there, against values
// computed by hand: leap days (1900 is no leap year, 2000 is), month ends, the turn of the year,
// timestamps known to the year or month only, the time of day.
constexpr const char* kStampsModel = R"(package Stamps
  imports HL7v3Rim
  class Sample extends Any
    t : Sequence(TS)
    span : IVL_TS
    code : CD
    pending : CD
    glucose : PQ
    sodium : PQ
    glucoseMass : PQ
  class Probe extends Any
    sample : Sample
endpackage
)";

constexpr const char* kStampsData = R"(<sample>
  <t value="19000228"/><t value="20000228"/><t value="20231231"/><t value="2024"/><t value="202402"/>
  <t value="20240131"/><t value="20240105235959"/><t value="20000229"/>
  <span><low value="20240101"/><high value="20240131235959"/></span>
  <code code="4548-4" codeSystem="2.16.840.1.113883.6.1"><translation code="A1C" codeSystem="local"/></code>
  <pending nullFlavor="UNK"/>
  <glucose value="5.5" unit="mmol/L"/><sodium value="140" unit="mmol/L"/>
  <glucoseMass value="99" unit="mg/dL"/>
</sample>
)";

TEST_F(OclResults, HL7DataTypeOperations) {
  File("Stamps.gello_model", kStampsModel);
  ASSERT_EQ(Gello("compile " + (dir_ / "Stamps.gello_model").string()).status, 0);
  std::string data = File("stamps.xml", kStampsData);
  const std::pair<const char*, const char*> cases[] = {
      {"sample.t->collect(s | s.date())",
       R"(["19000228","20000228","20231231","20240101","20240201","20240131","20240105","20000229"])"},
      {"sample.t->collect(s | s.plusDays(1))",
       R"(["19000301","20000229","20240101","20240102","20240202","20240201","20240106","20000301"])"},
      {"sample.t->collect(s | s.plusDays(-60))",
       R"(["18991230","19991230","20231101","20231102","20231203","20231202","20231106","19991231"])"},
      {"sample.t->collect(s | s.daysUntil('20240106'))", "[45237,8713,6,5,-26,-25,1,8712]"},
      {"sample.t->collect(s | s.plusMonths(1))",
       R"(["19000328","20000328","20240131","20240201","20240301","20240229","20240205","20000329"])"},
      {"sample.t->collect(s | s.plusYears(1))",
       R"(["19010228","20010228","20241231","20250101","20250201","20250131","20250105","20010228"])"},
      {"sample.t->collect(s | s.ageOn('20240229'))", "[124,24,0,0,0,0,0,24]"},
      {"sample.t->collect(s | s.ageOn('20010228'))", "[101,1,-23,-23,-23,-23,-23,0]"},
      {"sample.t->collect(s | s.before('20240105'))", "[true,true,true,true,false,false,false,true]"},
      {"sample.t->collect(s | s.after('20240105120000'))", "[false,false,false,false,true,true,true,false]"},
      {"sample.t->collect(s | s.sameDay('20240105000000'))", "[false,false,false,false,false,false,true,false]"},
      {"sample.t->collect(s | sample.span.contains(s))", "[false,false,false,true,false,true,true,false]"},
      {"sample.t->select(s | s.value = '20231231')->collect(s | s.daysUntil('20000229'))", "[-8706]"},
      {"Sequence{sample.code.hasCode('2.16.840.1.113883.6.1', '4548-4'), sample.code.hasCode('local', 'A1C'), "
       "sample.code.hasCode('local', '4548-4'), sample.pending.isCoded()}",
       "[true,true,false,false]"},
      {"Sequence{sample.glucose.lessThan(sample.sodium), sample.sodium.greaterThan(sample.glucose)}", "[true,true]"},
  };
  for (const auto& [expression, expected] : cases) {
    std::string script = File("s.gello", std::string("imports Stamps\ncontext Probe\nin ") + expression + "\n");
    ToolRun run = Gello("run " + script + " --no-output --data " + data);
    ASSERT_EQ(run.status, 0) << expression << "\n" << run.out << run.err;
    EXPECT_EQ(CompactMember(run.out, "<Result>"), expected) << expression << "\n" << run.out;
  }
  // quantities in different units are never compared: the run ends naming both units
  ToolRun mixed = Gello("run " + File("u.gello", "imports Stamps\ncontext Probe\nin sample.glucose.lessThan(sample.glucoseMass)\n") +
                        " --no-output --data " + data);
  EXPECT_EQ(mixed.status, 4) << mixed.out;
  EXPECT_NE(mixed.err.find("mmol/L and mg/dL"), std::string::npos) << mixed.err;
}

// today() answers the local date of the run, or the one fixed with --today, and the HL7 timestamp
// operations take it; a definition of the script's own named today comes first.
TEST_F(OclResults, TodayIsTheRunsDateOrTheFixedOne) {
  File("Stamps.gello_model", kStampsModel);
  ASSERT_EQ(Gello("compile " + (dir_ / "Stamps.gello_model").string()).status, 0);
  const std::string data = File("stamps.xml", kStampsData);
  const struct {
    const char* script;
    const char* options;
    const char* expected;
  } cases[] = {
      {"today()", "--today 20240229", R"("20240229")"},
      {"imports Stamps\ncontext Probe\nin sample.t->collect(s | s.ageOn(today()))", "--today 20240229",
       "[124,24,0,0,0,0,0,24]"},
      {"imports Stamps\ncontext Probe\nin sample.span.contains(today())", "--today 20240131", "true"},
      {"imports Stamps\ncontext Probe\n  def: today() : String = 'mine'\nin today()", "--today 20240131",
       R"("mine")"},
  };
  for (const auto& c : cases) {
    const bool hasContext = std::string(c.script).find("context") != std::string::npos;
    ToolRun run = Gello("run " + File("t.gello", std::string(c.script) + "\n") + " --no-output " +
                        (hasContext ? "--data " + data + " " : "") + c.options);
    ASSERT_EQ(run.status, 0) << c.script << "\n" << run.out << run.err;
    EXPECT_EQ(CompactMember(run.out, "<Result>"), c.expected) << c.script << "\n" << run.out;
  }

  auto localDate = [] {
    std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", std::localtime(&now));
    return "\"" + std::string(text) + "\"";
  };
  const std::string before = localDate();
  ToolRun local = Gello("run " + File("l.gello", "today()\n") + " --no-output");
  const std::string answer = CompactMember(local.out, "<Result>");
  EXPECT_TRUE(answer == before || answer == localDate()) << local.out;

  ToolRun leapless = Gello("run " + File("l.gello", "today()\n") + " --today 20230229");
  EXPECT_EQ(leapless.status, 3);  // a usage error
  EXPECT_NE(leapless.err.find("--today: \"20230229\" is not a date YYYYMMDD"), std::string::npos) << leapless.err;
  ToolRun argument = Gello("run " + File("a.gello", "today(1)\n") + " --no-output");
  EXPECT_EQ(argument.status, 1);
  EXPECT_NE(argument.err.find("no matching method for this parameter list."), std::string::npos) << argument.err;
}

// Operation bodies with a let block (inside a conditional and as a whole body), a tuple literal
// typed by a let variable, a collection literal, a Set literal and an iterate accumulator.
constexpr const char* kKindsModel = R"(package Kinds
  class Calc extends Any
    n : Integer
    withLet() : Integer = if n > 0 then let a : Integer = n + 1 in a * 2 else 0 endif
    pair() : Integer =
      if n > 0 then let t : Tuple(count : Integer, label : String) = Tuple{count : Integer = n, label : String = 'x'}
      in t.count else 0 endif
    asSeq() : Sequence(Integer) = Sequence{n, 2, 3}
    codes() : Integer = Set{n, 4, 4.0}->size()
    total() : Integer = Sequence{1, 2, 3}->iterate(k; acc : Integer = 10 | acc + k)
  context Calc
    def: doubled() : Integer = let b : Integer = n * 2 in b + 1
endpackage
)";

constexpr const char* kUseKinds = R"(imports Kinds
context Calc
let a : Integer = withLet()
let b : Sequence(Integer) = asSeq()
let c : Integer = total()
let d : Integer = codes()
let e : Integer = pair()
in a
)";

TEST_F(OclResults, OperationBodiesSurviveTheModelFile) {
  File("Kinds.gello_model", kKindsModel);
  ToolRun compile = Gello("compile " + (dir_ / "Kinds.gello_model").string());
  ASSERT_EQ(compile.status, 0) << compile.out;
  ASSERT_TRUE(Exists("Kinds.model"));
  std::string script = File("use.gello", kUseKinds);
  ToolRun run = Gello("run " + script + " --no-output --data " + File("data.xml", "<n>4</n>"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("rebuilding"), std::string::npos) << run.err;  // the model file was loaded
  const std::pair<const char*, const char*> results[] = {
      {"a", "10"}, {"b", "[4,2,3]"}, {"c", "16"}, {"d", "1"}, {"e", "4"},
  };
  for (const auto& [name, expected] : results) EXPECT_EQ(CompactMember(run.out, name), expected) << name;
}

// A compiled model read and written again gives the same file: nothing of it is lost.
TEST_F(OclResults, ModelFilesRoundTripUnchanged) {
  File("Kinds.gello_model", kKindsModel);
  std::vector<fs::path> sources = {dir_ / "Kinds.gello_model"};
  for (const fs::path& folder : {fs::path(GELLO_EXAMPLES_DIR), fs::path(GELLO_MODELS_SOURCE_DIR)})
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".gello_model") {
        fs::copy_file(entry.path(), dir_ / entry.path().filename(), fs::copy_options::overwrite_existing);
        sources.push_back(dir_ / entry.path().filename());
      }
  ASSERT_GE(sources.size(), 3u);
  for (const fs::path& source : sources) {
    ToolRun compile = Gello("compile " + source.string());
    ASSERT_EQ(compile.status, 0) << source << "\n" << compile.out;
    fs::path model = fs::path(source).replace_extension(".model");
    fs::path again = fs::path(source).replace_extension(".again.model");
    ToolRun copy = Gello("model " + model.string() + " --to model -o " + again.string());
    ASSERT_EQ(copy.status, 0) << source << "\n" << copy.err;
    EXPECT_EQ(ReadFile(again), ReadFile(model)) << source;
  }
}

}  // namespace
