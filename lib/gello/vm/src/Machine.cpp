// Machine: the stack's growth, the run loop (Execute), the recording of variables in the results
// instance and the trace descriptions.
#include "gello/vm/Machine.h"

#include "gello/model/Members.h"
#include "gello/runtime/Registry.h"
#include "gello/runtime/Values.h"
#include "util/Trace.h"

#include <ctime>

namespace gello {

namespace {

// The stack's first length; it doubles from there.
constexpr std::size_t kInitialStackEntries = 16;
// The longest the stack may grow (64 MB of entries): a GELLO method's frame takes a handful of
// entries, so a recursion may go some hundred thousand calls deep, and one without an end stops
// with a run-time error instead of taking all memory.
constexpr std::size_t kMaxStackEntries = std::size_t(1) << 22;
// Iteration bodies re-enter the run loop on the program's own stack, a few hundred bytes each (a
// few kilobytes in a sanitizer build): a recursion through them stops here, long before the
// program's stack (8 MB) would overflow.
constexpr std::int32_t kMaxExecuteDepth = 1000;
constexpr const char* kStackOverflow = "Stack overflow: operations call themselves too deeply (a recursion without an end?)";

}  // namespace

TMachine::TMachine() : values_(kInitialStackEntries), raws_(kInitialStackEntries, 0) {}

TMachine::~TMachine() = default;

// ---- stack ------------------------------------------------------------------------------------

void TMachine::Grow(std::int32_t entries) {
  if (static_cast<std::size_t>(entries) > kMaxStackEntries) RaiseStackOverflow();
  std::size_t size = values_.size();
  while (size < static_cast<std::size_t>(entries)) size *= 2;
  values_.resize(size);
  raws_.resize(size, 0);
}

// ---- running ----------------------------------------------------------------------------------

namespace {

// The local date as "YYYYMMDD".
std::string LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y%m%d", &local);
  return text;
}

}  // namespace

void TMachine::Start(IRTTIClassInstance* results) {
  results_ = util::Ref<IRTTIClassInstance>(results);
  today_ = fixedToday_.empty() ? LocalDate() : fixedToday_;
  pc_ = -1;
  callDepth_ = 0;
}

void TMachine::RaiseStackOverflow() const {
  const std::string operation = program_.OperationContaining(ExecutingPosition());
  if (operation.empty()) throw EOCLException(kStackOverflow);
  throw EOCLException("Stack overflow: operation " + operation + " calls itself too deeply (a recursion without an end?)");
}

// The run loop: one virtual call per instruction; with the trace off, one branch more.
util::Ref<IOCLAny> TMachine::Execute(std::int32_t startPC) {
  if (executeDepth_ >= kMaxExecuteDepth) [[unlikely]]
    RaiseStackOverflow();
  struct Nesting {
    std::int32_t& depth;
    ~Nesting() { --depth; }
  } nesting{++executeDepth_};
  const std::int32_t saved = pc_;
  PushRaw(saved);
  pc_ = startPC;
  while (pc_ != saved) {
    const TGelloInstruction& instruction = program_[pc_];
    if (util::TraceEnabled()) [[unlikely]]
      TraceStep(instruction);
    ++pc_;
    instruction.Perform(*this);
  }
  return PopValue();
}

// The first recording of a name adds a property with the next storage slot to the results class;
// a name recorded again (a let in an iteration body, a second run) overwrites its value in place,
// so recording in a loop costs no new property and no new slot.
void TMachine::Record(const std::string& name, IOCLAny* value) {
  if (!results_) return;
  util::Ref<IRTTIClass> resultsClass = results_->GetInstanceType();
  if (resultsClass && !resultsClass->FindMember(name, IRTTIElement::IID)) {
    auto property = TRTTIProperty::Create(name, value ? value->GetInstanceType().get() : nullptr);
    property->SetIndex(resultsClass->NextPropertyIndex());
    resultsClass->AddMember(property.get());
  }
  results_->SetPropertyByName(name, value);
}

// ---- trace ------------------------------------------------------------------------------------

std::string TMachine::DescribeValue(IOCLAny* value) {
  if (!value) return "<nil>";
  std::string text = ValueClassName(value);
  if (auto object = util::Query<TOCLAny>(static_cast<util::IInterface*>(value))) {
    const TInterfaceDescription& intf = object->ValueInterface();
    if (RuntimeRunning() && OCLRegistry().DescriptionForIdentity(intf.iid))
      text += " as " + OCLRegistry().InterfaceName(intf.iid);
  }
  return text;
}

std::string TMachine::DescribeEntry(std::int32_t index) const {
  if (index < 0 || index >= StackCapacity()) return "<0>";
  if (IOCLAny* value = StackValue(index)) return DescribeValue(value);
  return "<" + std::to_string(StackRaw(index)) + ">";
}

void TMachine::TraceStep(const TGelloInstruction& instruction) const {
  util::Trace("Execute pc=" + std::to_string(pc_) + ", sp= " + std::to_string(sp_) + ", fp=" + std::to_string(fp_) +
              " " + instruction.ListingText() + " tos=" + DescribeEntry(sp_));
  std::string detail = instruction.TraceText(*this);
  if (!detail.empty()) util::Trace(detail);
}

}  // namespace gello
