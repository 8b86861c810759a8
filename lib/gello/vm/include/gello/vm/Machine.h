// Machine: TMachine, the state of the GELLO stack machine — its program, stack and registers — and
// the operations instructions perform on it, inline for the run loop.
//
// Stack. The stack holds entries that are either a value reference (empty: GELLO's null) or a raw
// integer (a saved frame pointer or a return address); it starts 16 entries long and doubles
// whenever a push would leave no free entry above the new top; entries above the top are always
// empty (no value, raw 0), and a value entry has raw 0. sp indexes the top entry (−1: empty
// stack), fp the entry holding the caller's frame pointer, pc the next instruction (−1 before a
// run). Entries are addressed by index, never held by reference across a push or a nested
// Execute, which may move the stack when it grows.
//
// Frames. A GELLO method with n parameters is entered with Self and its n arguments pushed in that
// order; CALL pushes the return address and ENTER the caller's fp. Slot k of a frame is the entry
// fp + k: slot 0 holds the saved fp, slots 1 and up are locals, slot −1 is the return address,
// parameter i (0-based) is slot −(n + 1) + i and Self is slot −(n + 2). The main program is a
// frame without parameters whose Self (slot −2) and return address the run pushes.
//
// Iteration bodies are laid out inline (jumped over) and run once per element by re-entering the
// machine through Execute; a body ends with RETURN, which brings pc back to the value that the
// inner Execute saved. GELLO method calls are frames on the same stack (no host recursion).
//
// Limits. The stack grows to a fixed size, GELLO method calls nest to a fixed depth and the run
// loop nests to a fixed depth; beyond them a run ends with the run-time error "Stack overflow: ..."
// (a recursion without an end); past the call depth the message names the operation called.
//
// Errors. The machine catches nothing: an error raised by an operation or an instruction ends the
// run with the stack and the registers as they were at that moment. An instruction that changes pc
// raises nothing afterwards, so after an error pc is still one past the instruction that raised it
// (ExecutingPosition), also when it was raised inside an iteration body or a called method.
//
// The operations below are the whole contract between the machine and its instructions: an
// instruction's Perform receives the machine with pc already past the instruction and uses them;
// nothing else of the machine is open to it.
#pragma once

#include "gello/model/Interfaces.h"
#include "gello/runtime/ValueInterfaces.h"
#include "gello/vm/Program.h"
#include "util/RefCounted.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gello {

class TMachine {
public:
  TMachine();
  ~TMachine();
  TMachine(const TMachine&) = delete;
  TMachine& operator=(const TMachine&) = delete;

  // ---- program and run ------------------------------------------------------------------------
  // Takes over `program`; the stack and the registers stay as they are.
  void Load(TGelloProgram program) { program_ = std::move(program); }
  const TGelloProgram& Program() const { return program_; }
  // Prepares a run: the results instance (may be null) and pc −1.
  void Start(IRTTIClassInstance* results);
  // The run loop: pushes pc as a raw return address, runs from startPC until pc is back at that
  // value, and answers the value then popped from the top. Re-entered by iteration bodies.
  util::Ref<IOCLAny> Execute(std::int32_t startPC);
  // The date today() answers, as HL7 timestamp text "YYYYMMDD": the one fixed with SetToday, else
  // the local date when the run started.
  const std::string& Today() const { return today_; }
  // Fixes the date of later runs ("YYYYMMDD"); "" goes back to the local date.
  void SetToday(std::string date) { fixedToday_ = std::move(date); }
  // Records `value` under `name` in the results instance (nothing without one).
  void Record(const std::string& name, IOCLAny* value);

  // ---- registers ------------------------------------------------------------------------------
  std::int32_t StackPointer() const { return sp_; }
  std::int32_t FramePointer() const { return fp_; }
  std::int32_t ProgramCounter() const { return pc_; }
  // The position of the instruction being performed (or that ended the run with an error).
  std::int32_t ExecutingPosition() const { return pc_ - 1; }
  // pc := target: the next instruction performed is the one at target.
  void Jump(std::int32_t target) { pc_ = target; }
  void SetFramePointer(std::int32_t fp) { fp_ = fp; }
  // A GELLO method call begins (CALL) or ends (LEAVE). Past kMaxCallDepth calls not ended the
  // call raises "Stack overflow: ...", naming the operation that makes it.
  inline void EnterCall();
  void LeaveCall() {
    if (callDepth_ > 0) --callDepth_;
  }

  // The most GELLO method calls open at once: far more than any finite recursion over clinical
  // data needs, and far less than the stack's entries allow (a frame takes a handful).
  static constexpr std::int32_t kMaxCallDepth = 100000;

  // ---- stack entries (inline, for the instructions) -------------------------------------------
  inline util::Ref<IOCLAny>& Entry(std::int32_t index);
  // The entry of slot `slot` of the current frame (fp + slot).
  inline util::Ref<IOCLAny>& Local(std::int32_t slot);
  inline util::Ref<IOCLAny>& Top();
  inline void PushValue(util::Ref<IOCLAny> value);
  inline util::Ref<IOCLAny> PopValue();
  inline void PushRaw(std::int64_t value);
  inline std::int64_t PopRaw();
  // Empties the `count` topmost entries and lowers sp by count.
  inline void Drop(std::int32_t count);
  // Raises sp by `count` over entries that are empty already (nothing lives above the top).
  inline void Reserve(std::int32_t count);

  // ---- inspection and trace -------------------------------------------------------------------
  std::int32_t StackCapacity() const { return static_cast<std::int32_t>(values_.size()); }
  // The value of entry `index` (null for an empty or raw entry) and its raw integer (0 unless raw).
  IOCLAny* StackValue(std::int32_t index) const { return values_.at(index).get(); }
  std::int64_t StackRaw(std::int32_t index) const { return raws_.at(index); }
  // Trace descriptions: a value as its implementing class, " as " and its interface's name, or
  // "<nil>"; an entry that holds no value as "<" + its raw integer + ">".
  static std::string DescribeValue(IOCLAny* value);
  std::string DescribeEntry(std::int32_t index) const;

private:
  // Makes the stack at least `entries` long, doubling it.
  void Grow(std::int32_t entries);
  // The trace line of one step of the run loop (off the hot path).
  void TraceStep(const TGelloInstruction& instruction) const;
  // "Stack overflow: ...", naming the operation of the instruction being performed.
  [[noreturn]] void RaiseStackOverflow() const;

  // The stack and the registers come first: every instruction touches them (placed behind the
  // program, the recursive-call benchmark measured about a quarter slower).
  std::vector<util::Ref<IOCLAny>> values_;
  std::vector<std::int64_t> raws_;
  std::int32_t sp_ = -1;
  std::int32_t fp_ = -1;
  std::int32_t pc_ = -1;
  std::int32_t executeDepth_ = 0;  // run loops entered and not left (iteration bodies nest them)
  std::int32_t callDepth_ = 0;     // GELLO method calls entered and not left
  TGelloProgram program_;
  util::Ref<IRTTIClassInstance> results_;
  std::string fixedToday_;  // "" unless fixed
  std::string today_;       // the date of the current run
};

// ---- inline operations ----------------------------------------------------------------------------

inline util::Ref<IOCLAny>& TMachine::Entry(std::int32_t index) { return values_[static_cast<std::size_t>(index)]; }

inline util::Ref<IOCLAny>& TMachine::Local(std::int32_t slot) { return Entry(fp_ + slot); }

inline util::Ref<IOCLAny>& TMachine::Top() { return Entry(sp_); }

inline void TMachine::PushValue(util::Ref<IOCLAny> value) {
  if (sp_ + 2 >= static_cast<std::int32_t>(values_.size())) [[unlikely]]
    Grow(sp_ + 3);
  Entry(++sp_) = std::move(value);
}

inline util::Ref<IOCLAny> TMachine::PopValue() { return std::move(Entry(sp_--)); }

inline void TMachine::PushRaw(std::int64_t value) {
  if (sp_ + 2 >= static_cast<std::int32_t>(values_.size())) [[unlikely]]
    Grow(sp_ + 3);
  raws_[static_cast<std::size_t>(++sp_)] = value;
}

inline std::int64_t TMachine::PopRaw() {
  std::int64_t value = std::exchange(raws_[static_cast<std::size_t>(sp_)], 0);
  Entry(sp_--) = nullptr;
  return value;
}

inline void TMachine::Drop(std::int32_t count) {
  for (; count > 0; --count) {
    raws_[static_cast<std::size_t>(sp_)] = 0;
    Entry(sp_--) = nullptr;
  }
}

inline void TMachine::EnterCall() {
  if (++callDepth_ > kMaxCallDepth) [[unlikely]]
    RaiseStackOverflow();
}

inline void TMachine::Reserve(std::int32_t count) {
  if (sp_ + count + 1 >= static_cast<std::int32_t>(values_.size())) [[unlikely]]
    Grow(sp_ + count + 2);
  sp_ += count;
}

}  // namespace gello
