// LALR(1) construction on small grammars: exact look-aheads, conflicts, grammar errors.
#include <gtest/gtest.h>

#include "tablegen/Error.h"
#include "tablegen/Grammar.h"
#include "tablegen/Lalr.h"

#include <string>

namespace tablegen {
namespace {

// The action on terminal `name` in `state`, or null.
const ParserAction* ActionOn(const Grammar& g, const ParserState& state, const std::string& name) {
  for (const ParserAction& a : state.actions) {
    if (g.SymbolName(a.symbol) == name) return &a;
  }
  return nullptr;
}

// S -> L = R | R; L -> * R | id; R -> L: LALR(1) but not SLR(1), because "=" is in
// FOLLOW(R) although R -> L must not be reduced on "=" after the L of S -> L = R.
TEST(Lalr, LalrButNotSlrGrammarHasExactLookaheads) {
  Grammar g = ParseGrammar(
      "token 1 \"=\"\ntoken 2 \"*\"\ntoken 3 id\n"
      "nonterminal S\nnonterminal L\nnonterminal R\n"
      "0: $accept -> S eof\n1: S -> L \"=\" R\n2: S -> R\n3: L -> \"*\" R\n4: L -> id\n5: R -> L\n",
      "t.grm");
  ParserTables t = BuildLalrTables(g);
  EXPECT_TRUE(t.conflicts.empty());
  EXPECT_EQ(t.states.size(), 10u);
  int checked = 0;
  for (const ParserState& state : t.states) {
    const ParserAction* onEquals = ActionOn(g, state, "\"=\"");
    const ParserAction* onEof = ActionOn(g, state, "eof");
    if (!onEquals || onEquals->kind != ActionKind::Shift) continue;
    ASSERT_NE(onEof, nullptr);
    EXPECT_EQ(onEof->kind, ActionKind::Reduce);
    EXPECT_EQ(onEof->argument, 5);
    EXPECT_EQ(state.actions.size(), 2u);  // "=" and eof, nothing else
    ++checked;
  }
  EXPECT_EQ(checked, 1);
  const ParserAction* accept = ActionOn(g, t.states[t.states[0].gotos[0].state], "eof");
  ASSERT_NE(accept, nullptr);
  EXPECT_EQ(accept->kind, ActionKind::Accept);
}

// Look-aheads that pass through empty nonterminals: S -> A B c, A and B may be empty.
TEST(Lalr, LookaheadsReadThroughNullableNonterminals) {
  Grammar g = ParseGrammar(
      "token 1 a\ntoken 2 b\ntoken 3 c\n"
      "nonterminal S\nnonterminal A\nnonterminal B\n"
      "0: $accept -> S eof\n1: S -> A B c\n2: A -> a\n3: A ->\n4: B -> b\n5: B ->\n",
      "t.grm");
  ParserTables t = BuildLalrTables(g);
  ASSERT_TRUE(t.conflicts.empty());
  const ParserState& start = t.states[0];
  ASSERT_EQ(start.actions.size(), 3u);
  EXPECT_EQ(start.actions[0].kind, ActionKind::Shift);  // a
  for (const char* name : {"b", "c"}) {
    const ParserAction* a = ActionOn(g, start, name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->kind, ActionKind::Reduce);
    EXPECT_EQ(a->argument, 3);
  }
}

TEST(Lalr, ConflictsAreReported) {
  struct Case {
    const char* name;
    const char* grammar;
    const char* expected;  // part of the conflict text
  } cases[] = {
      {"shift/reduce: ambiguous sum",
       "token 1 \"+\"\ntoken 2 id\nnonterminal E\n"
       "0: $accept -> E eof\n1: E -> E \"+\" E\n2: E -> id\n",
       "on \"+\": shift to state"},
      {"reduce/reduce: LR(1) but not LALR(1)",
       "token 1 a\ntoken 2 b\ntoken 3 c\ntoken 4 d\ntoken 5 e\n"
       "nonterminal S\nnonterminal A\nnonterminal B\n"
       "0: $accept -> S eof\n1: S -> a A d\n2: S -> b B d\n3: S -> a B e\n4: S -> b A e\n"
       "5: A -> c\n6: B -> c\n",
       "reduce by production 5 (A -> c), reduce by production 6 (B -> c)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grammar g = ParseGrammar(c.grammar, "t.grm");
    ParserTables t = BuildLalrTables(g);
    ASSERT_FALSE(t.conflicts.empty());
    EXPECT_NE(t.conflicts[0].text.find(c.expected), std::string::npos) << t.conflicts[0].text;
  }
}

TEST(Grammar, SymbolCodesFollowDeclarationOrder) {
  Grammar g = ParseGrammar(
      "token 73 ID\ntoken 54 \":\"\nnonterminal first\nnonterminal second-one\n"
      "0: $accept -> first eof\n1: first -> second-one \":\" ID\n2: second-one ->\n",
      "t.grm");
  EXPECT_EQ(g.SymbolCode(g.productions[0].lhs), 0);
  EXPECT_EQ(g.SymbolCode(g.productions[1].lhs), 0x4001);
  EXPECT_EQ(g.SymbolCode(g.productions[1].rhs[0]), 0x4002);
  EXPECT_EQ(g.SymbolCode(g.productions[1].rhs[1]), 54);
  EXPECT_EQ(g.SymbolCode(g.productions[0].rhs[1]), -1);
  EXPECT_TRUE(g.productions[2].rhs.empty());
}

TEST(Grammar, RejectsMalformedGrammars) {
  const std::string head = "token 1 a\nnonterminal S\n0: $accept -> S eof\n";
  const std::string bad[] = {
      head + "2: S -> a\n",                                // numbering gap
      head + "1: S -> b\n",                                // undeclared symbol
      head + "1: a -> S\n",                                // terminal on the left
      head + "1: S -> a eof\n",                            // eof outside production 0
      head + "1: S -> a\ntoken 1 b\n",                     // token number twice
      head + "1: S -> a\nnonterminal T\n",                 // T has no production
      "token 1 a\nnonterminal S\n0: S -> a\n",             // production 0 is not $accept
      "token 1 a\nnonterminal S\n0: $accept -> S\n1: S -> a\n",  // accept without eof
      "token 1 \"a\nnonterminal S\n",                      // unterminated quoted name
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParseGrammar(text, "t.grm"), Error);
  }
}

}  // namespace
}  // namespace tablegen
