// CodeGenerator: TCodeGenerator, which translates the value trees of a compiled model into the
// machine's instruction list — frames, let blocks and their slots, branches, inline iteration
// bodies and chained calls of GELLO-defined methods — with the source line of every instruction.
//
// Use (TGelloVM::Compile does this for a machine):
//
//   TCodeGenerator generator;
//   TLineRecords lines;
//   TGelloProgram program = generator.Translate(globals, &lines);  // errors: util::Exception
//   for (const TCodeWarning& w : program.Warnings()) ...              // report as warning lines
//   vm->Load(std::move(program));
//
// Layout. The main block is one frame at position 0 (ENTER, its code, LEAVE dropping Self); every
// GELLO-defined method that code calls follows as a frame of its own, translated once, newest
// first. Slot 0 of a frame holds the saved frame pointer; let variables, iterators and
// accumulators take the next free slots (their Index is set to the slot); a let block's slots are
// free again after the block, so sibling blocks share them, while the slots of an iteration stay
// taken. Only the main block's let variables are recorded in the results (LOCALVAR); those of
// GELLO-defined methods are not. Parameters and Self have negative slots (see Machine.h for the
// frame layout). A CALL of a method not yet translated holds the position of the previous such
// call (−1 for the first): the chain is patched with the method's entry address when its body is
// translated.
//
// Lines. Each instruction gets the line of the node it is emitted for, or of the nearest enclosing
// node that has a line record (0 when none has); frame entry and exit get 0.
//
// Attributes. A def: attribute with an initial expression is read by calling that expression as a
// method of the object read from (its frame like any GELLO-defined method's); an attribute
// without one, and a part of a tuple, reads the stored property.
#pragma once

#include "gello/model/Interfaces.h"
#include "gello/vm/Program.h"
#include "util/RefCounted.h"

#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gello {

// The source lines of the nodes that produced code, in translation order.
using TLineRecords = std::vector<util::Ref<IRTTILineInfo>>;

class TCodeGenerator {
public:
  TCodeGenerator();
  ~TCodeGenerator();
  TCodeGenerator(const TCodeGenerator&) = delete;
  TCodeGenerator& operator=(const TCodeGenerator&) = delete;

  // Translates the main block of globals' Main package (a model without one: a program answering
  // null) and every GELLO-defined method it calls; appends the line records of the translated
  // nodes to `lineRecords` (may be null). Let blocks are numbered on from the previous Translate of
  // this generator: only block 0 records its variables under their plain names. Unknown node
  // kinds raise "undefined value " + the node's description; unknown collection operations
  // "undefined collection operator " + name.
  TGelloProgram Translate(IRTTIGlobals* globals, TLineRecords* lineRecords);

private:
  // A GELLO-defined method called by the program: its entry address once translated; before,
  // the position of the newest CALL of it (−1: none yet), the head of the chain of its calls.
  struct TMethodDetail {
    util::Ref<IRTTIMethod> method;
    std::int32_t address = -1;
    bool translated = false;
  };

  // Forgets everything of a translation but the block numbering.
  void Reset();
  // Emits the code that leaves the node's value on the stack. `constructionType` is the class a
  // tuple or collection literal constructs.
  void CompileValue(IRTTIValue* node, IRTTIClass* constructionType);
  // One function per node kind.
  void CompileStatements(IRTTIValue* node, IRTTIClass* constructionType);
  void CompileLiteral(IRTTIValue* node, IRTTIClass* constructionType);
  void CompileMethodCall(IRTTIValue* node, IRTTIClass* constructionType);
  void CompilePropertyRef(IRTTIValue* node, IRTTIClass* constructionType);
  void CompileConditional(IRTTIValue* node, IRTTIClass* constructionType);
  void CompileTupleValue(IRTTIValue* node, IRTTIClass* constructionType);
  void CompileCollectionValue(IRTTIValue* node, IRTTIClass* constructionType);
  void CompileCollectionMethod(IRTTIValue* node, IRTTIClass* constructionType);
  // Translates the bodies of the methods called so far and not yet translated, newest first.
  void CompilePendingMethods();
  void CompileMethodBody(IRTTIMethod* method);
  // A CALL of `method` for the position `position` it is about to occupy.
  std::unique_ptr<T_CALL> CallInstruction(IRTTIMethod* method, std::int32_t position);
  // The method without parameters whose body is the initial expression of a def: attribute,
  // made once per attribute: reading the attribute calls it on the object read from.
  util::Ref<IRTTIMethod> DerivedAttributeMethod(IRTTIProperty* attribute);

  // Starts a frame: slot 0 reserved, ENTER emitted (its size is set by EndFrame).
  T_ENTER& BeginFrame();
  void EndFrame(T_ENTER& enter, std::int32_t dropCount);
  // The next free local slot of the frame being translated (raises the frame size as needed).
  std::int32_t NewLocal();
  void AddVisible(IRTTIProperty* variable);
  // The newest visible variable of that name (case-sensitive), or null.
  util::Ref<IRTTIProperty> FindVisible(const std::string& name) const;
  void RemoveVisible(IRTTIProperty* variable);
  void Warn(IRTTIValue* node, const std::string& message);
  // The code of a call whose method is unknown or implemented by nothing: null in its place.
  void EmitNullResult(std::int32_t argumentCount);
  // Appends an instruction for the current source line; answers it for later patching.
  TGelloInstruction& Emit(std::unique_ptr<TGelloInstruction> instruction);
  template <class T, class... Args>
  T& Emit(Args&&... args) {
    return static_cast<T&>(Emit(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  std::int32_t CodeCount() const { return program_.Count(); }

  TGelloProgram program_;  // the program being translated
  std::int32_t line_ = 0;  // the source line of the code being emitted
  bool recordVariables_ = true;  // let variables are recorded in the results (main block only)
  std::vector<util::Ref<IRTTIProperty>> visible_;
  std::int32_t nextLocal_ = 0;
  std::int32_t maxLocals_ = 0;
  std::int32_t blockCounter_ = 0;  // never reset: numbers the let blocks of every translation
  TLineRecords* lineRecords_ = nullptr;
  std::vector<TMethodDetail> methodDetails_;
  std::vector<std::size_t> pendingMethods_;  // indexes into methodDetails_
  std::vector<std::pair<util::Ref<IRTTIProperty>, util::Ref<IRTTIMethod>>> derivedAttributes_;
};

}  // namespace gello
