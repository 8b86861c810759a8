// GelloVM: TGelloVM — compiling through its code generator, Run with its results instance and the
// position of a failure, the interface's stack operations and the code listing.
#include "gello/vm/GelloVM.h"

#include "util/Exception.h"
#include "util/Trace.h"

namespace gello {

// Wraps a TMachine behind the IGelloVM interface. Compile translates the globals and line records
// through a code generator made on first use, loads the program into the machine and traces a
// listing. Run starts the machine with a results instance, pushes self and executes from address
// zero. failurePosition_ is reset by each Load and Run and set only when execution throws, so it
// describes the most recent run. Run needs a program already loaded by Compile or Load.
TGelloVM::TGelloVM() = default;

TGelloVM::~TGelloVM() = default;

util::Ref<TGelloVM> TGelloVM::Create() { return util::MakeRef<TGelloVM>(); }

bool TGelloVM::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IGelloVM>(this, iid, object) || RefCounted::QueryInterface(iid, object);
}

// ---- program ----------------------------------------------------------------------------------

void TGelloVM::Compile(IRTTIGlobals* globals, TLineRecords* lineRecords) {
  // The generator is created once and reused by later compiles.
  if (!generator_) generator_ = std::make_unique<TCodeGenerator>();
  Load(generator_->Translate(globals, lineRecords));
  CodeListing();
}

void TGelloVM::Load(TGelloProgram program) {
  machine_.Load(std::move(program));
  // A newly loaded program has no failure yet, so the position from an earlier run is cleared.
  failurePosition_ = -1;
}

void TGelloVM::CodeListing() const {
  // The listing is built only when tracing is on, so untraced compiles skip the per-instruction
  // text.
  if (!util::TraceEnabled()) return;
  util::Trace("VM.CODE");
  for (std::int32_t i = 0; i < CodeCount(); ++i) util::Trace(ListingLine(i));
}

// ---- stack ------------------------------------------------------------------------------------

util::Ref<IOCLAny> TGelloVM::Pop() {
  // The stack pointer indexes the top entry, so -1 means the stack is empty.
  util::Assert(machine_.StackPointer() >= 0, "Pop from an empty stack");
  return machine_.PopValue();
}

void TGelloVM::Push(IOCLAny* value) { machine_.PushValue(util::Ref<IOCLAny>(value)); }

// ---- running ----------------------------------------------------------------------------------

util::Ref<IOCLAny> TGelloVM::Execute(std::int32_t startPC) { return machine_.Execute(startPC); }

util::Ref<IOCLAny> TGelloVM::Run(IOCLAny* self, IRTTIClassInstance* results) {
  util::Assert(!Program().Empty(), "Run before Compile: the machine has no program");
  machine_.Start(results);
  failurePosition_ = -1;
  // The depth before self is pushed: the program must consume self, and the result comes back from
  // Execute instead of staying on the stack.
  const std::int32_t startSp = machine_.StackPointer();
  Push(self);
  util::Ref<IOCLAny> result;
  try {
    result = machine_.Execute(0);
  } catch (...) {
    // The position is saved before the exception goes on, so a caller that catches it can still
    // read where the run failed.
    failurePosition_ = machine_.ExecutingPosition();
    throw;
  }
  // Any other depth means the executed code left entries behind or removed too many, and raises an
  // assertion failure naming the pointer.
  if (machine_.StackPointer() != startSp)
    throw util::AssertionFailure("after execute sp=" + std::to_string(machine_.StackPointer()) +
                                 " (lib/gello/vm/src/GelloVM.cpp, line " + std::to_string(__LINE__) + ")");
  // The final value is recorded under "<Result>" through the same Record call that LOCALVAR uses
  // for named values.
  machine_.Record("<Result>", result.get());
  return result;
}

}  // namespace gello
