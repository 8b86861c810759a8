// ScannerTest: the scan loop, positions, list push/pop, invalid tokens and the consumers on a hand-built table.
#include "MiniLanguage.h"
#include "parser/SSException.h"
#include "parser/SSRef.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace parser::testing {
namespace {

// Reduces a scanned lexeme to comparable values, so a whole token sequence is checked with one
// EXPECT_EQ and printed on a mismatch.
struct Token {
  std::int32_t token;
  std::string text;
  std::int32_t line;
  std::int32_t column;
  friend bool operator==(const Token&, const Token&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Token& t) {
    return os << "{" << t.token << " '" << t.text << "' " << t.line << ":" << t.column << "}";
  }
};

std::vector<Token> ScanAll(SSLex& lexer) {
  std::vector<Token> tokens;
  // Scan returns null at the end of input; each lexeme is wrapped at once, so its reference is let
  // go once its fields are copied.
  while (SSLexLexeme* raw = lexer.Scan()) {
    SSRef<SSLexLexeme> lexeme(raw);
    tokens.push_back({lexeme->Token(), lexeme->TextString(), lexeme->Line(), lexeme->Column()});
  }
  return tokens;
}

std::string WriteTempFile(const std::string& name, const std::string& content) {
  // The process id in the name keeps test runs that happen at the same time from writing the same
  // temp file.
  auto path = std::filesystem::temp_directory_path() / ("gello_scanner_" + std::to_string(::getpid()) + "_" + name);
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

class ScannerTest : public ::testing::Test {
protected:
  Bytes bytes_ = MiniLexTableBytes();
  // The resource points into bytes_, so bytes_ must be declared, and therefore built, before
  // table_.
  SSLexTable table_{AsResource(bytes_)};

  // strip goes to the consumer; the strip test shows that 1 drops carriage returns and end-of-file
  // characters.
  std::vector<Token> ScanText(std::string_view text, std::uint8_t strip = 0) {
    SSLexStringConsumer consumer(text, strip);
    MiniLex lexer(&consumer, &table_);
    return ScanAll(lexer);
  }
};

TEST_F(ScannerTest, ColumnsAreZeroBasedOnLineOneAndOneBasedAfter) {
  // "<=" beats "<"; the "x" that stops "<" is rescanned as the next token.
  EXPECT_EQ(ScanText("ab cd\nef  gh\n<= <x"),
            (std::vector<Token>{{kId, "ab", 1, 0},
                                {kId, "cd", 1, 3},
                                {kId, "ef", 2, 1},
                                {kId, "gh", 2, 5},
                                {kLe, "<=", 3, 1},
                                {kLt, "<", 3, 4},
                                {kId, "x", 3, 5}}));
}

TEST_F(ScannerTest, EmptyTextScansNothingAndRaisesNoEvent) {
  SSLexStringConsumer consumer("", 0);
  MiniLex lexer(&consumer, &table_);
  int events = 0;
  lexer.OnToken = [&](SSLexLexeme&) { ++events; };
  // After the end, Scan keeps returning null, and OnToken fires only for scanned tokens, so here
  // it never fires.
  EXPECT_EQ(lexer.Scan(), nullptr);
  EXPECT_EQ(lexer.Scan(), nullptr);
  EXPECT_EQ(events, 0);
}

TEST_F(ScannerTest, InvalidCharacterCallsErrorEventThenRaisesCode9) {
  SSLexStringConsumer consumer("ab\n  $x", 0);
  MiniLex lexer(&consumer, &table_);
  std::vector<std::string> seen;
  lexer.OnToken = [&](SSLexLexeme& l) { seen.push_back("token " + l.TextString()); };
  lexer.OnError = [&](SSLexLexeme& l) {
    seen.push_back("error " + l.TextString() + " " + std::to_string(l.Line()) + ":" + std::to_string(l.Column()));
  };
  SSRef<SSLexLexeme> first(lexer.Scan());
  auto [code, message] = Failure([&] { lexer.Scan(); });
  EXPECT_EQ(code, 9);
  EXPECT_EQ(message, "SSLex0105e: Invalid token, Line 2, Offset 3, $");
  EXPECT_EQ(seen, (std::vector<std::string>{"token ab", "error $ 2:3"}));
}

TEST_F(ScannerTest, BlockCommentScansInPushedListUntilPopped) {
  EXPECT_EQ(ScanText("a /* b\n<c * / */ d"), (std::vector<Token>{{kId, "a", 1, 0}, {kId, "d", 2, 11}}));

  SSLexStringConsumer open("a /* b <", 0);
  MiniLex lexer(&open, &table_);
  // An unclosed comment still ends the scan without an error.
  EXPECT_EQ(ScanAll(lexer), (std::vector<Token>{{kId, "a", 1, 0}}));
  EXPECT_EQ(lexer.ExpressionListDepth(), 2u);  // the text ended inside the comment
}

TEST_F(ScannerTest, TrailingContextEndsTheMatchAtTheLookaheadMark) {
  // Rule 10 is "ab" followed by "c"; rule 12 is "c".
  LexList list(6);
  // A hand-built list that does not use MiniLanguage, so the match ending at a look-ahead mark can
  // be tested alone.
  list[0].transitions = {{-1, -1, 1}, {'a', 'a', 2}, {'c', 'c', 5}};
  list[1] = {-1, 0x50, {}};
  list[2] = {0, 0, {{'b', 'b', 3}}};
  list[3] = {0, 0x01, {{'c', 'c', 4}}};
  list[4] = {10, 0x90, {}};
  list[5] = {12, 0x10, {}};
  Bytes bytes = BuildLexTable({list});
  SSLexTable table(AsResource(bytes));
  SSLexStringConsumer consumer("abc", 0);
  MiniLex lexer(&consumer, &table);
  // The "c" read as context is not part of rule 10's text; it is scanned again as rule 12 at
  // column 2.
  EXPECT_EQ(ScanAll(lexer), (std::vector<Token>{{10, "ab", 1, 0}, {12, "c", 1, 2}}));
}

TEST_F(ScannerTest, FileConsumerGivesTheSameTokensForEveryBufferSize) {
  const std::string text = "alpha bb\nc /* x\n */ dddddddd 123 <= <\n z;";
  // The string consumer's tokens are the reference. The text has a comment across lines and an
  // eight-letter identifier, so tokens cross buffer boundaries at many sizes.
  const std::vector<Token> expected = ScanText(text);
  ASSERT_EQ(expected.size(), 9u);
  std::string path = WriteTempFile("chunks.txt", text);
  // Sizes run from 1 up to one past the text length, from a buffer shorter than most tokens to one
  // that holds the whole file.
  for (std::int32_t bufferSize = 1; bufferSize <= std::int32_t(text.size()) + 1; ++bufferSize) {
    SSLexFileConsumer consumer(path, 0, 3, bufferSize);
    MiniLex lexer(&consumer, &table_);
    EXPECT_EQ(ScanAll(lexer), expected) << "buffer size " << bufferSize;
  }
  std::remove(path.c_str());
}

// A consumer class the engine does not know: the scanner must take every character through its
// NextChar, and the tokens must be those of the engine's own consumers (which the scanner reads
// through its inline loop).
class CountingConsumer : public SSLexStringConsumer {
public:
  using SSLexStringConsumer::SSLexStringConsumer;
  // Counts each call, then defers to the base, so characters and positions stay exactly those of a
  // string consumer.
  bool NextChar() override {
    ++calls;
    return SSLexStringConsumer::NextChar();
  }
  int calls = 0;
};

TEST_F(ScannerTest, ConsumerOfAnotherClassIsReadThroughItsNextCharWithTheSameTokens) {
  const std::string text = "alpha bb\nc /* x\n */ dddddddd 123 <= <\n z;\n\n<";
  const std::vector<Token> expected = ScanText(text);
  ASSERT_EQ(expected.size(), 10u);
  CountingConsumer consumer(text, 0);
  MiniLex lexer(&consumer, &table_);
  EXPECT_EQ(ScanAll(lexer), expected);
  // Each character at least once, and the beginning-of-input value.
  EXPECT_GT(consumer.calls, int(text.size()));

  // Swapping the consumer between texts switches the way of reading with it.
  SSLexStringConsumer plain(text, 0);
  // The same lexer, already at the end of its first text, reads the plain consumer from its start
  // and gives the same tokens.
  lexer.SetConsumer(&plain);
  EXPECT_EQ(ScanAll(lexer), expected);
}

TEST_F(ScannerTest, FileConsumerThatCannotGrowRejectsATokenLongerThanItsBuffer) {
  std::string path = WriteTempFile("long.txt", "ab abcdefgh");
  // "ab" fits the 4-byte buffer, but "abcdefgh" does not, so the second Scan raises code 1 and
  // names the buffer size.
  SSLexFileConsumer consumer(path, 0, 0, 4);
  MiniLex lexer(&consumer, &table_);
  SSRef<SSLexLexeme> first(lexer.Scan());
  EXPECT_EQ(first->TextString(), "ab");
  auto [code, message] = Failure([&] { lexer.Scan(); });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(message, "SSLex0103e: Lexeme too long, 4");
  std::remove(path.c_str());

  // Opening fails in the constructor, before any scan, with code 0 and the path in the message.
  auto [openCode, openMessage] = Failure([] { SSLexFileConsumer("/nonexistent/in.gello", 1, 0, 16); });
  EXPECT_EQ(openCode, 0);
  EXPECT_EQ(openMessage, "SSLex0101e: Error opening file, /nonexistent/in.gello");
}

TEST_F(ScannerTest, StripRemovesCarriageReturnsAndEndOfFileCharacters) {
  // 26 matches no rule, 13 is a blank: only the strip flag keeps 26 out of the scanner.
  const std::string text = "ab\r\ncd\x1a\r\x1a";
  const std::vector<Token> stripped{{kId, "ab", 1, 0}, {kId, "cd", 2, 1}};
  EXPECT_EQ(ScanText(text, 1), stripped);

  std::string path = WriteTempFile("strip.txt", text);
  // Sizes 1 and 2 put stripped bytes at buffer edges; 64 reads the whole file at once.
  for (std::int32_t bufferSize : {1, 2, 64}) {
    SSLexFileConsumer consumer(path, 1, 2, bufferSize);
    MiniLex lexer(&consumer, &table_);
    EXPECT_EQ(ScanAll(lexer), stripped) << "buffer size " << bufferSize;
  }
  std::remove(path.c_str());

  auto [code, message] = Failure([&] { ScanText(text, 0); });
  EXPECT_EQ(code, 9);
  EXPECT_EQ(message, "SSLex0105e: Invalid token, Line 2, Offset 3, \x1a");
}

TEST_F(ScannerTest, ArgumentAndListErrorsCarryTheirCodes) {
  SSLexStringConsumer consumer("a", 0);
  // The constructor refuses a null consumer or a null table with code 5.
  EXPECT_EQ(Failure([&] { MiniLex(nullptr, &table_); }),
            std::make_pair(5, std::string("SSLex0107e: Table or consumer missing, required")));
  EXPECT_EQ(Failure([&] { MiniLex(&consumer, nullptr); }).first, 5);

  MiniLex lexer(&consumer, &table_);
  // The Mini table has only lists 0 and 1, so index 7 is refused with code 6.
  EXPECT_EQ(Failure([&] { lexer.PushExpressionList(7); }),
            std::make_pair(6, std::string("SSLex0106e: Invalid expression list index, 7")));
  lexer.SwitchExpressionList(1);
  EXPECT_EQ(lexer.CurrentList(), table_.ExpressionList(1));
  // Once the list is switched, the two pops fail in turn with different codes, 7 and then 8.
  EXPECT_EQ(Failure([&] { lexer.PopExpressionList(); }),
            std::make_pair(7, std::string("SSLifo0002e: No top, stack empty")));
  EXPECT_EQ(Failure([&] { lexer.PopExpressionList(); }),
            std::make_pair(8, std::string("SSLifo0004e: Cannot pop empty stack")));
}

TEST(SSExceptionTest, FormatsEachConstructorAndCutsAt255Characters) {
  // With no argument, the format string is kept as it is, "%s" included.
  EXPECT_EQ(SSException(3, "plain %s").Message(), "plain %s");
  EXPECT_EQ(SSException(0, "a.dfa", "SSLex0101e: Error opening file, %s").Message(),
            "SSLex0101e: Error opening file, a.dfa");
  EXPECT_EQ(SSException(1, 42L, "SSLex0103e: Lexeme too long, %ld").Message(), "SSLex0103e: Lexeme too long, 42");
  // The arguments come as token text, offset, line: 7 prints as the Offset and 3 as the Line.
  SSException invalid(9, "$", 7, 3, "SSLex0105e: Invalid token, Line %ld, Offset %ld, %s");
  EXPECT_EQ(invalid.Message(), "SSLex0105e: Invalid token, Line 3, Offset 7, $");
  EXPECT_EQ(invalid.Code(), 9);

  // A 300-character argument makes the message longer than the cap; the message keeps its start
  // and is cut to 255 characters.
  SSException longOne(4, std::string(300, 'x'), "SSLex0104e: Invalid table, %s");
  EXPECT_EQ(longOne.Message().size(), 255u);
  EXPECT_EQ(longOne.Message().rfind("SSLex0104e: Invalid table, xxx", 0), 0u);
}

// Lexemes come from the scanner's block pool; one held by a parse tree outlives the scanner.
TEST_F(ScannerTest, ScannedLexemeOutlivesItsScanner) {
  SSRef<SSLexLexeme> kept;
  {
    SSLexStringConsumer consumer("first second", 0);
    MiniLex lexer(&consumer, &table_);
    SSRef<SSLexLexeme> dropped(lexer.Scan());
    kept = lexer.Scan();
    // Both lexemes are still held here, so two pool blocks are in use.
    EXPECT_EQ(lexer.LexemePool().BlocksInUse(), 2u);
  }
  // kept is read after the lexer, its consumer and its pool have gone out of scope.
  EXPECT_EQ(kept->TextString(), "second");
  EXPECT_EQ(kept->Column(), 6);
}

TEST(SSLexLexemeTest, UseCountAndTextWithZeroBytes) {
  // The text has a zero byte inside and is given with its length; CText still has a terminator
  // after the three bytes.
  SSLexLexeme* lexeme = SSLexLexeme::Create(std::string_view("a\0b", 3), 2, 5, 7);
  EXPECT_EQ(lexeme->Text(), std::string_view("a\0b", 3));
  EXPECT_EQ(lexeme->CText()[3], '\0');
  try {
    // The test expects a new lexeme's use count to be 0, so RefDec raises util::Exception instead
    // of going below zero.
    lexeme->RefDec();
    ADD_FAILURE() << "RefDec at 0 must raise";
  } catch (const util::Exception& e) {
    EXPECT_EQ(e.Message(), "SSLexLexeme.RefDec, Use = 0!!!");
  }
  lexeme->RefInc();
  lexeme->RefInc();
  // After two RefInc calls, the first RefDec reports that the count is not yet zero and the second
  // that it is; the test then deletes the lexeme itself.
  EXPECT_FALSE(lexeme->RefDec());
  EXPECT_TRUE(lexeme->RefDec());
  delete lexeme;
}

}  // namespace
}  // namespace parser::testing
