// GenericParser: table selection (files beside the program or built-in resources) and whole-text parsing.
#include "parser/GenericParser.h"

#include "util/Files.h"

namespace parser {

LanguageTables TGenericParser::LoadTables(const std::string& languageName, const std::string& folder) {
  LanguageTables tables;
  std::string dfa = folder + languageName + ".dfa";
  std::string llr = folder + languageName + ".llr";
  if (util::FileExists(dfa) && util::FileExists(llr)) {
    tables.lexer = std::make_unique<SSLexTable>(dfa);
    tables.parser = std::make_unique<SSYaccTable>(llr);
  } else {
    tables.lexer = std::make_unique<SSLexTable>((languageName + "_LEX").c_str(), kResourceType);
    tables.parser = std::make_unique<SSYaccTable>((languageName + "_YACC").c_str(), kResourceType);
  }
  return tables;
}

TGenericParser::TGenericParser(const std::string& languageName, const LexerClass& lexerClass,
                               const ParserClass& parserClass) {
  LanguageTables tables = LoadTables(languageName, util::ExecutableDir());
  lexerTable_ = std::move(tables.lexer);
  parserTable_ = std::move(tables.parser);
  {
    // The scanner insists on a consumer at creation; the real ones come with each text.
    SSLexConsumer placeholder(0, 1);
    lexer_ = lexerClass(&placeholder, lexerTable_.get());
    lexer_->SetConsumer(nullptr);
  }
  parser_ = parserClass(lexer_.get(), parserTable_.get());
}

TGenericParser::~TGenericParser() {
  parser_.reset();  // the parser refers to the lexer and the tables
  lexer_.reset();
}

bool TGenericParser::QueryInterface(const util::Guid& iid, void** object) {
  if (iid == IGenericParser::IID) {
    *object = static_cast<IGenericParser*>(this);
    return true;
  }
  return util::RefCounted::QueryInterface(iid, object);
}

bool TGenericParser::ParseWith(SSLexConsumer& consumer) {
  // Every text starts with the ordinary rules: a previous text that ended inside a pushed
  // rule set (an unterminated block comment) must not carry its state into this one.
  while (lexer_->ExpressionListDepth() > 1) lexer_->PopExpressionList();
  lexer_->SetConsumer(&consumer);
  try {
    parser_->Reset();
    parser_->Parse();
  } catch (...) {
    lexer_->SetConsumer(nullptr);
    throw;
  }
  lexer_->SetConsumer(nullptr);
  return !parser_->ErrorFlag();
}

bool TGenericParser::ParseFile(const std::string& fileName) {
  SSLexFileConsumer consumer(fileName, 1, kFileGrowth, kFileBufferSize);
  return ParseWith(consumer);
}

bool TGenericParser::ParseText(std::string_view text) {
  const std::string copy(text);
  SSLexStringConsumer consumer(copy, 0);
  return ParseWith(consumer);
}

IGenericParser* TGenericParser::SetParser(SSYacc* parser) {
  if (parser != parser_.get()) parser_.reset(parser);
  return this;
}

}  // namespace parser
