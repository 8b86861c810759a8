// GelloSyntaxTest: GELLO texts accepted or rejected by the scanner and parser, and the diagnostics of a rejection.
#include "gello/compiler/GelloSyntaxCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gello {
namespace {

enum class Outcome { Accepted, SyntaxError, InvalidToken };

struct Case {
  const char* text;
  Outcome outcome;
};

std::ostream& operator<<(std::ostream& os, Outcome o) {
  return os << (o == Outcome::Accepted ? "accepted" : o == Outcome::SyntaxError ? "syntax error" : "invalid token");
}

// Code 9 is the only code taken as an invalid token. Every other rejection counts as a syntax
// error, including the empty text with code 18.
Outcome OutcomeOf(const SyntaxCheckResult& r) {
  if (r.accepted) return Outcome::Accepted;
  return r.code == 9 ? Outcome::InvalidToken : Outcome::SyntaxError;
}

// One-letter aliases keep each case of the table below on a short line.
constexpr Outcome A = Outcome::Accepted, S = Outcome::SyntaxError, I = Outcome::InvalidToken;

// Case by case: "Sequence{1..3}" fails because "1..3" scans as two numbers with no '..' token, per
// the scanner test. "ENDPACKAGE" fails because it scans as an identifier.
const Case kCases[] = {
    // keywords and identifiers
    {"Self", A}, {"self", A}, {"Set{1, 2}", A}, {"set{1, 2}", S}, {"a_b1", A},
    {"if a then Else else Then endif", A}, {"a AND b", S}, {"a and b & c", A},
    // operators
    {"a max b", A}, {"a min b", A}, {"c->max()", A}, {"c->min()", A}, {"a max", S},
    {"x *| y", A}, {"!x", A}, {"a != b", A}, {"a <> b", A}, {"a = b = c", A}, {"-a * +b", A},
    {"a or b xor c implies", S},
    // numbers and ranges
    {"Sequence{1 .. 3}", A}, {"Sequence{1..3}", S}, {"1.", A}, {".5", A}, {"1.5e-3 + 2.E+4", A}, {"2E+4", S},
    {"1e5", S}, {"E+5", S},
    // let and the restricted result
    {"let x : Integer = 1 in -x", A}, {"let x : Integer = 1 -x", A}, {"let x : Integer = 1 (x)", S},
    {"let x : Integer = 1 in (x)", A}, {"let x : Integer = 1 not x", A}, {"let x = 1 x", S},
    {"let t : Tuple(a : Integer, b : Set(String)) = Tuple{a = 1, b : Set(String) = Set{'x'}} t", A},
    {"let e : Enum(red, 'green') = #red e", A}, {"let q : pkg.sub::Cls = null q", A},
    // navigation and collection operations
    {"x.y(1, 2)[3].z", A}, {"factory.Person", A}, {"s->select(x | x > 1)->collect(x : Integer | x * 2)", A},
    {"s->iterate(x; acc : Integer = 0 | acc + x)", A}, {"s->join(a; b; x = y; c)", A},
    {"Set{1, 2}->size()", A}, {"Tuple{}", S}, {"#red", A}, {"True or False or unknown or Unknown", A},
    // declarations
    {"context Person def: age : Integer = 5", A},
    {"context p : Person def: older(n : Integer, m : Real) : Boolean = age > n", A},
    {"context Set(Person)", A}, {"imports hl7, rim let x : Integer = 1 x", A},
    {"package P class A endpackage", A}, {"package P class A endPackage", A},
    {"package P class A EndPackage", A}, {"package P class A ENDPACKAGE", S},
    {"package P.Q class A extends B name : String 'size'(x : Integer) : Integer = x endpackage", A},
    {"package P class L = List(Item) class C Enum(a, b) endpackage", A},
    // comments
    {"context Person\n-- note\n", A}, {"context Person\n-- note", S}, {"context Person\n-- note 10", A},
    {"1 /* unterminated", A}, {"/* a */ 1 /* b */", A},
    // characters outside every rule
    {"", S}, {"x $ y", I}, {"_a", I}, {"a__b", I}, {"a_", I}, {"'unclosed", I}, {"a\vb", I}, {"caf\xe9", I},
};

TEST(GelloSyntaxTest, TextsAreAcceptedOrRejectedAsTheGrammarSays) {
  for (const Case& c : kCases) {
    GelloSyntaxCheck check;  // one front per text: an open block comment would carry over
    SyntaxCheckResult result = check.CheckText(c.text);
    // The engine message is printed with the text so a wrong outcome shows why it was reached.
    EXPECT_EQ(OutcomeOf(result), c.outcome) << "text: " << c.text << "\nmessage: " << result.message;
  }
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(GelloSyntaxTest, EmptyTextExpectsTheTokensThatBeginAScript) {
  GelloSyntaxCheck check;
  SyntaxCheckResult r = check.CheckText("");
  EXPECT_EQ(r.errorLines, std::vector<std::string>{"Error: line 0 offset 0 eof"});
  ASSERT_TRUE(r.expectedReported);
  for (const char* name : {"LET", "ID", "CONTEXT", "PACKAGE", "IMPORTS", "IF", "NOT", "MINUS", "(", "{", "SELF"})
    EXPECT_TRUE(Contains(r.expected, name)) << name;
  // IN, ENDIF and ')' can only follow earlier tokens, so they must not appear among the tokens
  // that can begin a script.
  for (const char* name : {"eof", "IN", "ENDIF", ")"}) EXPECT_FALSE(Contains(r.expected, name)) << name;
  EXPECT_EQ(r.code, 18);
  EXPECT_EQ(r.message, "SSYacc0105e: SyncErr failed, no valid token");
}

TEST(GelloSyntaxTest, SyntaxErrorAndInvalidTokenLines) {
  GelloSyntaxCheck check;
  SyntaxCheckResult syntax = check.CheckText("let x : Integer = 1\n  (x)");
  // The '(' at index 2 of the second line is reported at offset 3, following the scanner's column
  // convention for lines after the first.
  EXPECT_EQ(syntax.errorLines, std::vector<std::string>{"Error: line 2 offset 3 ("});
  EXPECT_TRUE(Contains(syntax.expected, "eof"));
  EXPECT_FALSE(Contains(syntax.expected, "("));
  EXPECT_EQ(syntax.code, 18);

  SyntaxCheckResult invalid = check.CheckText("x $ y");
  EXPECT_EQ(invalid.errorLines, std::vector<std::string>{"Error: line 1 offset 2 $"});
  // An invalid token stops in the lexer, so no expected-token list is reported.
  EXPECT_FALSE(invalid.expectedReported);
  EXPECT_EQ(invalid.message, "SSLex0105e: Invalid token, Line 1, Offset 2, $");

  SyntaxCheckResult accepted = check.CheckText("x + 1");
  EXPECT_TRUE(accepted.accepted);
  EXPECT_TRUE(accepted.errorLines.empty());
  // An accepted text reports code -1.
  EXPECT_EQ(accepted.code, -1);
}

}  // namespace
}  // namespace gello
