// GelloVM: TGelloVM, the stack machine that runs compiled GELLO, and its code generator, which
// translates the value trees of a compiled model into the machine's instruction list.
//
// Use: make a VM, Compile it once against the compiler's global scope (the main block of its Main
// package and every GELLO-defined method that code calls), then Run it any number of times:
//
//   util::Ref<TGelloVM> vm = TGelloVM::Create();
//   TLineRecords lines;
//   vm->Compile(globals, &lines);              // errors: util::Exception ("undefined value ...")
//   for (const TCodeWarning& w : vm->Warnings()) ...   // report as warning lines
//   util::Ref<IOCLAny> result = vm->Run(self, results);  // EOCLException etc. end the run
//
// The listing of the compiled program is Instruction(i).ListingText() for i below CodeCount();
// ListingLine(i) gives "i: text", the form the trace's "VM.CODE" listing uses.
//
// Machine. The stack holds entries that are either a value reference (empty: GELLO's null) or a
// raw integer (a saved frame pointer or a return address); it starts 16 entries long and doubles
// whenever a push would leave no free entry above the new top; entries above the top are always
// empty. sp indexes the top entry (−1: empty stack), fp the entry holding the caller's frame
// pointer, pc the next instruction (−1 before a run).
//
// Frames. A GELLO method with n parameters is entered with Self and its n arguments pushed in that
// order; CALL pushes the return address and ENTER the caller's fp. Slot k of a frame is the entry
// fp + k: slot 0 holds the saved fp, slots 1 and up are locals, slot −1 is the return address,
// parameter i (0-based) is slot −(n + 1) + i and Self is slot −(n + 2). The main program is a
// frame without parameters whose Self (slot −2) and return address Run pushes.
//
// Iteration bodies are laid out inline (jumped over) and run once per element by re-entering the
// machine through Execute; a body ends with RETURN, which brings pc back to the value that the
// inner Execute saved. GELLO method calls are frames on the same stack (no host recursion).
//
// Errors. The machine catches nothing: an error raised by an operation or an instruction ends the
// run with the stack as it was at that moment. Run asserts that a run leaves the stack as it found
// it ("after execute sp=").
#pragma once

#include "gello/model/Interfaces.h"
#include "gello/runtime/ValueInterfaces.h"
#include "gello/vm/Instructions.h"
#include "util/Guid.h"
#include "util/RefCounted.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gello {

// The source lines of the nodes that produced code, in translation order.
using TLineRecords = std::vector<util::Ref<IRTTILineInfo>>;

// A remark of the code generator that a compiler reports as a warning line.
struct TCodeWarning {
  std::int32_t line = 0;  // the node's source line; 0 when it has none
  std::string message;
};

class IGelloVM : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{05ABD57A-254A-4DF7-BF3E-F3F2BFEDE384}");

  // 3: pushes pc as a raw return address, runs from startPC until pc is back at that value, and
  // answers the value then popped from the top.
  virtual util::Ref<IOCLAny> Execute(std::int32_t startPC) = 0;
  // 4: runs the program with Self = self; records each top-level variable and the result
  // ("<Result>") in `results` (may be null).
  virtual util::Ref<IOCLAny> Run(IOCLAny* self, IRTTIClassInstance* results) = 0;
  // 5: translates the program (the main block of globals' Main package and the methods it
  // calls), appends the source lines of the translated nodes to `lineRecords` (may be null) and
  // writes the code listing to the trace.
  virtual void Compile(IRTTIGlobals* globals, TLineRecords* lineRecords) = 0;
  // 6: the top entry's value (the entry is emptied).
  virtual util::Ref<IOCLAny> Pop() = 0;
  // 7: a new top entry holding `value`.
  virtual void Push(IOCLAny* value) = 0;
};

class TGelloVM final : public util::RefCounted, public virtual IGelloVM, public IOCLExecutor {
public:
  TGelloVM();
  ~TGelloVM() override;
  static util::Ref<TGelloVM> Create();

  bool QueryInterface(const util::Guid& iid, void** object) override;

  // IGelloVM (and the executor that collection operations call back).
  util::Ref<IOCLAny> Execute(std::int32_t startPC) override;
  util::Ref<IOCLAny> Run(IOCLAny* self, IRTTIClassInstance* results) override;
  void Compile(IRTTIGlobals* globals, TLineRecords* lineRecords) override;
  util::Ref<IOCLAny> Pop() override;
  void Push(IOCLAny* value) override;

  // ---- the compiled program -------------------------------------------------------------------
  std::int32_t CodeCount() const { return static_cast<std::int32_t>(code_.size()); }
  const TGelloInstruction& Instruction(std::int32_t position) const { return *code_.at(position); }
  // position + ": " + text form.
  std::string ListingLine(std::int32_t position) const;
  // Writes the heading "VM.CODE" and every listing line to the trace.
  void CodeListing() const;
  // Remarks of the last Compile (calls that yield null because nothing implements them).
  const std::vector<TCodeWarning>& Warnings() const { return warnings_; }

  // ---- code generation (used by Compile; public for compilers and tests) ---------------------
  // Emits the code that leaves the node's value on the stack. `constructionType` is the class a
  // tuple or collection literal constructs. Unknown node kinds raise "undefined value " + the
  // node's description; unknown collection operations "undefined collection operator " + name.
  void CompileValue(IRTTIValue* node, IRTTIClass* constructionType);
  // The next free local slot of the frame being translated (raises the frame size as needed).
  std::int32_t NewLocal();
  void AddVisible(IRTTIProperty* variable);
  // The newest visible variable of that name (case-sensitive), or null.
  util::Ref<IRTTIProperty> FindVisible(const std::string& name) const;
  // A CALL of `method` for the position `position` it is about to occupy (see Compile).
  std::unique_ptr<T_CALL> CallInstruction(IRTTIMethod* method, std::int32_t position);
  // Translates the bodies of the methods called so far and not yet translated, newest first.
  void CompilePendingMethods();
  // Appends an instruction; answers it for later patching.
  TGelloInstruction& Emit(std::unique_ptr<TGelloInstruction> instruction);
  template <class T, class... Args>
  T& Emit(Args&&... args) {
    return static_cast<T&>(Emit(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  // ---- machine state (inspection) ------------------------------------------------------------
  std::int32_t StackPointer() const { return sp_; }
  std::int32_t FramePointer() const { return fp_; }
  std::int32_t ProgramCounter() const { return pc_; }
  std::int32_t StackCapacity() const { return static_cast<std::int32_t>(values_.size()); }
  // The value of entry `index` (null for an empty or raw entry) and its raw integer (0 unless raw).
  IOCLAny* StackValue(std::int32_t index) const { return values_.at(index).get(); }
  std::int64_t StackRaw(std::int32_t index) const { return raws_.at(index); }
  // Trace descriptions: a value as its implementing class, " as " and its interface's name, or
  // "<nil>"; an entry that holds no value as "<" + its raw integer + ">".
  static std::string DescribeValue(IOCLAny* value);
  std::string DescribeEntry(std::int32_t index) const;

private:
#define GELLO_VM_FRIEND(cls, keyword, effect) friend class cls;
  GELLO_VM_INSTRUCTIONS(GELLO_VM_FRIEND)
#undef GELLO_VM_FRIEND
  friend class TIterationInstruction;
  friend class TFilterInstruction;
  friend class TQuantifierInstruction;

  // A GELLO-defined method called by the program: its entry address once translated; before,
  // the position of the newest CALL of it (−1: none yet), the head of the chain of its calls.
  struct TMethodDetail {
    util::Ref<IRTTIMethod> method;
    std::int32_t address = -1;
    bool translated = false;
  };

  // Machine operations of the instructions (MachineInline.h).
  inline util::Ref<IOCLAny>& Entry(std::int32_t index);
  inline util::Ref<IOCLAny>& Local(std::int32_t slot);
  inline util::Ref<IOCLAny>& Top();
  inline void PushValue(util::Ref<IOCLAny> value);
  inline util::Ref<IOCLAny> PopValue();
  inline void PushRaw(std::int64_t value);
  inline std::int64_t PopRaw();
  inline void Drop(std::int32_t count);
  inline void Reserve(std::int32_t count);
  // Makes the stack at least `entries` long, doubling it.
  void Grow(std::int32_t entries);
  // Records `value` under `name` in the results instance (nothing without one).
  void Record(const std::string& name, IOCLAny* value);
  // The trace line of one step of the run loop (off the hot path).
  void TraceStep(const TGelloInstruction& instruction) const;

  // Code generation, one function per node kind (CodeGenerator.cpp).
  void CompileStatements(IRTTIValue* node, IRTTIClass* constructionType);
  void CompileLiteral(IRTTIValue* node, IRTTIClass* constructionType);
  void CompileMethodCall(IRTTIValue* node, IRTTIClass* constructionType);
  void CompilePropertyRef(IRTTIValue* node, IRTTIClass* constructionType);
  void CompileConditional(IRTTIValue* node, IRTTIClass* constructionType);
  void CompileTupleValue(IRTTIValue* node, IRTTIClass* constructionType);
  void CompileCollectionValue(IRTTIValue* node, IRTTIClass* constructionType);
  void CompileCollectionMethod(IRTTIValue* node, IRTTIClass* constructionType);
  void CompileMethodBody(IRTTIMethod* method);
  // Starts a frame: slot 0 reserved, ENTER emitted (its size is set by EndFrame).
  T_ENTER& BeginFrame();
  void EndFrame(T_ENTER& enter, std::int32_t dropCount);
  void RemoveVisible(IRTTIProperty* variable);
  void Warn(IRTTIValue* node, const std::string& message);
  // The code of a call whose method is unknown or implemented by nothing: null in its place.
  void EmitNullResult(std::int32_t argumentCount);

  // Run-time state.
  std::vector<std::unique_ptr<TGelloInstruction>> code_;
  std::vector<util::Ref<IOCLAny>> values_;
  std::vector<std::int64_t> raws_;
  std::int32_t sp_ = -1;
  std::int32_t fp_ = -1;
  std::int32_t pc_ = -1;
  util::Ref<IRTTIClassInstance> results_;

  // Compile-time state.
  std::vector<util::Ref<IRTTIProperty>> visible_;
  std::int32_t nextLocal_ = 0;
  std::int32_t maxLocals_ = 0;
  std::int32_t blockCounter_ = 0;
  TLineRecords* lineRecords_ = nullptr;
  std::vector<TMethodDetail> methodDetails_;
  std::vector<std::size_t> pendingMethods_;  // indexes into methodDetails_
  std::vector<TCodeWarning> warnings_;
};

}  // namespace gello
