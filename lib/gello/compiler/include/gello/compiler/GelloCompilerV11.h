// GelloCompilerV11: the GELLO compiler front — TGelloV1_1Parser, the parser front with the GELLO classes, and its compiled program.
//
// Use: make one compiler per document and reuse it for every compile of that document:
//
//   util::Ref<TGelloV1_1Parser> compiler = TGelloV1_1Parser::Create();
//   Gello_rev2a_norwYaccClass& gello = *compiler->GelloParser();
//   gello.DefaultModel = "RIM"; gello.SearchPath = "models"; gello.TreeMode = 1;
//   gello.FileName = "a.gello"; gello.Messages = &lines;
//   compiler->ParseFile("a.gello");        // engine failures raise parser::SSException
//   if (gello.ErrorCount == 0) util::Ref<TGelloVM> vm = compiler->CompiledProgram();
#pragma once

#include "gello/compiler/Gello_rev2a_norwReduce.h"
#include "gello/vm/GelloVM.h"
#include "parser/GenericParser.h"

namespace gello {

// The GELLO operations of the compiler front. Its parser-front operations are those of
// IGenericParser, which the compiler object answers as well (TGenericParser holds that interface
// as a plain base, so this one does not repeat it as a second base).
class IGelloV1_1Parser : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{3E5C2A91-7B40-4F6D-8C1A-D2F09B63E5A7}");
  // The parser as the GELLO parser class; another class raises std::bad_cast.
  virtual Gello_rev2a_norwYaccClass* GelloParser() = 0;
  // The same as SetParser.
  virtual IGelloV1_1Parser* SetGelloParser(Gello_rev2a_norwYaccClass* parser) = 0;
};

class TGelloV1_1Parser : public parser::TGenericParser, public IGelloV1_1Parser {
public:
  // The GELLO tables ("Gello_rev2a_norw"), Gello_rev2a_norwLexClass and Gello_rev2a_norwYaccClass.
  TGelloV1_1Parser();
  static util::Ref<TGelloV1_1Parser> Create();

  bool QueryInterface(const util::Guid& iid, void** object) override;

  // IGelloV1_1Parser.
  Gello_rev2a_norwYaccClass* GelloParser() override;
  IGelloV1_1Parser* SetGelloParser(Gello_rev2a_norwYaccClass* parser) override;

  // A new machine whose program is built from the compiled model; LineInfos receives the lines
  // that produced code, and the code generator's remarks become warning lines. Called after a
  // compile without errors; the code generator's failures (util::Exception) pass.
  util::Ref<TGelloVM> CompiledProgram();
};

}  // namespace gello
