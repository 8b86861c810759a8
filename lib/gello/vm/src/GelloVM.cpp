// GelloVM: the machine's stack, the run loop (Execute), Run with its results instance, the
// recording of variables and the trace descriptions.
#include "gello/vm/GelloVM.h"

#include "MachineInline.h"
#include "gello/model/Members.h"
#include "gello/runtime/Registry.h"
#include "gello/runtime/Values.h"
#include "util/Exception.h"
#include "util/Trace.h"

namespace gello {

namespace {

// The stack's first length; it doubles from there.
constexpr std::size_t kInitialStackEntries = 16;

}  // namespace

TGelloVM::TGelloVM() : values_(kInitialStackEntries), raws_(kInitialStackEntries, 0) {}

TGelloVM::~TGelloVM() = default;

util::Ref<TGelloVM> TGelloVM::Create() { return util::MakeRef<TGelloVM>(); }

bool TGelloVM::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IGelloVM>(this, iid, object) || RefCounted::QueryInterface(iid, object);
}

// ---- stack ------------------------------------------------------------------------------------

void TGelloVM::Grow(std::int32_t entries) {
  std::size_t size = values_.size();
  while (size < static_cast<std::size_t>(entries)) size *= 2;
  values_.resize(size);
  raws_.resize(size, 0);
}

util::Ref<IOCLAny> TGelloVM::Pop() {
  util::Assert(sp_ >= 0, "Pop from an empty stack");
  return PopValue();
}

void TGelloVM::Push(IOCLAny* value) { PushValue(util::Ref<IOCLAny>(value)); }

// ---- running ----------------------------------------------------------------------------------

// The run loop: one virtual call per instruction; with the trace off, one branch more.
util::Ref<IOCLAny> TGelloVM::Execute(std::int32_t startPC) {
  const std::int32_t saved = pc_;
  PushRaw(saved);
  pc_ = startPC;
  while (pc_ != saved) {
    const TGelloInstruction& instruction = *code_[static_cast<std::size_t>(pc_)];
    if (util::TraceEnabled()) [[unlikely]]
      TraceStep(instruction);
    ++pc_;
    instruction.Perform(*this);
  }
  return PopValue();
}

util::Ref<IOCLAny> TGelloVM::Run(IOCLAny* self, IRTTIClassInstance* results) {
  util::Assert(!code_.empty(), "Run before Compile: the machine has no program");
  results_ = util::Ref<IRTTIClassInstance>(results);
  pc_ = -1;
  const std::int32_t startSp = sp_;
  Push(self);
  util::Ref<IOCLAny> result = Execute(0);
  if (sp_ != startSp)
    throw util::AssertionFailure("after execute sp=" + std::to_string(sp_) + " (lib/gello/vm/src/GelloVM.cpp, line " +
                                 std::to_string(__LINE__) + ")");
  Record("<Result>", result.get());
  return result;
}

// The first recording of a name adds a property with the next storage slot to the results class;
// a name recorded again (a let in an iteration body, a second run) overwrites its value in place,
// so recording in a loop costs no new property and no new slot.
void TGelloVM::Record(const std::string& name, IOCLAny* value) {
  if (!results_) return;
  util::Ref<IRTTIClass> resultsClass = results_->GetInstanceType();
  if (resultsClass && !resultsClass->FindMember(name, IRTTIElement::IID)) {
    auto property = TRTTIProperty::Create(name, value ? value->GetInstanceType().get() : nullptr);
    property->SetIndex(resultsClass->NextPropertyIndex());
    resultsClass->AddMember(property.get());
  }
  results_->SetPropertyByName(name, value);
}

// ---- listing and trace ------------------------------------------------------------------------

std::string TGelloVM::ListingLine(std::int32_t position) const {
  return std::to_string(position) + ": " + Instruction(position).ListingText();
}

void TGelloVM::CodeListing() const {
  if (!util::TraceEnabled()) return;
  util::Trace("VM.CODE");
  for (std::int32_t i = 0; i < CodeCount(); ++i) util::Trace(ListingLine(i));
}

std::string TGelloVM::DescribeValue(IOCLAny* value) {
  if (!value) return "<nil>";
  std::string text = ValueClassName(value);
  if (auto object = util::Query<TOCLAny>(static_cast<util::IInterface*>(value))) {
    const TInterfaceDescription& intf = object->ValueInterface();
    if (RuntimeRunning() && OCLRegistry().DescriptionForIdentity(intf.iid))
      text += " as " + OCLRegistry().InterfaceName(intf.iid);
  }
  return text;
}

std::string TGelloVM::DescribeEntry(std::int32_t index) const {
  if (index < 0 || index >= StackCapacity()) return "<0>";
  if (IOCLAny* value = StackValue(index)) return DescribeValue(value);
  return "<" + std::to_string(StackRaw(index)) + ">";
}

void TGelloVM::TraceStep(const TGelloInstruction& instruction) const {
  util::Trace("Execute pc=" + std::to_string(pc_) + ", sp= " + std::to_string(sp_) + ", fp=" + std::to_string(fp_) +
              " " + instruction.ListingText() + " tos=" + DescribeEntry(sp_));
  std::string detail = instruction.TraceText(*this);
  if (!detail.empty()) util::Trace(detail);
}

}  // namespace gello
