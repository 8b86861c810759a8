// RuntimeTestSupport: value builders and invocation by operation name for readable tables.
#pragma once

#include "MessageOf.h"
#include "TraceCapture.h"

#include "gello/model/Model.h"
#include "gello/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gello::test {

inline util::Ref<IOCLAny> Int(std::int64_t v) { return util::Ref<IOCLAny>(TOCLInteger::Create(v)); }
inline util::Ref<IOCLAny> Real(long double v) { return util::Ref<IOCLAny>(TOCLReal::Create(v)); }
inline util::Ref<IOCLAny> Str(std::string v) { return util::Ref<IOCLAny>(TOCLString::Create(std::move(v))); }
inline util::Ref<IOCLAny> Bool(TRTTIExtendedBoolean s) { return util::Ref<IOCLAny>(OCLBoolean(s)); }

// A collection of `kind` with the elements added in turn, as a literal builds one (a Set leaves
// out repeated values).
inline util::Ref<IOCLAny> CollectionOf(TOCLCollectionKind kind, std::vector<util::Ref<IOCLAny>> elements,
                                       IRTTIClass* type = nullptr) {
  auto c = TOCLCollection::CreateOfKind(kind, type);
  for (auto& e : elements) c->Add(e.get());
  return util::Ref<IOCLAny>(c);
}
inline util::Ref<IOCLAny> SetOf(std::vector<util::Ref<IOCLAny>> e) { return CollectionOf(TOCLCollectionKind::Set, e); }
inline util::Ref<IOCLAny> BagOf(std::vector<util::Ref<IOCLAny>> e) { return CollectionOf(TOCLCollectionKind::Bag, e); }
inline util::Ref<IOCLAny> SeqOf(std::vector<util::Ref<IOCLAny>> e) {
  return CollectionOf(TOCLCollectionKind::Sequence, e);
}

// The position of the operation `name` declared by `intf` itself; "union#2" is the second
// operation named union (overloads).
inline std::int32_t PositionOf(const TInterfaceDescription& intf, const std::string& name) {
  std::size_t hash = name.find('#');
  std::string plain = name.substr(0, hash);
  int occurrence = hash == std::string::npos ? 1 : std::stoi(name.substr(hash + 1));
  std::int32_t position = intf.BasePosition();
  for (const TOperationDescription& op : intf.entries) {
    if (!op.hasSelf) continue;
    if (plain == op.name && --occurrence == 0) return position;
    ++position;
  }
  position = intf.LaterPosition();
  for (const TOperationDescription& op : intf.later) {
    if (plain == op.name && --occurrence == 0) return position;
    ++position;
  }
  ADD_FAILURE() << intf.name << " has no operation " << name;
  return -1;
}

// Calls operation `name` of `intf` on `receiver` by its position, as the VM does.
inline util::Ref<IOCLAny> Call(const TInterfaceDescription& intf, const std::string& name, util::Ref<IOCLAny> receiver,
                               std::vector<util::Ref<IOCLAny>> arguments = {}) {
  arguments.insert(arguments.begin(), receiver);
  return InvokeOperation(intf, arguments.data(), static_cast<std::int32_t>(arguments.size() - 1),
                         PositionOf(intf, name));
}

// The text of a value, "<nil>" for none.
inline std::string Text(const util::Ref<IOCLAny>& value) { return value ? value->GetasString() : "<nil>"; }

}  // namespace gello::test
