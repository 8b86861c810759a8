// InstanceLoader: reads an XML instance document into run-time instances of model classes
// (tuples of the classes and scalar values made on demand from the properties' types).
//
// Every element names a property of its target: the newest member of a collection-typed
// property while one is open, otherwise the current instance. Namespaces are not looked at: an
// element with a prefix that names no property is looked up by its local name (<sdtc:raceCode>
// fills raceCode). An element naming a
// collection-typed property adds one member per occurrence. Attributes and text reach values only
// through SetasString; numbers are read with "." as the decimal separator. Parse errors
// (EXMLTextReader) stop loading; what was filled so far stays.
//
// Text content: an element's text (its own text pieces joined, CDATA included; whitespace between
// child elements is no text) goes to the element's value. A scalar takes it itself; an instance of
// a model class takes it in its String property "value", its own or an ancestor's, as the HL7 data
// types carry their character data: <title>Medications</title> fills title.value as
// <title value="Medications"/> does. A class without such a property has no place for text: the
// text is skipped with a warning.
//
// What the data says that the model cannot hold is reported as warnings (and written to the
// trace log) while loading goes on: names the model does not know are skipped, and a value that
// rejects its text (a Real given "13,8", an Integer given "abc" or nothing at all) is left without
// value, never at a default. The caller decides what a warning means: the tool may turn them all
// into an error, and data whose document element names no property of the root class is marked
// apart (it fills nothing).
#pragma once

#include "gello/runtime/LibXMLIO.h"
#include "gello/runtime/ValueInterfaces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gello {

// One thing of the data the load could not take as it stands.
struct TInstanceWarning {
  enum class TKind : std::uint8_t {
    UnknownDocumentElement,  // the document element names no property of the root class
    UnknownElement,          // an element names no property of its target (its content is skipped)
    UnknownAttribute,        // an attribute names no property of its target
    InvalidValue,            // a text the value's type does not take: the value is left out
    UnplacedText,            // an element's text has no place (its class has no String "value")
  };
  TKind kind;
  std::string file;  // the reader's file name
  int line = 0;      // of the element (for an attribute or a text, the element holding it): TXMLTextReader::Line
  std::string path;  // the element path, "@" and the name for an attribute: /observation/value/@value
  std::string message;

  // "file:line: warning: message (path)", the form of the tool's other messages.
  std::string Text() const;
};

// What a load reports besides the instance.
struct TInstanceLoadReport {
  std::vector<TInstanceWarning> warnings;
  // The document element named no property of the root class: the instance is empty.
  bool unknownDocumentElement = false;
};

// The loader's stack of (target, member) states; entries may be empty.
class TRTTIInstanceStack {
public:
  void Push(util::Ref<IRTTIData> entry);
  // The newest entry, removed; an empty stack raises " trying to pop from empty RTTI instance stack.".
  util::Ref<IRTTIData> Pop();
  bool IsEmpty() const { return entries_.empty(); }

private:
  std::vector<util::Ref<IRTTIData>> entries_;
};

// A tuple of `rootClass` with its own storage, filled from the reader by ReadInstanceData. The
// warnings go to `report` when one is given.
util::Ref<IOCLAny> ReadInstanceFromXML(TXMLTextReader& reader, IRTTIClass* rootClass,
                                       TInstanceLoadReport* report = nullptr);
// Opens `fileName` (util::Exception "unable to open " + name when it cannot) and reads it as above.
util::Ref<IOCLAny> ReadInstanceFromXML(const std::string& fileName, IRTTIClass* rootClass,
                                       TInstanceLoadReport* report = nullptr);
// Fills `root` from the reader: the document element is looked up as a property of `root`.
void ReadInstanceData(IRTTIData* root, TXMLTextReader& reader, TInstanceLoadReport* report = nullptr);

}  // namespace gello
