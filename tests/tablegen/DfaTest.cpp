// DFA builder: expression syntax, longest match, rule priority, minimisation, bad input.
#include <gtest/gtest.h>

#include "tablegen/Dfa.h"
#include "tablegen/Error.h"
#include "tablegen/LexSpec.h"

#include <string>
#include <vector>

namespace tablegen {
namespace {

// Each (regex, token) pair becomes a rule, and every other LexRule field keeps its default.
std::vector<LexRule> Rules(std::vector<std::pair<std::string, int>> list) {
  std::vector<LexRule> rules;
  for (auto& [regex, token] : list) {
    LexRule rule;
    rule.regex = regex;
    rule.token = token;
    rules.push_back(rule);
  }
  return rules;
}

// Longest match wins first. For example, "<=x" picks "<=" with length 2 over "<". On an equal
// length the earlier rule wins: "if(" gives token 1, but with [a-z]+ listed first "if" gives token
// 2. In the last case, "-- ab" never reaches "\n" or "0", so only "-" matches, with length 1.
TEST(Dfa, MatchesLongestPrefixWithFirstRuleWinningTies) {
  struct Case {
    std::vector<std::pair<std::string, int>> rules;
    std::string input;
    int length;  // -1: no match
    int token;
  } cases[] = {
      {{{"\"abc\"", 1}}, "abc", 3, 1},
      {{{"\"abc\"", 1}}, "abd", -1, 0},
      {{{"\"abc\"", 1}}, "ab", -1, 0},
      {{{"\"<\"", 1}, {"\"<=\"", 2}}, "<=x", 2, 2},
      {{{"\"<\"", 1}, {"\"<=\"", 2}}, "<x", 1, 1},
      {{{"\"if\"", 1}, {"[a-z]+", 2}}, "if(", 2, 1},
      {{{"\"if\"", 1}, {"[a-z]+", 2}}, "iff", 3, 2},
      {{{"[a-z]+", 2}, {"\"if\"", 1}}, "if", 2, 2},
      {{{"\"\\\"\" [^\"\\n]* \"\\\"\"", 5}}, "\"a b\" c", 5, 5},
      {{{"\"\\\"\" [^\"\\n]* \"\\\"\"", 5}}, "\"ab\n\"", -1, 0},
      {{{"a (b | c)* d?", 1}}, "abcbdd", 5, 1},
      {{{"a (b | c)* d?", 1}}, "a", 1, 1},
      {{{"\\x41 [\\x30-\\x39]+", 1}}, "A09", 3, 1},
      {{{"[\\-+]? .", 1}}, "-\n", 2, 1},
      {{{"\"--\" [^\\n]* (\"\\n\" | \"0\")", 1}, {"\"-\"", 2}}, "-- a0b", 5, 1},
      {{{"\"--\" [^\\n]* (\"\\n\" | \"0\")", 1}, {"\"-\"", 2}}, "-- ab", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules[0].first + " on " + c.input);
    DfaMatch m = BuildDfa(Rules(c.rules)).Match(c.input);
    EXPECT_EQ(m.length, c.length);
    // When no match is expected, the token is not compared.
    if (c.length >= 0) {
      EXPECT_EQ(m.token, c.token);
    }
  }
}

// The @bof marker is input symbol -1. It takes its own range, -1 to -1, in state 0's row, ahead of
// the byte range 0 to 255. Its target state carries the rule's token and the final and ignore
// flags.
TEST(Dfa, BeginningOfInputIsItsOwnTransitionFromStateZero) {
  std::vector<LexRule> rules = Rules({{"@bof", -1}, {"[\\x00-\\xff]", 7}});
  rules[0].ignore = true;
  Dfa dfa = BuildDfa(rules);
  ASSERT_EQ(dfa.states[0].row.size(), 2u);
  EXPECT_EQ(dfa.states[0].row[0].low, -1);
  EXPECT_EQ(dfa.states[0].row[0].high, -1);
  EXPECT_EQ(dfa.states[0].row[1].low, 0);
  EXPECT_EQ(dfa.states[0].row[1].high, 255);
  const DfaState& bof = dfa.states[dfa.Next(0, -1)];
  EXPECT_EQ(bof.token, -1);
  EXPECT_EQ(bof.flags, kStateFinal | kStateIgnore);
}

// Push sets kStatePush and pushList. Pop sets kStatePop. Switch is encoded as both flags together,
// with pushList naming the list to switch to.
TEST(Dfa, ListActionsBecomeFlags) {
  std::vector<LexRule> rules = Rules({{"a", 1}, {"b", 2}, {"c", 3}});
  rules[0].action = ListAction::Push;
  rules[0].list = 4;
  rules[1].action = ListAction::Pop;
  rules[2].action = ListAction::Switch;
  rules[2].list = 3;
  Dfa dfa = BuildDfa(rules);
  const DfaState& push = dfa.states[dfa.Next(0, 'a')];
  const DfaState& pop = dfa.states[dfa.Next(0, 'b')];
  const DfaState& change = dfa.states[dfa.Next(0, 'c')];
  EXPECT_EQ(push.flags, kStateFinal | kStatePush);
  EXPECT_EQ(push.pushList, 4);
  EXPECT_EQ(pop.flags, kStateFinal | kStatePop);
  EXPECT_EQ(change.flags, kStateFinal | kStatePush | kStatePop);
  EXPECT_EQ(change.pushList, 3);
}

TEST(Dfa, EquivalentStatesAreMergedAndRowsUseRanges) {
  // ab|cb: the states after "a" and after "c" behave alike.
  Dfa dfa = BuildDfa(Rules({{"\"ab\" | \"cb\"", 1}}));
  EXPECT_EQ(dfa.states.size(), 3u);
  // [a-z]+ needs only a start state and one looping final state, and its row holds a single range
  // 'a' to 'z' rather than 26 entries.
  Dfa word = BuildDfa(Rules({{"[a-z]+", 1}}));
  ASSERT_EQ(word.states.size(), 2u);
  ASSERT_EQ(word.states[0].row.size(), 1u);
  EXPECT_EQ(word.states[0].row[0].low, 'a');
  EXPECT_EQ(word.states[0].row[0].high, 'z');
}

TEST(Dfa, BadExpressionsAreRejected) {
  // Each string here is a single regular expression that BuildDfa must reject with Error.
  for (const char* regex : {"(a", "[]", "a|", "\"\"", "\\x4", "@eof", "\"abc", "*a", "[z-a]", "a)"}) {
    SCOPED_TRACE(regex);
    EXPECT_THROW(BuildDfa(Rules({{regex, 1}})), Error);
  }
}

TEST(LexSpec, ReadsListsAndRuleFlags) {
  // Each "list N" line opens a lexer list, and each rule line reads "token flags : regex". The
  // @bof rule is first in each list, so the other rules start at index 1, and a regex keeps its
  // inner spaces as written.
  LexSpec lexSpec = ParseLexSpec(
      "# comment\n"
      "list 0\n"
      "-1 ignore : @bof\n"
      "53 ignore push 1 : \"/*\"\n"
      "7 : [a-z] [a-z0-9:]*\n"
      "list 1\n"
      "-1 ignore : @bof\n"
      "119 ignore pop : \"*/\"\n"
      "8 switch 0 : .\n",
      "t.lex");
  ASSERT_EQ(lexSpec.lists.size(), 2u);
  const LexRule& push = lexSpec.lists[0][1];
  EXPECT_EQ(push.token, 53);
  EXPECT_TRUE(push.ignore);
  EXPECT_EQ(push.action, ListAction::Push);
  EXPECT_EQ(push.list, 1);
  EXPECT_EQ(lexSpec.lists[0][2].regex, "[a-z] [a-z0-9:]*");
  EXPECT_EQ(lexSpec.lists[1][1].action, ListAction::Pop);
  EXPECT_EQ(lexSpec.lists[1][2].action, ListAction::Switch);
}

TEST(LexSpec, RejectsMalformedFiles) {
  // Each text differs from a valid file by the one problem noted beside it.
  const char* bad[] = {
      "list 0\n7 : a\n",                              // no beginning-of-input rule
      "list 0\n-1 ignore : @bof\n7 push 2 : a\n",     // push to a missing list
      "list 1\n-1 ignore : @bof\n",                   // lists must count from 0
      "list 0\n-1 ignore : @bof\n7 pop pop : a\n",    // two list actions
      "list 0\n-1 ignore : @bof\nx : a\n",            // token is not a number
      "list 0\n-1 ignore : @bof\n7 loud : a\n",       // unknown flag
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParseLexSpec(text, "t.lex"), Error);
  }
}

}  // namespace
}  // namespace tablegen
