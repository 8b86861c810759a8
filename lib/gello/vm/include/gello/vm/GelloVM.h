// GelloVM: TGelloVM, the GELLO virtual machine as the compiler and the application use it — it
// keeps the machine (Machine.h) and has its program made by a code generator (CodeGenerator.h).
//
// Use: make a VM, Compile it once against the compiler's global scope (the main block of its Main
// package and every GELLO-defined method that code calls), then Run it any number of times:
//
//   util::Ref<TGelloVM> vm = TGelloVM::Create();
//   TLineRecords lines;
//   vm->Compile(globals, &lines);              // errors: util::Exception ("undefined value ...")
//   for (const TCodeWarning& w : vm->Warnings()) ...   // report as warning lines
//   util::Ref<IOCLAny> result = vm->Run(self, results);  // EOCLException etc. end the run
//   // after such an error: vm->FailureLine(), the source line of the instruction that raised it
//
// The listing of the compiled program is ListingLine(i) for i below CodeCount(): "i: text", the
// form the trace's "VM.CODE" listing uses.
//
// Run asserts that a run leaves the stack as it found it ("after execute sp=").
#pragma once

#include "gello/model/Interfaces.h"
#include "gello/runtime/ValueInterfaces.h"
#include "gello/vm/CodeGenerator.h"
#include "gello/vm/Machine.h"
#include "gello/vm/Program.h"
#include "util/Guid.h"
#include "util/RefCounted.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gello {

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
  // Runs this machine's code generator, which numbers let blocks on across the compiles of one
  // machine, and loads its program. A failed translation leaves the previous program loaded.
  void Compile(IRTTIGlobals* globals, TLineRecords* lineRecords) override;
  util::Ref<IOCLAny> Pop() override;
  void Push(IOCLAny* value) override;

  // Takes over a program made elsewhere (by a code generator, or by hand in tests).
  void Load(TGelloProgram program);

  // ---- the program ------------------------------------------------------------------------------
  const TGelloProgram& Program() const { return machine_.Program(); }
  std::int32_t CodeCount() const { return Program().Count(); }
  // position + ": " + text form.
  std::string ListingLine(std::int32_t position) const { return Program().ListingLine(position); }
  // Writes the heading "VM.CODE" and every listing line to the trace.
  void CodeListing() const;
  // Remarks of the translation (calls that yield null because nothing implements them).
  const std::vector<TCodeWarning>& Warnings() const { return Program().Warnings(); }
  // The source line of the instruction at `pc` (0: none, or outside the program).
  std::int32_t SourceLineAt(std::int32_t pc) const { return Program().SourceLineAt(pc); }
  // After a Run that ended with an exception: the source line of the instruction that raised it
  // (inside an iteration body or a called method: the line of that instruction there); 0 when the
  // last Run ended normally or that instruction has no line.
  std::int32_t FailureLine() const { return SourceLineAt(failurePosition_); }

  // The machine's state, for inspection.
  const TMachine& Machine() const { return machine_; }
  // Fixes the date today() answers in later runs ("YYYYMMDD"; "" for the local date).
  void SetToday(std::string date) { machine_.SetToday(std::move(date)); }

private:
  TMachine machine_;
  std::unique_ptr<TCodeGenerator> generator_;  // made by the first Compile
  std::int32_t failurePosition_ = -1;         // the instruction that ended the last Run, −1: none
};

}  // namespace gello
