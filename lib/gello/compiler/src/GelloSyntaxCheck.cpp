// GelloSyntaxCheck: the GELLO front with event handlers that collect error lines and expected tokens.
#include "gello/compiler/GelloSyntaxCheck.h"

#include "gello/compiler/Gello_rev2a_norwLex.h"
#include "parser/EngineErrors.h"
#include "parser/SSException.h"

namespace gello {
namespace {

// The GELLO parser without semantic actions: every reduction builds a parse-tree element.
class SyntaxOnlyYaccClass : public parser::SSYacc {
public:
  SyntaxOnlyYaccClass(parser::SSLex* lexer, parser::SSYaccTable* table) : parser::SSYacc(lexer, table) {}

  // The length is unused. A production outside 0 to kProductionCount - 1 raises kYaccInvalidTable;
  // any other gets a bare tree element.
  parser::SSYaccStackElement* Reduce(std::int32_t production, std::int32_t) override {
    if (production < 0 || production >= grammar::Gello_rev2a_norw::kProductionCount)
      parser::Raise(parser::errors::kYaccInvalidTable);
    return NewTreeElement();
  }
};

}  // namespace

// Gives the same "Error: line N offset C " start as FormatMessageLine, followed by the lexeme's
// text.
std::string FormatErrorLine(const parser::SSLexLexeme& lexeme) {
  return "Error: line " + std::to_string(lexeme.Line()) + " offset " + std::to_string(lexeme.Column()) +
         " " + lexeme.TextString();
}

GelloSyntaxCheck::GelloSyntaxCheck()
    : front_(util::MakeRef<parser::TGenericParser>(RegisterGelloTables(),
                                                   parser::LexerClassOf<Gello_rev2a_norwLexClass>(),
                                                   parser::ParserClassOf<SyntaxOnlyYaccClass>())) {
  // Shared by lexer and parser errors. It records only while Run has set collecting_; outside a
  // check, reports are dropped.
  auto reportError = [this](parser::SSLexLexeme& lexeme) {
    if (collecting_) collecting_->errorLines.push_back(FormatErrorLine(lexeme));
  };
  front_->GetLexer()->OnError = reportError;
  front_->GetParser()->OnSyntaxError = reportError;
  front_->GetParser()->OnExpected = [this](const std::vector<std::string>& names) {
    if (!collecting_) return;
    // A later report replaces the earlier names, so the last one wins.
    collecting_->expected = names;
    collecting_->expectedReported = true;
  };
}

GelloSyntaxCheck::~GelloSyntaxCheck() = default;

template <class Parse>
SyntaxCheckResult GelloSyntaxCheck::Run(Parse parse) {
  SyntaxCheckResult result;
  collecting_ = &result;
  // Clears collecting_ on every exit, including an exception that is not an SSException, so no
  // handler writes into a result that no longer exists.
  struct StopCollecting {
    SyntaxCheckResult*& target;
    ~StopCollecting() { target = nullptr; }
  } stop{collecting_};
  try {
    result.accepted = parse();
  } catch (const parser::SSException& failure) {
    result.accepted = false;
    result.message = failure.Message();
    result.code = failure.Code();
  }
  return result;
}

SyntaxCheckResult GelloSyntaxCheck::CheckText(std::string_view text) {
  return Run([&] { return front_->ParseText(text); });
}

SyntaxCheckResult GelloSyntaxCheck::CheckFile(const std::string& fileName) {
  return Run([&] { return front_->ParseFile(fileName); });
}

}  // namespace gello
