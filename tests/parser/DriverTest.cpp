// DriverTest: the LALR driver on hand-built tables: trees, syntax errors, SyncErr, look-ahead lists, limits.
#include "MiniLanguage.h"
#include "parser/ParseTree.h"
#include "parser/SSException.h"

#include <gtest/gtest.h>

namespace parser::testing {
namespace {

// Runs the table-driven LALR parser on small grammars whose tables are built in code. Each grammar
// function fills productions, per-state action and goto lists and, for one grammar, look-ahead
// lists, and BuildYaccTable turns them into bytes that SSYaccTable loads. MiniParse feeds one text
// through a string consumer and the MiniLex lexer into a MiniYacc parser. It records the names
// given to OnExpected and each unexpected lexeme as text@line:column. Tests check Parse's return
// code, the error flag, the result tree as drawn by Render, and the code and message that Failure
// captures. kS and kL, and likewise kX and kStmt, share values because they belong to different
// grammars.
constexpr std::int32_t kEof = -1;
constexpr std::uint32_t kS = 0x4001, kX = 0x4002, kY = 0x4003;
constexpr std::uint32_t kL = 0x4001, kStmt = 0x4002;

// 1: S -> S ID, 2: S -> ID.
YaccGrammar ListGrammar() {
  YaccGrammar g;
  // Each entry is {right-side length, left-side symbol}, indexed by the production numbers in the
  // comment above. S -> S ID therefore has length 2 and S -> ID has length 1.
  g.productions = {{2, 0}, {2, kS}, {1, kS}};
  g.states.resize(4);
  // State 0 shifts the first ID into state 2, and after a reduction to S it goes to state 1. State
  // 1 shifts a further ID or accepts at end of input. States 2 and 3 reduce by productions 2 and 1
  // on either look-ahead.
  g.states[0] = {{Shift(kId, 2)}, {Goto(kS, 1)}};
  g.states[1] = {{Shift(kId, 3), AcceptOn(kEof)}, {}};
  g.states[2] = {{Reduce(kId, 2), Reduce(kEof, 2)}, {}};
  g.states[3] = {{Reduce(kId, 1), Reduce(kEof, 1)}, {}};
  return g;
}

// 1: L -> L Stmt, 2: L -> Stmt, 3: Stmt -> ID ";", 4: Stmt -> error ";"; states 0 and 1 have
// error entries into state 4.
YaccGrammar RecoveryGrammar() {
  YaccGrammar g;
  g.productions = {{2, 0}, {2, kL}, {1, kL}, {2, kStmt}, {2, kStmt}};
  g.states.resize(8);
  // The trailing 4 here and in state 1 is the error entry into state 4. From state 4, a ';'
  // completes Stmt -> error ";".
  g.states[0] = {{Shift(kId, 3)}, {Goto(kL, 1), Goto(kStmt, 2)}, 0, 4};
  g.states[1] = {{Shift(kId, 3), AcceptOn(kEof)}, {Goto(kStmt, 5)}, 0, 4};
  g.states[2] = {{Reduce(kId, 2), Reduce(kEof, 2)}, {}};
  g.states[3] = {{Shift(kSemi, 7)}, {}};
  g.states[4] = {{Shift(kSemi, 6)}, {}};
  g.states[5] = {{Reduce(kId, 1), Reduce(kEof, 1)}, {}};
  g.states[6] = {{Reduce(kId, 4), Reduce(kEof, 4)}, {}};
  g.states[7] = {{Reduce(kId, 3), Reduce(kEof, 3)}, {}};
  return g;
}

// 1: S -> X ID ID, 2: S -> Y ID NUM, 3: X -> ID, 4: Y -> ID. After the first ID the look-ahead
// ID does not decide; look-ahead list 0 reads one token more.
YaccGrammar LookaheadGrammar() {
  YaccGrammar g;
  g.productions = {{2, 0}, {3, kS}, {3, kS}, {1, kX}, {1, kY}};
  g.states.resize(9);
  g.states[0] = {{Shift(kId, 1)}, {Goto(kS, 2), Goto(kX, 3), Goto(kY, 4)}};
  // State 1 has no plain action on ID and hands the choice to look-ahead list 0.
  g.states[1] = {{LookaheadOn(kId, 0)}, {}};
  g.states[2] = {{AcceptOn(kEof)}, {}};
  g.states[3] = {{Shift(kId, 5)}, {}};
  g.states[4] = {{Shift(kId, 6)}, {}};
  g.states[5] = {{Shift(kId, 7)}, {}};
  g.states[6] = {{Shift(kNum, 8)}, {}};
  g.states[7] = {{Reduce(kEof, 1)}, {}};
  g.states[8] = {{Reduce(kEof, 2)}, {}};
  LexList decide(4);
  // List 0 accepts the look-ahead ID and moves to entry 1, where one more ID leads to entry 2 and
  // a NUM to entry 3. The leading 3 and 4 of those entries match productions X -> ID and Y -> ID,
  // which the texts "a b c" and "a b 5" reduce to.
  decide[0].transitions = {{kId, kId, 1}};
  decide[1].transitions = {{kId, kId, 2}, {kNum, kNum, 3}};
  decide[2] = {3, 0x110, {}};
  decide[3] = {4, 0x110, {}};
  g.lookaheadLists = {decide};
  return g;
}

// Lexer, parser and tables over one text; records what the events receive.
struct MiniParse {
  Bytes lexBytes = MiniLexTableBytes();
  SSLexTable lexTable{AsResource(lexBytes)};
  Bytes yaccBytes;
  SSYaccTable yaccTable;
  std::string text;
  SSLexStringConsumer consumer;
  MiniLex lexer;
  std::unique_ptr<MiniYacc> parser;
  std::vector<std::string> expected;
  std::vector<std::string> unexpected;

  // The initializer list relies on the member declaration order. yaccBytes comes before yaccTable
  // and text before consumer, and the lexer and both tables exist before the parser is created.
  // Reordering the fields would hand a constructor an unbuilt member.
  MiniParse(const YaccGrammar& grammar, std::string source)
      : yaccBytes(BuildYaccTable(grammar)),
        yaccTable(AsResource(yaccBytes)),
        text(std::move(source)),
        consumer(text, 0),
        lexer(&consumer, &lexTable),
        parser(SSYacc::Create<MiniYacc>(&lexer, &yaccTable)) {
    // OnExpected overwrites, so expected keeps only the last report, while OnSyntaxError appends
    // every lexeme it is given.
    parser->OnExpected = [this](const std::vector<std::string>& names) { expected = names; };
    parser->OnSyntaxError = [this](SSLexLexeme& l) {
      unexpected.push_back(l.TextString() + "@" + std::to_string(l.Line()) + ":" + std::to_string(l.Column()));
    };
  }

  std::uint8_t Run() {
    // Reset is needed before each Parse. The ParseAgainWithoutReset test shows that a second Parse
    // without it tries to read past the end.
    parser->Reset();
    return parser->Parse();
  }
};

// "S(X(a) b c)": nonterminals by name (names[n - 1] for 0x4000 + n), leaves by text.
std::string Render(const SSYaccStackElement* e, const std::vector<std::string>& names = {"S", "X", "Y"}) {
  if (!e) return "null";
  if (e->Lexeme()) return e->Lexeme()->TextString();
  // Subtracting 0x4001 maps 0x4001 to names[0]. Because n is unsigned, a symbol below 0x4001 wraps
  // to a huge n and is printed as a number, as is any symbol past the list.
  std::size_t n = std::size_t(e->Symbol() - 0x4001);
  std::string out = n < names.size() ? names[n] : std::to_string(e->Symbol());
  out += "(";
  for (std::int32_t i = 0; i < e->ChildCount(); ++i) out += (i ? " " : "") + Render(e->Child(i), names);
  return out + ")";
}

TEST(DriverTest, AcceptedTextBuildsTheParseTree) {
  // "a" reduces by production 2 and then "b" and "c" each by production 1, giving the left-nested
  // tree and reductions {2, 1, 1}.
  MiniParse p(ListGrammar(), "a b\nc");
  EXPECT_EQ(p.Run(), 0);
  EXPECT_FALSE(p.parser->ErrorFlag());
  EXPECT_EQ(Render(p.parser->ResultElement()), "S(S(S(a) b) c)");
  EXPECT_EQ(p.parser->reductions, (std::vector<std::int32_t>{2, 1, 1}));
  EXPECT_EQ(ElementText(LastLeaf(p.parser->ResultElement())), "c");
  EXPECT_TRUE(p.expected.empty());
}

// Each text reports the expected token names and the offending lexeme. SyncErr then finds no state
// to resume in, because this grammar has no error entries, so Parse throws code 18.
TEST(DriverTest, SyntaxErrorReportsExpectedTokensAndTheLookaheadThenFailsWithCode18) {
  struct Case {
    std::string text;
    std::vector<std::string> expected;
    std::string unexpected;
  };
  const Case cases[] = {
      {"", {"ID"}, "eof@0:0"},                 // nothing can start with the end of input
      {"a 5", {"ID", "eof"}, "5@1:2"},         // NUM after an ID
      {"a\n b <", {"ID", "eof"}, "<@2:4"},     // the second line
  };
  for (const Case& c : cases) {
    MiniParse p(ListGrammar(), c.text);
    EXPECT_EQ(Failure([&] { p.Run(); }), std::make_pair(18, std::string("SSYacc0105e: SyncErr failed, no valid token")))
        << c.text;
    EXPECT_EQ(p.expected, c.expected) << c.text;
    EXPECT_EQ(p.unexpected, std::vector<std::string>{c.unexpected}) << c.text;
    EXPECT_TRUE(p.parser->ErrorFlag());
  }
}

TEST(DriverTest, ParseAgainWithoutResetReadsPastTheEnd) {
  MiniParse p(ListGrammar(), "a");
  ASSERT_EQ(p.Run(), 0);
  // After an accepted parse the input is used up, so a second Parse without Reset asks for another
  // token and throws code 16.
  EXPECT_EQ(Failure([&] { p.parser->Parse(); }), std::make_pair(16, std::string("SSYacc0103e: Attempted read past eof")));
}

// The tree of one text must not stand for the next: a parse that fails shows none.
TEST(DriverTest, ResetLetsThePreviousTreeGo) {
  MiniParse p(ListGrammar(), "a b");
  ASSERT_EQ(p.Run(), 0);
  ASSERT_NE(p.parser->ResultElement(), nullptr);
  SSLexStringConsumer next("a 5", 0);
  // The lexer is moved to a new text. Run's Reset must drop the earlier tree, so the failed parse
  // leaves ResultElement null.
  p.lexer.SetConsumer(&next);
  EXPECT_EQ(Failure([&] { p.Run(); }).first, 18);
  EXPECT_EQ(p.parser->ResultElement(), nullptr);
}

TEST(DriverTest, ReduceSeesTheRightSideAndNothingBeyondIt) {
  MiniParse p(ListGrammar(), "a b");
  std::vector<std::string> seen;
  // The right side occupies indices 0 to length - 1, and index length raises code 17. seen records
  // the last right-side element of each reduction: "a" for S -> ID and "b" for S -> S ID.
  p.parser->onReduce = [&](MiniYacc& y, std::int32_t, std::int32_t length) {
    seen.push_back(ElementText(y.ElementFromRhs(length - 1)));
    auto failure = Failure([&] { y.ElementFromRhs(length); });
    EXPECT_EQ(failure, std::make_pair(17, std::string("SSYacc0108e: Invalid index on ElementFromxxx")));
    return y.NewTreeElement();
  };
  EXPECT_EQ(p.Run(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

TEST(DriverTest, ReduceWithoutElementStopsTheParse) {
  MiniParse p(ListGrammar(), "a b");
  // A reduction that yields no element ends Parse with 1 without setting the error flag, and no
  // result tree is left.
  p.parser->onReduce = [](MiniYacc&, std::int32_t, std::int32_t) -> SSYaccStackElement* { return nullptr; };
  EXPECT_EQ(p.Run(), 1);
  EXPECT_FALSE(p.parser->ErrorFlag());
  EXPECT_EQ(p.parser->ResultElement(), nullptr);
}

TEST(DriverTest, SyncErrResumesAtTheErrorToken) {
  // The '<' after "b" arrives where SEMI is expected. The parser unwinds to state 1, shifts the
  // error token to state 4 and skips input until ';' can be shifted. Parse returns 1 even though a
  // full tree is built.
  MiniParse p(RecoveryGrammar(), "a ; b < c ; d ;");
  EXPECT_EQ(p.Run(), 1);  // recovered, but the text had an error
  EXPECT_TRUE(p.parser->ErrorFlag());
  EXPECT_EQ(p.expected, std::vector<std::string>{"SEMI"});
  EXPECT_EQ(p.unexpected, std::vector<std::string>{"<@1:6"});
  // "b" was unwound, "<" and "c" skipped; the error element stands for them.
  EXPECT_EQ(Render(p.parser->ResultElement(), {"L", "Stmt"}), "L(L(L(Stmt(a ;)) Stmt(error ;)) Stmt(d ;))");
  const SSYaccStackElement* errorLeaf = p.parser->ResultElement()->Child(0)->Child(1)->Child(0);
  EXPECT_EQ(errorLeaf->Symbol(), -2);
  EXPECT_EQ(errorLeaf->Lexeme()->Line(), 0);
}

TEST(DriverTest, SyncErrThatRunsOutOfInputReadsPastTheEnd) {
  MiniParse p(RecoveryGrammar(), "a ; b <");
  // The input ends before any ';' that state 4 could shift, so skipping tokens runs past the end
  // and raises code 16.
  EXPECT_EQ(Failure([&] { p.Run(); }).first, 16);
}

TEST(DriverTest, SyncErrWithAllSynchronisingStateUnwindsToIt) {
  YaccGrammar g = ListGrammar();
  // Recovery stops at state 0 because "b" is an ID. "a" is popped, "5" is skipped, and "b" starts
  // a new S.
  g.states[0].flags = 0x04;  // every action symbol of state 0 (ID) synchronises
  MiniParse p(g, "a 5 b");
  EXPECT_EQ(p.Run(), 1);
  EXPECT_EQ(p.unexpected, std::vector<std::string>{"5@1:2"});
  EXPECT_EQ(Render(p.parser->ResultElement()), "S(b)");  // "a" was popped, "5" skipped
}

TEST(DriverTest, LookaheadListDecidesWithTheTokenAfterTheLookahead) {
  const std::pair<const char*, const char*> cases[] = {{"a b c", "S(X(a) b c)"}, {"a b 5", "S(Y(a) b 5)"}};
  for (auto [text, tree] : cases) {
    MiniParse p(LookaheadGrammar(), text);
    EXPECT_EQ(p.Run(), 0) << text;
    EXPECT_EQ(Render(p.parser->ResultElement()), tree);
  }
  MiniParse bad(LookaheadGrammar(), "a b <");
  EXPECT_EQ(Failure([&] { bad.Run(); }).first, 18);
  EXPECT_EQ(bad.expected, std::vector<std::string>{"ID"});
  // The reported lexeme is "b", the look-ahead that state 1 could not decide on, not the '<' the
  // list read after it.
  EXPECT_EQ(bad.unexpected, std::vector<std::string>{"b@1:2"});  // the look-ahead, not the read-ahead
}

TEST(DriverTest, MissingTableOrLexerFailWithTheirCodes) {
  Bytes bytes = BuildYaccTable(ListGrammar());
  SSYaccTable table(AsResource(bytes));
  // Create throws code 10 without a table. With a table but no lexer, creation succeeds and the
  // failure comes at Parse with code 11.
  EXPECT_EQ(Failure([] { SSYacc::Create<MiniYacc>(nullptr, nullptr); }),
            std::make_pair(10, std::string("SSYacc0109e: Table missing, required")));
  auto parser = SSYacc::Create<MiniYacc>(nullptr, &table);
  parser->Reset();
  EXPECT_EQ(Failure([&] { parser->Parse(); }), std::make_pair(11, std::string("SSYacc0110e: Lexer missing, required")));
}

TEST(DriverTest, SizeRuleAllowsExactly65528Bytes) {
  // 20 + 4N + 8P with P = 1: N = 16375 gives 65528.
  for (std::uint32_t states : {16375u, 16376u}) {
    YaccGrammar g;
    g.productions = {{2, 0}};
    g.states.resize(states);
    Bytes bytes = BuildYaccTable(g);
    auto load = [&] { SSYaccTable table(AsResource(bytes)); };
    if (states == 16375u) {
      EXPECT_NO_THROW(load());
    } else {
      EXPECT_EQ(Failure(load), std::make_pair(14, std::string("SSYacc0112e: Table too big")));
    }
  }
}

TEST(DriverTest, ElementUseCountAndChildren) {
  SSRef<SSYaccStackElement> parent(new SSYaccStackElement);
  auto* child = new SSYaccStackElement;
  // SetChildCount(2) makes indices 0 and 1 valid, so SetChild at 2 is refused. After one accepted
  // SetChild the child's use count is 1. Unset and out-of-range children read as null. RefDec on
  // an element with no uses throws.
  parent->SetChildCount(2);
  EXPECT_TRUE(parent->SetChild(child, 1));
  EXPECT_FALSE(parent->SetChild(child, 2));
  EXPECT_EQ(child->UseCount(), 1);
  EXPECT_EQ(parent->Child(0), nullptr);
  EXPECT_EQ(parent->Child(5), nullptr);
  SSYaccStackElement loose;
  try {
    loose.RefDec();
    ADD_FAILURE() << "RefDec at 0 must raise";
  } catch (const util::Exception& e) {
    EXPECT_EQ(e.Message(), "SSYaccStackElement.RefDec, Use = 0!!!");
  }
}

}  // namespace
}  // namespace parser::testing
