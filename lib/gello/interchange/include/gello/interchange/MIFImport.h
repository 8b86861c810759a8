// MIFImport: reads HL7 version 3 MIF files (static models and data type model libraries) into a
// package of the symbol model.
#pragma once

#include "gello/model/Interfaces.h"

#include <string>

namespace xml {
class TXMLNode;
}

namespace gello {

// The class a MIF type reference names, made in `package` when it is new: "SET", "BAG" and
// "SEQUENCE" become the collection names, and an argument data type gives name(argument) with
// the argument's class as element type. No node: a new free-standing class "MIF_Unspecified".
util::Ref<IRTTIClass> MIFType(IRTTIPackage* package, xml::TXMLNode* typeNode);

// Imports the classes of a "staticModel" or "mif:datatypeModelLibrary" file into `package`
// (other roots import nothing), then sorts the package's members by name. Unreadable files and
// XML syntax errors raise the XML library's exceptions.
void ImportMIFFile(IRTTIPackage* package, const std::string& fileName);

}  // namespace gello
