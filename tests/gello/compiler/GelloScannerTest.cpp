// GelloScannerTest: GELLO spellings scanned with the generated GELLO lexer table, and the token names.
#include "gello/compiler/Gello_rev2a_norwLex.h"
#include "parser/SSLexTable.h"
#include "parser/SSRef.h"
#include "parser/SSYaccTable.h"

#include <gtest/gtest.h>

namespace gello {
namespace {

// One scanned lexeme as token, line and column. The defaulted == and the stream operator let
// EXPECT_EQ compare and print whole vectors.
struct Scanned {
  std::int32_t token;
  std::int32_t line;
  std::int32_t column;
  friend bool operator==(const Scanned&, const Scanned&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Scanned& s) {
    return os << s.token << "@" << s.line << ":" << s.column;
  }
};

class GelloScannerTest : public ::testing::Test {
protected:
  // Members initialize in declaration order, so this registration runs before table_ is built.
  // Declaring table_ first would load its table before registration.
  const char* language_ = RegisterGelloTables();  // before table_ loads the GELLO lexer table
  parser::SSLexTable table_{"GELLO_REV2A_NORW_LEX", "BIN"};

  // Scans the whole text with a fresh lexer until Scan returns null. The end of input adds no
  // entry.
  std::vector<Scanned> Scan(std::string_view text) {
    parser::SSLexStringConsumer consumer(text, 0);
    Gello_rev2a_norwLexClass lexer(&consumer, &table_);
    std::vector<Scanned> out;
    while (parser::SSLexLexeme* raw = lexer.Scan()) {
      // Each raw lexeme is held in an SSRef only for the body of the loop, after its token and
      // position are copied out.
      parser::SSRef<parser::SSLexLexeme> lexeme(raw);
      out.push_back({lexeme->Token(), lexeme->Line(), lexeme->Column()});
    }
    return out;
  }
  std::vector<std::int32_t> Tokens(std::string_view text) {
    std::vector<std::int32_t> out;
    for (const Scanned& s : Scan(text)) out.push_back(s.token);
    return out;
  }
};

TEST_F(GelloScannerTest, SpellingsScanToTheirTokens) {
  const std::pair<const char*, std::vector<std::int32_t>> cases[] = {
      {"Self self Set set Sequence sequence Bag bag Tuple tuple Enum", {78, 73, 77, 73, 76, 73, 74, 73, 79, 73, 75}},
      {"endpackage endPackage EndPackage ENDPACKAGE", {108, 108, 108, 73}},
      {"and & or xor *| not ! != <> -> - * /", {80, 80, 100, 105, 105, 99, 99, 98, 98, 81, 96, 102, 83}},
      {"< <= > >= = <<=", {93, 92, 88, 87, 86, 93, 92}},
      {"def Def class Class if If let Let in then else endif Else", {82, 82, 109, 109, 113, 113, 114, 114, 117, 116, 107, 111, 73}},
      {"factory iterate join max min div mod null extends", {84, 90, 91, 94, 95, 89, 97, 118, 110}},
      {"true True false False unknown Unknown TRUE", {103, 103, 85, 85, 104, 104, 73}},
      {"context Context imports Imports package Package", {106, 106, 112, 112, 115, 115}},
      {": , # { } .. ( ) :: . [ ] | ;", {54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67}},
      {"1..5", {71, 71}},
      {"1 .. 5", {70, 59, 70}},
      {"1. .5 1.5e-3 2.E+4 2E+4 1e5 E+5", {71, 71, 71, 71, 70, 69, 70, 73, 69}},
      {"a_b1 x9 ab_c_d", {73, 73, 73}},
      {"'it''s' \"a\"", {72, 72, 72}},
      {"x -- note\ny", {73, 73}},
      {"x -- note 10 y", {73, 73}},      // the comment ends at its last zero
      {"x -- note", {73, 96, 96, 73}},   // no line feed and no zero: not a comment
      {"a /* b \n c */ d /* e", {73, 73}},
      {"\t\f\r\n", {}},
  };
  // Token 73 is named "ID" in the name test below. So "ENDPACKAGE", "TRUE" and "Else" scan as
  // plain identifiers, while the other case spellings are keywords.
  for (const auto& [text, tokens] : cases) EXPECT_EQ(Tokens(text), tokens) << text;
}

TEST_F(GelloScannerTest, PositionsFollowTheColumnConvention) {
  EXPECT_EQ(Scan("let x\n  : Integer /* c\n */ y"),
            (std::vector<Scanned>{{114, 1, 0}, {73, 1, 4}, {54, 2, 3}, {73, 2, 5}, {73, 3, 5}}));
}

TEST(GelloTokenNameTest, NamesComeFromOneTable) {
  RegisterGelloTables();
  parser::SSLexTable table("GELLO_REV2A_NORW_LEX", "BIN");
  // An empty consumer is enough, because the lexer is only asked for token names here.
  parser::SSLexStringConsumer consumer("", 0);
  Gello_rev2a_norwLexClass lexer(&consumer, &table);
  const std::pair<std::int32_t, const char*> cases[] = {
      {-1, "eof"},  {-2, "%error"},  {54, ":"},  {59, ".."},  {68, "DECIMAL_LITERAL"}, {73, "ID"},
      {105, "XOR"}, {118, "NULL"},   {0, "Token Not Found"},  {51, "Token Not Found"},
      {53, "Token Not Found"},       {119, "Token Not Found"}, {-3, "Token Not Found"},
  };
  // Only -1 and -2 are named below zero; numbers in the gaps and past 118 all give "Token Not
  // Found".
  for (auto [token, name] : cases) EXPECT_EQ(lexer.TokenName(token), name) << token;

  // Every terminal the parser table can expect has a name.
  parser::SSYaccTable yacc("GELLO_REV2A_NORW_YACC", "BIN");
  // Walks every action of every parser state, so any terminal the parser can expect that has no
  // name shows up with its state.
  for (std::int32_t s = 0; s < yacc.StateCount(); ++s) {
    parser::SSYaccRow row = yacc.Row(s);
    for (std::uint32_t a = 0; a < row.ActionCount(); ++a)
      EXPECT_NE(lexer.TokenName(row.Action(a).symbol), "Token Not Found") << "state " << s;
  }
}

}  // namespace
}  // namespace gello
