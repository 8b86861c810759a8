// The generated GELLO and XML tables, read back from their files in the binary layouts:
// headers and bounds, scanning with a small table walker, parsing with a small LR driver,
// the embedded copies and the grammar headers.
//
// The layout is read here with its own literal offsets, independently of the shared table
// format, so that a mistake there cannot hide behind a writer and a reader that agree.
#include <gtest/gtest.h>

#include "grammar/Gello_rev2a_norw.h"
#include "grammar/xmllite.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Magic words: the lexer one opens each expression list, the parser one opens the parser file.
constexpr std::uint32_t kLexerMagic = 0x53534C58;
constexpr std::uint32_t kParserMagic = 0x53535943;
// Bits of a lexer state record's flags word, as Scan and the layout test read them.
constexpr std::uint32_t kFinal = 0x10, kIgnore = 0x40, kPush = 0x20, kPop = 0x08;
// High bits of a parser action value; the rest, masked with 0x7FFFFFF, is the shift target state
// or the reduce production.
constexpr std::uint32_t kShift = 0x40000000, kReduce = 0x20000000, kAccept = 0x10000000;
constexpr int kInvalid = -99;  // the walker's mark for an invalid token

// Reads a whole generated file from the tables folder; a missing file gives an empty vector, so
// the size assertions fail instead of anything throwing.
Bytes ReadTable(const std::string& name) {
  std::ifstream in(std::string(GELLO_TABLES_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian read with a bounds check, so a corrupt offset throws instead of reading past the
// data; bytes 78 56 34 12 give 0x12345678.
std::uint32_t U32(const Bytes& b, std::size_t at) {
  if (at + 4 > b.size()) throw std::out_of_range("read past the table");
  // The top byte is widened before the shift by 24, so a byte of 0x80 or more does not shift into
  // the sign bit of int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// Same bytes read as signed: FF FF FF FF gives -1, the value of both the beginning-of-input bound
// and the eof symbol.
std::int32_t I32(const Bytes& b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }
std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8); }

// One expression list as the scanner addresses it: offsets from the list's first byte.
struct ListView {
  // Absolute offset of the list in the file; the other three fields are relative to it.
  std::size_t base;
  // State count, read from offset 40 of the list header.
  std::uint32_t states;
  // Offset of the table of row offsets, one word per state.
  std::uint32_t rowOffsets;
  // Offset of the state records, 28 bytes each.
  std::uint32_t records;
};

// Walks the lists back to back: word 0 of the file is their count, the file header is 36 bytes,
// and each list gives its own total size at offset 4, so a wrong size shifts every later list.
std::vector<ListView> Lists(const Bytes& table) {
  std::vector<ListView> lists;
  std::size_t at = 36;
  for (std::uint32_t i = 0; i < U32(table, 0); ++i) {
    lists.push_back({at, U32(table, at + 40), U32(table, at + 48), U32(table, at + 52)});
    at += U32(table, at + 4);
  }
  return lists;
}

// The transition lookup of the scanner: rows are walked until a low bound exceeds c.
int NextState(const Bytes& t, const ListView& list, int state, int c) {
  // Each state's row offset is relative to the list base; a row is a count word followed by
  // 12-byte entries of low, high and next.
  std::size_t row = list.base + U32(t, list.base + list.rowOffsets + 4 * state);
  std::uint32_t count = U32(t, row);
  for (std::uint32_t e = 0; e < count; ++e) {
    std::size_t entry = row + 4 + 12 * e;
    // The beginning-of-input value -1 matches only an entry whose low bound is -1; other entries
    // are skipped rather than ending the search.
    if (c == -1) {
      if (I32(t, entry) == -1) return I32(t, entry + 8);
      continue;
    }
    // Rows ascend, so once a low bound passes c no later entry can hold it; with entries (-1,-1)
    // and (48,57), c of 53 skips the first and returns the second's state.
    if (I32(t, entry) > c) return -1;
    if (c <= I32(t, entry + 4)) return I32(t, entry + 8);
  }
  return -1;
}

struct Record {
  int token;
  int list;
  std::uint32_t flags;
};

Record StateRecord(const Bytes& t, const ListView& list, int state) {
  // Only the first 12 of the 28 bytes are read: token, list to push, flags.
  std::size_t at = list.base + list.records + 28 * state;
  return {I32(t, at), I32(t, at + 4), U32(t, at + 8)};
}

// Longest-match scanning with the beginning-of-input value, ignored tokens and the
// expression-list stack; an invalid token ends the scan with kInvalid.
std::vector<int> Scan(const Bytes& table, const std::string& text) {
  std::vector<ListView> lists = Lists(table);
  // The list stack starts on list 0; its top selects the automaton used for each token.
  std::vector<int> stack{0};
  std::vector<int> tokens;
  std::size_t pos = 0;
  // The -1 value is fed once, before the first character, so the start of the input is matched as
  // its own zero-length token.
  bool bofPending = true;
  for (;;) {
    const ListView& list = lists.at(stack.back());
    // Starting from the start state's record means nothing counts as a match until a final state
    // is reached, unless the start state itself is final.
    Record best = StateRecord(table, list, 0);
    std::size_t bestEnd = pos, read = pos;
    bool readAnything = false;
    // Reading goes on past final states until the transition fails or the text ends, and the last
    // final state seen wins, which gives the longest match.
    for (int state = 0;;) {
      int c;
      if (bofPending) {
        c = -1;
        bofPending = false;
      } else if (read < text.size()) {
        c = static_cast<unsigned char>(text[read++]);
      } else {
        break;
      }
      readAnything = true;
      state = NextState(table, list, state, c);
      if (state < 0) break;
      Record r = StateRecord(table, list, state);
      if (r.flags & kFinal) {
        best = r;
        // After the -1 value, read has not moved, so that match has length 0.
        bestEnd = read;
      }
    }
    // Reached only when the text is used up and -1 was already fed, so empty text yields nothing
    // beyond the beginning-of-input match.
    if (!readAnything) return tokens;
    // No final state was reached: the scan stops with kInvalid and the rest of the text is not
    // scanned.
    if (!(best.flags & kFinal)) {
      tokens.push_back(kInvalid);
      return tokens;
    }
    // Characters read beyond the last final state are scanned again for the next token.
    pos = bestEnd;
    // Pop runs before push, so a record with both flags replaces the top list.
    if (best.flags & kPop) stack.pop_back();
    if (best.flags & kPush) stack.push_back(best.list);
    // Ignored matches still advance the position and change the list stack.
    if (!(best.flags & kIgnore)) tokens.push_back(best.token);
  }
}

// A plain LR driver over the parser table: true when the tokens (eof added) are accepted.
bool Parses(const Bytes& t, std::vector<int> tokens) {
  // -1 is the eof symbol, which accept actions are keyed on.
  tokens.push_back(-1);
  std::vector<std::uint32_t> states{0};
  std::size_t next = 0;
  // The parser header is 20 bytes, followed by one absolute row offset per state.
  auto row = [&](std::uint32_t s) { return static_cast<std::size_t>(U32(t, 20 + 4 * s)); };
  for (;;) {
    std::size_t r = row(states.back());
    // A row holds a word, the goto count at 4, the action count at 8, then 8-byte (value, symbol)
    // pairs: actions first, gotos after them.
    std::uint32_t actions = U32(t, r + 8);
    std::uint32_t value = 0;
    bool found = false;
    // Linear search of the actions for the current token; no entry means the token is a syntax
    // error.
    for (std::uint32_t a = 0; a < actions && !found; ++a) {
      found = I32(t, r + 12 + 8 * a + 4) == tokens[next];
      if (found) value = U32(t, r + 12 + 8 * a);
    }
    if (!found) return false;
    std::uint32_t argument = value & 0x7FFFFFF;
    if (value & kShift) {
      states.push_back(argument);
      ++next;
    } else if (value & kReduce) {
      // Production records start at the offset in header word 16, 8 bytes each: right-side length,
      // then left-side symbol.
      std::size_t production = U32(t, 16) + 8 * argument;
      // Pops one state per right-side symbol: for length 3 the stack [0,4,7,9] becomes [0], then
      // the goto from state 0 on the left side is pushed.
      states.resize(states.size() - U32(t, production));
      std::size_t from = row(states.back());
      std::int32_t lhs = I32(t, production + 4);
      std::uint32_t fromActions = U32(t, from + 8), fromGotos = U32(t, from + 4);
      bool moved = false;
      for (std::uint32_t g = 0; g < fromGotos && !moved; ++g) {
        std::size_t entry = from + 12 + 8 * (fromActions + g);
        if (I32(t, entry + 4) == lhs) {
          states.push_back(U32(t, entry));
          moved = true;
        }
      }
      // A missing goto after a reduction means a broken table, not rejected input, so it throws
      // instead of returning false.
      if (!moved) throw std::logic_error("missing goto");
    } else {
      // Neither shift nor reduce: the input is accepted only if the accept bit is set.
      return (value & kAccept) != 0;
    }
  }
}

// Counts each language's files must have: lexer lists, productions and parser states.
struct Language {
  const char* name;
  std::uint32_t lists;
  std::uint16_t productions;
  std::uint32_t states;
};
const Language kLanguages[] = {{"Gello_rev2a_norw", 2, 228, 388}, {"xmllite", 5, 40, 59}};

TEST(GeneratedTables, LexerTablesFollowTheLayout) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.name);
    Bytes t = ReadTable(std::string(language.name) + ".dfa");
    ASSERT_GT(t.size(), 36u);
    EXPECT_EQ(U32(t, 0), language.lists);
    // The text sits right after the list count in the file header.
    EXPECT_EQ(std::memcmp(&t[4], "XLSS", 4), 0);
    std::size_t end = 36;
    for (const ListView& list : Lists(t)) {
      std::uint32_t size = U32(t, list.base + 4);
      EXPECT_EQ(U32(t, list.base), kLexerMagic);
      EXPECT_EQ(U32(t, list.base + 44), size);
      // Records follow directly after an 88-byte list header, and the row-offset table follows the
      // records, so both offsets are fixed by the state count.
      EXPECT_EQ(list.records, 88u);
      EXPECT_EQ(list.rowOffsets, 88 + 28 * list.states);
      for (std::uint32_t s = 0; s < list.states; ++s) {
        std::uint32_t row = U32(t, list.base + list.rowOffsets + 4 * s);
        std::uint32_t count = U32(t, list.base + row);
        // Each row, with all its entries, must end inside its list.
        ASSERT_LE(row + 4 + 12 * count, size) << "state " << s;
        for (std::uint32_t e = 0; e < count; ++e) {
          std::size_t entry = list.base + row + 4 + 12 * e;
          EXPECT_LE(I32(t, entry), I32(t, entry + 4));
          EXPECT_LT(I32(t, entry + 8), static_cast<std::int32_t>(list.states));
          if (e > 0) {
            // Each low bound lies above the previous high; NextState's early stop depends on this.
            EXPECT_GT(I32(t, entry), I32(t, entry - 12 + 4)) << "rows ascend without overlap";
          }
        }
      }
      // Every list must take the beginning-of-input value from its start state to a final, ignored
      // state with token -1 and no list change, so Scan emits nothing for it.
      int bof = NextState(t, list, 0, -1);
      ASSERT_GE(bof, 0);
      Record r = StateRecord(t, list, bof);
      EXPECT_EQ(r.token, -1);
      EXPECT_EQ(r.flags & (kFinal | kIgnore | kPush | kPop), kFinal | kIgnore);
      end = list.base + size;
    }
    // The lists must tile the file up to its last byte.
    EXPECT_EQ(end, t.size());
  }
}

TEST(GeneratedTables, ParserTablesFollowTheLayout) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.name);
    Bytes t = ReadTable(std::string(language.name) + ".llr");
    ASSERT_GT(t.size(), 20u);
    EXPECT_EQ(U32(t, 0), kParserMagic);
    // The production count is 16 bits, followed by a 16-bit word that must be 0, then the state
    // count at 8.
    std::uint16_t p = U16(t, 4);
    std::uint32_t n = U32(t, 8);
    EXPECT_EQ(p, language.productions);
    EXPECT_EQ(U16(t, 6), 0);
    EXPECT_EQ(n, language.states);
    // Word 12 is the offset of the first row, past the header, row offsets and production records;
    // with n 59 and p 40 that is 20 + 236 + 320 = 576.
    EXPECT_EQ(U32(t, 12), 20 + 4 * n + 8 * p);
    EXPECT_LE(20 + 4 * n + 8 * p, 65528u);
    // Production records start right after the row offsets; this is the word Parses reads them
    // from.
    EXPECT_EQ(U32(t, 16), 20 + 4 * n);
    EXPECT_EQ(U32(t, 16 + 4 * n + 4), 2u);  // production 0: length 2,
    EXPECT_EQ(U32(t, 16 + 4 * n + 8), 0u);  // left side 0
    std::size_t at = 20 + 4 * n + 8 * p;
    for (std::uint32_t s = 0; s < n; ++s) {
      // Rows are contiguous in state order, so each one starts where the previous one ends.
      ASSERT_EQ(U32(t, 20 + 4 * s), at) << "rows follow each other in state order";
      EXPECT_EQ(U32(t, at), 0u);
      std::uint32_t gotos = U32(t, at + 4), actions = U32(t, at + 8);
      for (std::uint32_t a = 0; a < actions; ++a) {
        std::uint32_t value = U32(t, at + 12 + 8 * a);
        std::uint32_t argument = value & 0x7FFFFFF;
        if (value & kShift) {
          EXPECT_LT(argument, n);
        } else if (value & kReduce) {
          // Reductions never name production 0; it is only reached by accepting.
          EXPECT_GE(argument, 1u);
          EXPECT_LT(argument, p);
        } else {
          // Any other value must be exactly the accept bit, keyed on eof.
          EXPECT_EQ(value, kAccept);
          EXPECT_EQ(I32(t, at + 12 + 8 * a + 4), -1);
        }
      }
      for (std::uint32_t g = 0; g < gotos; ++g) {
        std::size_t entry = at + 12 + 8 * (actions + g);
        EXPECT_LT(U32(t, entry), n);
        // Goto symbols must be nonterminal codes, which the grammar numbers from 0x4001.
        EXPECT_GT(I32(t, entry + 4), 0x4000);
      }
      at += 12 + 8 * (actions + gotos);
    }
    // The rows must end exactly at the end of the file.
    EXPECT_EQ(at, t.size());
  }
}

TEST(GeneratedTables, GelloScanning) {
  Bytes t = ReadTable("Gello_rev2a_norw.dfa");
  // Each case lists the exact codes; a final kInvalid shows where the scan stopped, and the
  // characters after it are not scanned.
  struct Case {
    const char* text;
    std::vector<int> tokens;
  } cases[] = {
      {"Self self endPackage EndPackage ENDPACKAGE", {78, 73, 108, 108, 73}},
      {"and android & Set set", {80, 73, 80, 77, 73}},
      {"1..5", {71, 71}},
      {"1 .. 5", {70, 59, 70}},
      {"1e5 1.5e+3 E+5", {70, 73, 71, 69}},
      {"-- note", {96, 96, 73}},
      {"-- note\nx", {73}},
      {"-- a0b", {73}},
      {"a <= b < c <> d != e", {73, 92, 73, 93, 73, 98, 73, 98, 73}},
      {"x->y - z", {73, 81, 73, 96, 73}},
      {"/* a\n * b */ y", {73}},
      {"a_b1 x *| !y", {73, 73, 105, 99, 73}},
      {"'it' \"s\"", {72, 72}},
      {"a_", {73, kInvalid}},
      {"_a", {kInvalid}},
      {"'abc", {kInvalid}},
      {"a\vb", {73, kInvalid}},
      {"$", {kInvalid}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Scan(t, c.text), c.tokens);
  }
}

TEST(GeneratedTables, XmlScanning) {
  Bytes t = ReadTable("xmllite.dfa");
  // Same form as the GELLO cases, run on the XML lexer, which has five expression lists.
  struct Case {
    const char* text;
    std::vector<int> tokens;
  } cases[] = {
      {"<a x=\"1\">t\n</a>\n", {55, 52, 52, 61, 53, 56, 65, 57, 52, 56}},
      {"<!--c--->", {54, 70, 69}},
      {"<!--a->b-- c-->", {54, 70, 69}},
      {"<?xml?>\n<!DOCTYPE x>", {59, 52, 60, 64, 71, 56}},
      {"<!--c-->\r\n<r/>", {54, 70, 69, 65, 55, 52, 58}},
      {"<r>\r<x/>", {55, 52, 56, 55, 52, 58}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Scan(t, c.text), c.tokens);
  }
}

TEST(GeneratedTables, ScannedTextParses) {
  Bytes gelloLex = ReadTable("Gello_rev2a_norw.dfa"), gello = ReadTable("Gello_rev2a_norw.llr");
  Bytes xmlLex = ReadTable("xmllite.dfa"), xml = ReadTable("xmllite.llr");
  // References into the tables loaded above, which outlive the case array.
  struct Case {
    const Bytes& lexer;
    const Bytes& parser;
    const char* text;
    bool accepted;
  } cases[] = {
      {gelloLex, gello, "1 + 2 * 3 = 7 and not x", true},
      {gelloLex, gello, "let x : Integer = 1 in -x", true},
      {gelloLex, gello, "Sequence{1 .. 3}->select(i | i > 1)", true},
      {gelloLex, gello, "package p context C def: a : Integer = 1 EndPackage", true},
      {gelloLex, gello, "", false},
      {gelloLex, gello, "Sequence{1..3}", false},
      {gelloLex, gello, "let x : Integer = 1 (x)", false},
      {gelloLex, gello, "set{1, 2}", false},
      {xmlLex, xml, "<?xml version=\"1.0\"?>\n<a x=\"1\"><b/>t<!--c--></a>\n", true},
      {xmlLex, xml, "<!--c-->\n<r/>", true},
      {xmlLex, xml, "<!--c-->\r\n<r/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Parses runs on whatever Scan returned, so empty text reaches it as eof alone.
    EXPECT_EQ(Parses(c.parser, Scan(c.lexer, c.text)), c.accepted);
  }
}

// What a language's generated header says of it, and its embedded tables.
struct GeneratedLanguage {
  const char* name;
  const char* lexerResource;
  const char* parserResource;
  // The embedded copies, the lexer table first and then the parser table, as the tests index them.
  std::span<const parser::BuiltinResource> resources;
  std::span<const parser::TokenNameEntry> tokenNames;
  std::span<const parser::ProductionEntry> productions;
  // Signed in the header; compared with the unsigned count in the parser file.
  std::int32_t stateCount;
};

// Both languages in a fixed order, which the name table of BuiltinBlocksEqualTheTableFiles follows
// by index.
std::vector<GeneratedLanguage> GeneratedLanguages() {
  namespace gello = grammar::Gello_rev2a_norw;
  namespace xml = grammar::xmllite;
  return {{gello::kLanguageName, gello::kLexerResource, gello::kParserResource, gello::Resources(),
           gello::kTokenNames, gello::kProductions, gello::kStateCount},
          {xml::kLanguageName, xml::kLexerResource, xml::kParserResource, xml::Resources(), xml::kTokenNames,
           xml::kProductions, xml::kStateCount}};
}

TEST(GeneratedTables, BuiltinBlocksEqualTheTableFiles) {
  // Per language: its name, the lexer resource name and the parser resource name, in the order
  // GeneratedLanguages returns them.
  const char* names[][3] = {{"Gello_rev2a_norw", "GELLO_REV2A_NORW_LEX", "GELLO_REV2A_NORW_YACC"},
                            {"xmllite", "XMLLITELEX", "XMLLITEYACC"}};
  std::vector<GeneratedLanguage> languages = GeneratedLanguages();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    const GeneratedLanguage& language = languages[i];
    SCOPED_TRACE(names[i][0]);
    EXPECT_STREQ(language.name, names[i][0]);
    EXPECT_STREQ(language.lexerResource, names[i][1]);
    EXPECT_STREQ(language.parserResource, names[i][2]);
    ASSERT_EQ(language.resources.size(), 2u);
    const char* files[] = {".dfa", ".llr"};
    for (std::size_t t = 0; t < 2; ++t) {
      const parser::BuiltinResource& r = language.resources[t];
      EXPECT_STREQ(r.name, names[i][1 + t]);
      EXPECT_STREQ(r.type, "BIN");
      // The embedded bytes must equal the file byte for byte, so a header out of step with its
      // tables fails here.
      EXPECT_EQ(Bytes(r.data, r.data + r.size), ReadTable(std::string(language.name) + files[t]));
    }
  }
}

// The header's productions and counts are those of the parser table, and it names every token
// the scanner returns or the parser expects.
TEST(GeneratedTables, GrammarHeadersAgreeWithTheTables) {
  for (const GeneratedLanguage& language : GeneratedLanguages()) {
    SCOPED_TRACE(language.name);
    Bytes t = ReadTable(std::string(language.name) + ".llr");
    std::uint16_t p = U16(t, 4);
    std::uint32_t n = U32(t, 8);
    ASSERT_EQ(language.productions.size(), p);
    EXPECT_EQ(static_cast<std::uint32_t>(language.stateCount), n);
    for (std::uint32_t i = 0; i < p; ++i) {
      std::size_t record = U32(t, 16) + 8 * i;
      EXPECT_EQ(static_cast<std::uint32_t>(language.productions[i].length), U32(t, record)) << "production " << i;
      EXPECT_EQ(language.productions[i].leftSide, I32(t, record + 4)) << "production " << i;
    }
    // True when some header entry names the token; a linear search.
    auto named = [&](int token) {
      for (const parser::TokenNameEntry& entry : language.tokenNames)
        if (entry.token == token) return true;
      return false;
    };
    // Both -1, the eof symbol Parses appends, and -2 must be named.
    EXPECT_TRUE(named(-1) && named(-2));
    for (std::uint32_t s = 0; s < n; ++s) {
      std::size_t row = U32(t, 20 + 4 * s);
      // Every symbol with an action in any state must be named, eof included.
      for (std::uint32_t a = 0; a < U32(t, row + 8); ++a)
        EXPECT_TRUE(named(I32(t, row + 12 + 8 * a + 4))) << "state " << s;
    }
    Bytes lexer = ReadTable(std::string(language.name) + ".dfa");
    for (const ListView& list : Lists(lexer))
      for (std::uint32_t s = 0; s < list.states; ++s) {
        Record r = StateRecord(lexer, list, static_cast<int>(s));
        // Only final, non-ignored states yield tokens that Scan emits, so only their tokens must
        // be named.
        if ((r.flags & kFinal) && !(r.flags & kIgnore)) {
          EXPECT_TRUE(named(r.token)) << "token " << r.token;
        }
      }
  }
}

}  // namespace
