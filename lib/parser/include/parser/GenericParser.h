// GenericParser: the parser front that owns one language's lexer, parser and tables and parses a whole text or file.
#pragma once

#include "parser/SSLex.h"
#include "parser/SSLexTable.h"
#include "parser/SSYacc.h"
#include "parser/SSYaccTable.h"
#include "util/RefCounted.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace parser {

class IGenericParser : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{6C1F3B52-8E0A-4D37-9B21-5A7E4C90D3F1}");

  virtual SSYacc* GetParser() = 0;
  // Parse a whole file / text; true exactly when no syntax error occurred. Engine failures and
  // whatever the language's Reduce raises pass through as exceptions.
  virtual bool ParseFile(const std::string& fileName) = 0;
  virtual bool ParseText(std::string_view text) = 0;
  // Replaces the parser the front uses and owns; passing the current parser changes nothing.
  virtual IGenericParser* SetParser(SSYacc* parser) = 0;
};

// Creates the lexer of a language over a table (the stand-in for a lexer class reference).
using LexerClass = std::function<std::unique_ptr<SSLex>(SSLexConsumer*, SSLexTable*)>;
// Creates the parser of a language (the stand-in for a parser class reference and its virtual
// constructor).
using ParserClass = std::function<std::unique_ptr<SSYacc>(SSLex*, SSYaccTable*)>;

template <class L>
LexerClass LexerClassOf() {
  return [](SSLexConsumer* consumer, SSLexTable* table) -> std::unique_ptr<SSLex> {
    return std::make_unique<L>(consumer, table);
  };
}
template <class Y>
ParserClass ParserClassOf() {
  return [](SSLex* lexer, SSYaccTable* table) -> std::unique_ptr<SSYacc> {
    return SSYacc::Create<Y>(lexer, table);
  };
}

// The two tables of a language.
struct LanguageTables {
  std::unique_ptr<SSLexTable> lexer;
  std::unique_ptr<SSYaccTable> parser;
};

class TGenericParser : public util::RefCounted, public IGenericParser {
public:
  // Buffer and growth step of the file consumer used by ParseFile.
  static constexpr std::int32_t kFileBufferSize = 32768;
  static constexpr std::int32_t kFileGrowth = 32768;

  // Loads the tables (LoadTables with the folder of the running program), creates the lexer and
  // the parser. The loaders' exceptions leave the constructor.
  TGenericParser(const std::string& languageName, const LexerClass& lexerClass,
                 const ParserClass& parserClass);

  // The table files folder + name + ".dfa" and ".llr" when both exist, otherwise the built-in
  // resources name + "_LEX" and name + "_YACC" of type "BIN", which the language has registered
  // (RegisterBuiltinResources). `folder` ends with a delimiter.
  static LanguageTables LoadTables(const std::string& languageName, const std::string& folder);

  bool QueryInterface(const util::Guid& iid, void** object) override;

  SSYacc* GetParser() override { return parser_.get(); }
  bool ParseFile(const std::string& fileName) override;
  bool ParseText(std::string_view text) override;
  IGenericParser* SetParser(SSYacc* parser) override;

  SSLex* GetLexer() const { return lexer_.get(); }
  SSLexTable* GetLexerTable() const { return lexerTable_.get(); }
  SSYaccTable* GetParserTable() const { return parserTable_.get(); }

protected:
  ~TGenericParser() override;

private:
  // Resets and runs the parser over the consumer; the lexer's consumer is cleared in every case.
  bool ParseWith(SSLexConsumer& consumer);

  std::unique_ptr<SSLexTable> lexerTable_;
  std::unique_ptr<SSYaccTable> parserTable_;
  std::unique_ptr<SSLex> lexer_;
  std::unique_ptr<SSYacc> parser_;
};

}  // namespace parser
