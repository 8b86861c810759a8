// InterfaceDescription: operation counts and ancestry of descriptions, descriptions made at run
// time, and the refusals of the thunks.
#include "gello/runtime/InterfaceDescription.h"

#include "gello/runtime/Values.h"

#include <algorithm>

namespace gello {

// Only entries with hasSelf count when operation info is present; otherwise the declared count
// stands.
std::int32_t TInterfaceDescription::OperationCount() const {
  if (!hasOperationInfo) return declaredCount;
  return static_cast<std::int32_t>(
      std::count_if(entries.begin(), entries.end(), [](const TOperationDescription& e) { return e.hasSelf; }));
}

// Own operations sit just below the first free position: with the first free slot at 10 and 3
// operations, the base is 7.
std::int32_t TInterfaceDescription::BasePosition() const {
  return static_cast<std::int32_t>(FirstFreePosition(slots)) - OperationCount();
}

bool TInterfaceDescription::DescendsFrom(const TInterfaceDescription& other) const {
  // Walks the parent chain starting at this description, so every interface descends from itself.
  for (const TInterfaceDescription* d = this; d; d = d->parent)
    if (d->iid == other.iid) return true;
  return false;
}

TDynamicInterface::TDynamicInterface(const char* name, const TInterfaceDescription& parent, const util::Guid& iid,
                                     std::int32_t declaredCount, std::vector<TOperationDescription> entries)
    : entries_(std::move(entries)),
      slots_(parent.slots.begin(), parent.slots.end()),
      description_{name, &parent, iid, declaredCount, true, entries_, {}, {TNativeKind::Interface, name, nullptr}} {
  // the own operations follow the parent's, below the operations the parent's line added later
  std::size_t next = FirstFreePosition(parent.slots);
  // Entries without hasSelf take no slot.
  for (const TOperationDescription& op : entries_) {
    if (!op.hasSelf) continue;
    // Past the parent's slots a new slot is appended; inside them, only positions below
    // kLaterPositionBase may be overwritten. Otherwise construction throws.
    if (next >= slots_.size()) {
      slots_.push_back(&op);
    } else if (next < kLaterPositionBase) {
      slots_[next] = &op;
    } else {
      throw EOCLException(std::string("the interface ") + name + " has more operations than fit below position " +
                          std::to_string(kLaterPositionBase));
    }
    ++next;
  }
  // Set only after the loop, because push_back may reallocate slots_.
  description_.slots = slots_;
  description_.typeInfo.intf = &description_;
}

namespace detail {

// Throws an EOCLException naming the interface and the receiver's value class.
void RefuseReceiver(IOCLAny* self, const TInterfaceDescription& intf) {
  throw EOCLException("operation of " + std::string(intf.name) + " refused: the receiver (" + ValueClassName(self) +
                      ") does not implement " + intf.name);
}

void RefuseHostReceiver(const util::Guid& iid) {
  throw EOCLException("native accessor refused: the object does not implement the interface " + iid.ToString());
}

void RefuseHostValue(const char* expected) {
  throw EOCLException(std::string("native accessor refused: the value is not a ") + expected);
}

}  // namespace detail

}  // namespace gello
