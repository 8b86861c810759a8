// InstanceLoader: reads an XML instance document into run-time instances of model classes
// (tuples of the classes and scalar values made on demand from the properties' types).
//
// Every element names a property of its target: the newest member of a collection-typed
// property while one is open, otherwise the current instance. An element naming a
// collection-typed property adds one member per occurrence. Attributes and text reach values only
// through SetasString. Names the model does not know are written to the trace log and skipped;
// a value that rejects its text is traced as "XML read exception" and loading goes on. Parse
// errors (EXMLTextReader) stop loading; what was filled so far stays.
#pragma once

#include "gello/runtime/LibXMLIO.h"
#include "gello/runtime/ValueInterfaces.h"

#include <string>
#include <vector>

namespace gello {

// The loader's stack of (target, member) states; entries may be empty.
class TRTTIInstanceStack {
public:
  void Push(util::Ref<IRTTIData> entry);
  // The newest entry, removed; an empty stack raises " trying to pop from empty RTTI instance stack.".
  util::Ref<IRTTIData> Pop();
  bool IsEmpty() const { return entries_.empty(); }

private:
  static constexpr std::size_t kGrowth = 16;
  std::vector<util::Ref<IRTTIData>> entries_;
};

// A tuple of `rootClass` with its own storage, filled from the reader by ReadInstanceData.
util::Ref<IOCLAny> ReadInstanceFromXML(TXMLTextReader& reader, IRTTIClass* rootClass);
// Opens `fileName` (util::Exception "unable to open " + name when it cannot) and reads it as above.
util::Ref<IOCLAny> ReadInstanceFromXML(const std::string& fileName, IRTTIClass* rootClass);
// Fills `root` from the reader: the document element is looked up as a property of `root`.
void ReadInstanceData(IRTTIData* root, TXMLTextReader& reader);

}  // namespace gello
