// XMLReader: token names, the registration of the XML tables, the XML parser class and TXMLDoc::LoadFromFile on the parsing engine.
#include "XML/XMLReader.h"

#include "grammar/xmllite.h"
#include "parser/BuiltinResources.h"
#include "parser/SSLexConsumer.h"
#include "parser/SSLexTable.h"
#include "parser/SSYaccTable.h"
#include "XMLArena.h"

#include <string>

namespace xml {

// The scanner and parser tables of a document, loaded from the built-in resources (registered
// first) on its first parse.
struct XMLReaderTables {
  parser::SSLexTable lexer{grammar::xmllite::kLexerResource, parser::kResourceType};
  parser::SSYaccTable parser{grammar::xmllite::kParserResource, parser::kResourceType};
};

void RegisterXmlTables() { parser::RegisterBuiltinResources(grammar::xmllite::Resources()); }

void XMLReaderTablesDeleter::operator()(XMLReaderTables* tables) const { delete tables; }

namespace {

// The file consumer's buffer and growth step.
constexpr std::int32_t kFileBufferSize = 32768;
constexpr std::int32_t kFileGrowth = 32768;

}  // namespace

// --- xmlliteLexClass ----------------------------------------------------------------------------

std::string xmlliteLexClass::TokenName(std::int32_t token) const {
  return parser::TokenNameIn(grammar::xmllite::kTokenNames, token);
}

// --- TMyStackElement ----------------------------------------------------------------------------

void TMyStackElement::ClearText() {
  textLexeme_.reset();
  lexemeText_ = {};
  ownText_.clear();
}

void TMyStackElement::PutText(std::string text) {
  ClearText();
  ownText_ = std::move(text);
}

void TMyStackElement::PutLexemeText(parser::SSLexLexeme* lexeme, std::string_view part) {
  ClearText();
  textLexeme_ = lexeme;
  lexemeText_ = part;
}

std::string_view TMyStackElement::TextView() const {
  return textLexeme_ ? lexemeText_ : std::string_view(ownText_);
}

// --- xmlliteYaccClass ---------------------------------------------------------------------------

xmlliteYaccClass::xmlliteYaccClass(parser::SSLex* lexer, parser::SSYaccTable* table, TXMLDoc& document)
    : parser::SSYacc(lexer, table), document_(document), arena_(document.Arena()) {
  OnSyntaxError = [this](parser::SSLexLexeme& lookahead) { RecordSyntaxError(lookahead); };
}

void xmlliteYaccClass::RecordSyntaxError(parser::SSLexLexeme& lookahead) {
  errorLine_ = lookahead.Line();
  errorOffset_ = lookahead.Column();
  errorText_ = lookahead.TextString();
  // The load fails; and where the parser resumes, the open elements are no longer known.
  if (entries_ != TEntries::kNone) entries_ = TEntries::kDone;
}

void xmlliteYaccClass::HandOverEntries(std::string_view listName, const TXMLEntryReader& readEntry) {
  entryListName_ = listName;
  readEntry_ = &readEntry;
  entries_ = TEntries::kBefore;
}

// The list is the first element at the entries' depth with its name; an empty tag of that name
// is the list too, with no entries.
bool xmlliteYaccClass::IsTheList(std::int32_t depth, std::string_view name) const {
  return entries_ == TEntries::kBefore && depth == kEntryDepth && name == entryListName_;
}

void xmlliteYaccClass::OpenedElement(std::string_view name) {
  if (++depth_ > kMaxElementDepth) RaiseNestedTooDeeply();
  if (IsTheList(depth_, name)) {
    entries_ = TEntries::kInside;
    MarkEntryStart();
  }
}

// Reported at the start tag's name, as a syntax error is at its token.
void xmlliteYaccClass::RaiseNestedTooDeeply() {
  parser::SSLexLexeme* at = RhsLexeme(1);
  if (!at) at = Lookahead();
  if (at) {
    errorLine_ = at->Line();
    errorOffset_ = at->Column();
    errorText_ = at->TextString();
  }
  throw EXMLError("elements nested too deeply (limit " + std::to_string(kMaxElementDepth) + ")");
}

void xmlliteYaccClass::EmptyElement(std::string_view name) {
  if (IsTheList(depth_ + 1, name)) entries_ = TEntries::kDone;
}

void xmlliteYaccClass::ClosedElement() {
  if (entries_ == TEntries::kInside && depth_ == kEntryDepth) entries_ = TEntries::kDone;
  --depth_;
}

void xmlliteYaccClass::MarkEntryStart() { entryStart_ = arena_.Position(); }

// Everything the arena gave out since the entry started belongs to the entry's subtree (what the
// list gathers in between is marked as kept), so once the entry is gone its memory is reused.
void xmlliteYaccClass::HandOver(std::unique_ptr<TXMLNode> entry) {
  if (!entryFailure_) {
    try {
      (*readEntry_)(*entry);
    } catch (...) {
      entryFailure_ = std::current_exception();
    }
  }
  entry.reset();
  arena_.Rewind(entryStart_);
}

parser::SSYaccStackElement* xmlliteYaccClass::NewElement() { return new (ElementPool()) TMyStackElement; }

parser::SSLexLexeme* xmlliteYaccClass::RhsLexeme(std::int32_t index) const { return ElementFromRhs(index)->Lexeme(); }

std::string_view xmlliteYaccClass::RhsLexemeText(std::int32_t index) const {
  parser::SSLexLexeme* lexeme = RhsLexeme(index);
  return lexeme ? lexeme->Text() : std::string_view();
}

// --- TXMLDoc::LoadFromFile ----------------------------------------------------------------------

void TXMLDoc::LoadFromFile(const std::string& fileName) { LoadFromFile(fileName, {}, nullptr); }

void TXMLDoc::LoadFromFile(const std::string& fileName, std::string_view listName, const TXMLEntryReader& readEntry) {
  if (!tables_) {
    RegisterXmlTables();
    tables_.reset(new XMLReaderTables);
  }
  // Opening the file fails before the parse, unwrapped.
  parser::SSLexFileConsumer consumer(fileName, 0, kFileGrowth, kFileBufferSize);
  xmlliteLexClass lexer(&consumer, &tables_->lexer);
  std::unique_ptr<xmlliteYaccClass> yacc = parser::SSYacc::Create<xmlliteYaccClass>(&lexer, &tables_->parser, *this);
  if (readEntry) yacc->HandOverEntries(listName, readEntry);
  try {
    yacc->Reset();
    if (yacc->Parse() != 0) throw EXMLError("Parse error in expression");
  } catch (const std::exception& failure) {
    yacc->MarkFailed();
    throw EXMLError("XML error at line: " + std::to_string(yacc->ErrorLine()) +
                    " offset: " + std::to_string(yacc->ErrorOffset()) + " token: " + yacc->ErrorText() +
                    " state: " + std::to_string(lexer.CurrentState()) + " msg: " + failure.what());
  }
  if (std::exception_ptr failure = yacc->EntryFailure()) std::rethrow_exception(failure);
}

}  // namespace xml
