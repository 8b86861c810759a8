// GelloCompilerV11: the GELLO parser front and the compiled program with its line records.
#include "gello/compiler/GelloCompilerV11.h"

#include "gello/compiler/Gello_rev2a_norwLex.h"

#include <typeinfo>

namespace gello {

// RegisterGelloTables registers the grammar's built-in resources before the base constructor
// receives the language name and the lexer and parser classes.
TGelloV1_1Parser::TGelloV1_1Parser()
    : parser::TGenericParser(RegisterGelloTables(), parser::LexerClassOf<Gello_rev2a_norwLexClass>(),
                             parser::ParserClassOf<Gello_rev2a_norwYaccClass>()) {}

util::Ref<TGelloV1_1Parser> TGelloV1_1Parser::Create() { return util::MakeRef<TGelloV1_1Parser>(); }

bool TGelloV1_1Parser::QueryInterface(const util::Guid& iid, void** object) {
  if (iid == IGelloV1_1Parser::IID) {
    *object = static_cast<IGelloV1_1Parser*>(this);
    return true;
  }
  return parser::TGenericParser::QueryInterface(iid, object);
}

// Throws std::bad_cast when the installed parser is not a Gello_rev2a_norwYaccClass, for example
// after SetParser was given another class.
Gello_rev2a_norwYaccClass* TGelloV1_1Parser::GelloParser() {
  auto* gello = dynamic_cast<Gello_rev2a_norwYaccClass*>(GetParser());
  if (!gello) throw std::bad_cast();
  return gello;
}

IGelloV1_1Parser* TGelloV1_1Parser::SetGelloParser(Gello_rev2a_norwYaccClass* parser) {
  SetParser(parser);
  return this;
}

// LineInfos is emptied first so that the records of an earlier compile do not mix with this one.
// Warnings from the VM go through ReportCodeWarning, which reports them with column 0.
util::Ref<TGelloVM> TGelloV1_1Parser::CompiledProgram() {
  Gello_rev2a_norwYaccClass& gello = *GelloParser();
  util::Ref<TGelloVM> vm = TGelloVM::Create();
  gello.LineInfos.clear();
  vm->Compile(gello.Globals.get(), &gello.LineInfos);
  for (const TCodeWarning& warning : vm->Warnings()) gello.ReportCodeWarning(warning.line, warning.message);
  return vm;
}

}  // namespace gello
