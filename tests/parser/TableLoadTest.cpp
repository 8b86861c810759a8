// TableLoadTest: table loading from files and resources, and rejection of truncated or corrupt tables.
#include "MiniLanguage.h"
#include "grammar/Gello_rev2a_norw.h"
#include "grammar/xmllite.h"
#include "parser/SSException.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <tuple>

namespace parser::testing {
namespace {

// Writes the raw bytes in binary mode; the process id in the name keeps runs at the same time
// apart.
std::string WriteTemp(const std::string& name, const Bytes& bytes) {
  auto path = std::filesystem::temp_directory_path() / ("gello_tables_" + std::to_string(::getpid()) + "_" + name);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path.string();
}

// The generated GELLO and XML tables, registered as their languages register them.
void RegisterGeneratedTables() {
  RegisterBuiltinResources(grammar::Gello_rev2a_norw::Resources());
  RegisterBuiltinResources(grammar::xmllite::Resources());
}

Bytes ResourceBytes(const char* name) {
  // Registers the generated tables before the lookup and returns an empty vector when the name is
  // not found; callers check for that with ASSERT_FALSE.
  RegisterGeneratedTables();
  const BuiltinResource* r = FindBuiltinResource(name, "BIN");
  if (!r) return {};
  return Bytes(r->data, r->data + r->size);
}

// A copy of the first `size` bytes in a block of exactly that size, so that a read past its end
// is caught by the address sanitizer.
BuiltinResource Prefix(const Bytes& bytes, std::size_t size, std::unique_ptr<unsigned char[]>& holder) {
  // A zero size still gets a one-byte block, so the pointer is never null, but the resource keeps
  // the requested size of 0.
  holder = std::make_unique<unsigned char[]>(size ? size : 1);
  std::copy(bytes.begin(), bytes.begin() + std::ptrdiff_t(size), holder.get());
  return BuiltinResource{"CUT", "BIN", holder.get(), size};
}

// One-state list grammar "S -> ID" used as the base of the corruption cases.
YaccGrammar TinyGrammar() {
  YaccGrammar g;
  // Production 1 has one symbol and left side 0x4001, the same nonterminal that state 0's goto
  // uses.
  g.productions = {{2, 0}, {1, 0x4001}};
  g.states.resize(3);
  // State 0 shifts ID into 2, 2 reduces by production 1 on -1, and the goto on 0x4001 leads to 1,
  // which accepts on -1; the corruption cases below break these references.
  g.states[0] = {{Shift(kId, 2)}, {Goto(0x4001, 1)}};
  g.states[1] = {{AcceptOn(-1)}, {}};
  g.states[2] = {{Reduce(-1, 1)}, {}};
  return g;
}

TEST(TableLoadTest, RegisteredBlocksAreFoundByNameAndTypeIgnoringCase) {
  static const unsigned char kData[] = {1, 2, 3};
  static const BuiltinResource kFirst[] = {{"REGISTRY_TEST_A", "BIN", kData, 1}, {"REGISTRY_TEST_B", "TXT", kData, 2}};
  static const BuiltinResource kSecond[] = {{"registry_test_a", "BIN", kData, 3}, {"REGISTRY_TEST_C", "BIN", kData, 3}};
  // This runs before registration, so no earlier test in the process may register these names.
  EXPECT_EQ(FindBuiltinResource("REGISTRY_TEST_A", "BIN"), nullptr) << "found before it was registered";
  RegisterBuiltinResources(kFirst);
  RegisterBuiltinResources(kSecond);
  // Lookup ignores case in both name and type, the first registration of a name wins, the type
  // must match too, and a null name or type finds nothing.
  const std::tuple<const char*, const char*, const BuiltinResource*> cases[] = {
      {"registry_test_a", "bin", &kFirst[0]},  // the first registered of a name wins
      {"Registry_Test_B", "txt", &kFirst[1]},
      {"REGISTRY_TEST_C", "BIN", &kSecond[1]},
      {"REGISTRY_TEST_B", "BIN", nullptr},
      {"NO_SUCH_TABLE", "BIN", nullptr},
      {nullptr, "BIN", nullptr},
      {"REGISTRY_TEST_A", nullptr, nullptr},
  };
  for (auto [name, type, found] : cases)
    EXPECT_EQ(FindBuiltinResource(name, type), found) << (name ? name : "null") << " " << (type ? type : "null");

  // The loaders find what the languages register.
  EXPECT_EQ(Failure([] { SSYaccTable("REGISTRY_TEST_C", "BIN"); }).first, 23);
  RegisterGeneratedTables();
  SSYaccTable gello("GELLO_REV2A_NORW_YACC", "BIN");
  EXPECT_EQ(gello.ProductionCount(), 228);
  EXPECT_EQ(gello.LookaheadListCount(), 0);
  SSLexTable gelloLex("GELLO_REV2A_NORW_LEX", "BIN");
  EXPECT_EQ(gelloLex.ListCount(), 2);
}

TEST(TableLoadTest, MissingAndWrongTablesFailWithTheirCodes) {
  Bytes lex = MiniLexTableBytes();
  Bytes yacc = BuildYaccTable(TinyGrammar());
  std::string lexAsYacc = WriteTemp("lex_as.llr", lex);
  std::string yaccAsLex = WriteTemp("yacc_as.dfa", yacc);
  struct Case {
    std::function<void()> load;
    int code;
    std::string message;
  };
  // Each loader has its own codes: a missing file gives 0 or 12, a file of the other kind 4 or 13,
  // a missing resource 20 or 21, and a resource of the other kind 22 or 23.
  const Case cases[] = {
      {[] { SSLexTable("/nonexistent/t.dfa"); }, 0, "SSLex0101e: Error opening file, /nonexistent/t.dfa"},
      {[] { SSYaccTable("/nonexistent/t.llr"); }, 12, "SSYacc0101e: Open file failed, /nonexistent/t.llr"},
      {[&] { SSLexTable{yaccAsLex}; }, 4, "SSLex0104e: Invalid table, " + yaccAsLex},
      {[&] { SSYaccTable{lexAsYacc}; }, 13, "SSYacc0111e: Error reading table, " + lexAsYacc},
      {[] { SSLexTable("NO_SUCH_LEX", "BIN"); }, 20, "SSLex0108e: Unable to locate resource, BIN"},
      {[] { SSYaccTable("NO_SUCH_YACC", "BIN"); }, 21, "SSYacc0107e: Unable to locate resource, BIN"},
      {[&] { SSLexTable{AsResource(yacc)}; }, 22, "SSLex0109e: Bad resource format, BIN"},
      {[&] { SSYaccTable{AsResource(lex)}; }, 23, "SSYacc0108e: Invalid resource, BIN"},
  };
  for (const Case& c : cases) EXPECT_EQ(Failure(c.load), std::make_pair(c.code, c.message));
  std::filesystem::remove(lexAsYacc);
  std::filesystem::remove(yaccAsLex);
}

TEST(TableLoadTest, ListMagicIsCheckedOnlyInParserTables) {
  Bytes lex = BuildLexTable(MiniLexLists());
  Put32(lex, 36, 0x12345678);  // magic of list 0 of a lexer table: not read
  EXPECT_NO_THROW(SSLexTable{AsResource(lex)});

  // A look-ahead list that decides "shift into state 2" on NUM.
  YaccGrammar g = TinyGrammar();
  LexList decide(2);
  decide[0].transitions = {{kNum, kNum, 1}};
  decide[1] = {2, 0x10, {}};
  g.lookaheadLists = {decide};
  g.states[0].actions.push_back(LookaheadOn(kNum, 0));
  Bytes good = BuildYaccTable(g);
  EXPECT_NO_THROW(SSYaccTable{AsResource(good, "LIST_YACC")});
  Bytes bad = good;
  // The look-ahead list sits last in the table; this overwrites its first four bytes.
  Put32(bad, bad.size() - BuildExpressionList(decide).size(), 0x12345678);
  EXPECT_EQ(Failure([&] { SSYaccTable{AsResource(bad, "LIST_YACC")}; }),
            std::make_pair(4, std::string("SSLex0104e: Invalid table, LIST_YACC")));
  g.lookaheadLists[0][1].token = 9;  // a state the table does not have
  Bytes wrongDecision = BuildYaccTable(g);
  // A decision naming state 9 in a three-state table is also refused at load with the lexer-table
  // code 4.
  EXPECT_EQ(Failure([&] { SSYaccTable{AsResource(wrongDecision, "LIST_YACC")}; }).first, 4);
}

TEST(TableLoadTest, InconsistentParserTablesAreRejectedWhileLoading) {
  struct Case {
    const char* what;
    std::function<void(YaccGrammar&)> change;
  };
  // Each change makes one reference point past what the tiny grammar has: states 0 to 2 and
  // productions 0 and 1.
  const Case cases[] = {
      {"shift to a missing state", [](YaccGrammar& g) { g.states[0].actions[0] = Shift(kId, 3); }},
      {"reduce by a missing production", [](YaccGrammar& g) { g.states[2].actions[0] = Reduce(-1, 2); }},
      {"goto a missing state", [](YaccGrammar& g) { g.states[0].gotos[0] = Goto(0x4001, 7); }},
      {"error entry to a missing state", [](YaccGrammar& g) { g.states[1].errorState = 9; }},
      {"missing look-ahead list", [](YaccGrammar& g) { g.states[1].actions.push_back(LookaheadOn(kId, 0)); }},
      {"no states", [](YaccGrammar& g) { g.states.clear(); }},
  };
  for (const Case& c : cases) {
    YaccGrammar g = TinyGrammar();
    c.change(g);
    Bytes bytes = BuildYaccTable(g);
    // From a resource, every one of these inconsistencies gives code 23.
    EXPECT_EQ(Failure([&] { SSYaccTable{AsResource(bytes)}; }).first, 23) << c.what;
  }
  const std::pair<const char*, std::size_t> fields[] = {{"row offset", 20}, {"production table", 16}};
  for (auto [what, at] : fields) {
    Bytes bytes = BuildYaccTable(TinyGrammar());
    // Points the field four bytes before the end, so what the loader reads there would run past
    // the table.
    Put32(bytes, at, std::uint32_t(bytes.size() - 4));
    EXPECT_EQ(Failure([&] { SSYaccTable{AsResource(bytes)}; }).first, 23) << what;
    std::string path = WriteTemp("bad.llr", bytes);
    // The same bytes loaded from a file fail with 13, the file loader's code.
    EXPECT_EQ(Failure([&] { SSYaccTable{path}; }).first, 13) << what;
    std::filesystem::remove(path);
  }
  Bytes lex = MiniLexTableBytes();
  Put32(lex, 36 + 88 + 28 * 10, 0x7FFFFFF0);  // row offset of state 0 of list 0
  // A row offset far past the end makes the lexer resource fail with 22.
  EXPECT_EQ(Failure([&] { SSLexTable{AsResource(lex)}; }).first, 22);
}

TEST(TableLoadTest, EveryTruncationFailsWithTheLoadersCode) {
  struct Table {
    Bytes bytes;
    bool lexer;
    std::size_t step;  // cut points tried: every `step`-th length, plus every one of the first 256
  };
  const Table tables[] = {
      {MiniLexTableBytes(), true, 1},
      {BuildYaccTable(TinyGrammar()), false, 1},
      {ResourceBytes("GELLO_REV2A_NORW_LEX"), true, 97},
      {ResourceBytes("GELLO_REV2A_NORW_YACC"), false, 151},
  };
  for (const Table& t : tables) {
    ASSERT_FALSE(t.bytes.empty());
    // Every length below 256 is tried, then every step-th length: for the GELLO lexer that is 256,
    // 353, 450 and so on.
    for (std::size_t size = 0; size < t.bytes.size(); size += (size < 256 ? 1 : t.step)) {
      std::unique_ptr<unsigned char[]> holder;
      BuiltinResource cut = Prefix(t.bytes, size, holder);
      // Every prefix shorter than the full table, the empty one included, must be refused with the
      // resource code for its kind.
      int code = t.lexer ? Failure([&] { SSLexTable{cut}; }).first : Failure([&] { SSYaccTable{cut}; }).first;
      ASSERT_EQ(code, t.lexer ? 22 : 23) << "cut at " << size << " of " << t.bytes.size();
    }
  }
}

// The driver's lookups answer from an index built at loading; they must answer what a walk of
// the state's row finds (its first entry for the symbol), for every state and every symbol in
// and around the ranges the rows use.
TEST(TableLoadTest, IndexedLookupsAnswerWhatTheRowsSay) {
  RegisterGeneratedTables();
  for (const char* name : {"GELLO_REV2A_NORW_YACC", "XMLLITEYACC"}) {
    SSYaccTable table(name, "BIN");
    std::set<std::int32_t> actionSymbols, gotoSymbols;
    // First pass: gather every action symbol and goto symbol used by any row, to get the ranges to
    // probe.
    for (std::int32_t state = 0; state < table.StateCount(); ++state) {
      SSYaccRow row = table.Row(state);
      for (std::uint32_t i = 0; i < row.ActionCount(); ++i) actionSymbols.insert(row.Action(i).symbol);
      for (std::uint32_t i = 0; i < row.GotoCount(); ++i) gotoSymbols.insert(row.Goto(i).symbol);
    }
    ASSERT_FALSE(actionSymbols.empty() || gotoSymbols.empty()) << name;
    for (std::int32_t state = 0; state < table.StateCount(); ++state) {
      SSYaccRow row = table.Row(state);
      // The probe goes one below the smallest symbol and one above the largest, where no row has
      // an entry.
      for (std::int32_t symbol = *actionSymbols.begin() - 1; symbol <= *actionSymbols.rbegin() + 1; ++symbol) {
        std::uint32_t expected = 0;
        // Walking backward and overwriting leaves the first matching entry in the row; 0 stands
        // for no action.
        for (std::uint32_t i = row.ActionCount(); i-- > 0;)
          if (row.Action(i).symbol == symbol) expected = row.Action(i).value;
        ASSERT_EQ(table.ActionValue(state, symbol), expected) << name << " state " << state << " symbol " << symbol;
      }
      for (std::int32_t symbol = *gotoSymbols.begin() - 1; symbol <= *gotoSymbols.rbegin() + 1; ++symbol) {
        std::int32_t expected = -1;
        for (std::uint32_t i = row.GotoCount(); i-- > 0;)
          if (row.Goto(i).symbol == symbol) expected = std::int32_t(row.Goto(i).value & kYaccArgumentMask);
        ASSERT_EQ(table.GotoTarget(state, symbol), expected) << name << " state " << state << " symbol " << symbol;
      }
    }
    // A state one past the last, or a negative one, is refused with code 15 instead of being
    // looked up.
    EXPECT_EQ(Failure([&] { table.ActionValue(table.StateCount(), 0); }).first, 15);
    EXPECT_EQ(Failure([&] { table.GotoTarget(-1, 0x4000); }).first, 15);
  }
}

TEST(TableLoadTest, RandomlyCorruptedTablesLoadOrFailWithACode) {
  // A fixed seed makes every run flip the same bytes, so a failure can be replayed.
  std::mt19937 random(20240613);
  const std::set<int> lexCodes = {22};
  // Parser tables may fail with 4 from their look-ahead lists, or with 14 or 23; lexer tables only
  // with 22.
  const std::set<int> yaccCodes = {4, 14, 23};
  for (const char* name : {"GELLO_REV2A_NORW_LEX", "GELLO_REV2A_NORW_YACC", "XMLLITELEX", "XMLLITEYACC"}) {
    const Bytes original = ResourceBytes(name);
    ASSERT_FALSE(original.empty()) << name;
    bool lexer = std::string(name).find("LEX") != std::string::npos;
    for (int round = 0; round < 300; ++round) {
      Bytes bytes = original;
      // One to four changes per round; on average one in three sets the byte to 0xFF, the others
      // flip one bit.
      int flips = 1 + int(random() % 4);
      for (int f = 0; f < flips; ++f) {
        std::size_t at = random() % bytes.size();
        bytes[at] = static_cast<unsigned char>(random() % 3 == 0 ? 0xFF : bytes[at] ^ (1u << (random() % 8)));
      }
      std::unique_ptr<unsigned char[]> holder;
      BuiltinResource block = Prefix(bytes, bytes.size(), holder);
      int code = lexer ? Failure([&] { SSLexTable{block}; }).first : Failure([&] { SSYaccTable{block}; }).first;
      // -1 means the table loaded: a change can leave a table that is still consistent, and that
      // is accepted.
      if (code != -1) {
        EXPECT_TRUE((lexer ? lexCodes : yaccCodes).count(code)) << name << " code " << code;
      }
    }
  }
}

}  // namespace
}  // namespace parser::testing
