// XMI: the XMI 2.1 document (UML 2.1 class model) a package is exported as, and the names its forms use.
//
// The kinds read and write their own XMI forms (IRTTIXMIPersist: LoadFromXMI, SaveToXMI); this
// header gives the document around them. Reading a whole file into a package is the importer's
// (lib/gello/interchange, XMIImport.h).
#pragma once

#include "gello/model/Interfaces.h"
#include "XML/XMLLite.h"

#include <memory>
#include <string>
#include <string_view>

namespace gello {

inline constexpr const char* kXMIVersion = "2.1";
// The namespaces of UML 2.1 and XMI 2.1 as the OMG defines them.
inline constexpr const char* kUMLNamespace = "http://schema.omg.org/spec/UML/2.1";
inline constexpr const char* kXMINamespace = "http://schema.omg.org/spec/XMI/2.1";
// The model element an export wraps the package in.
inline constexpr const char* kXMIModelName = "GELLO_Model";

// The document SaveXMIFile writes: the declaration, then, without line breaks, the root
// "xmi:XMI" (xmi:version, xmlns:uml, xmlns:xmi), its "xmi:Documentation" and the "uml:Model"
// GELLO_Model holding the package as its one "packagedElement".
std::unique_ptr<xml::TXMLDoc> XMIDocument(IRTTIPackage* package);

// The built-in a standard UML primitive type stands for by its name ("String", "Integer",
// "Boolean", "Real"; "UnlimitedNatural" is Integer), or "" for another name.
std::string BuiltInForPrimitiveType(std::string_view name);
// What a reference to an element of another document (href="...#String") names: the built-in of
// a standard primitive type, else the referenced identifier (the part after "#"); "" without "#".
std::string HrefReference(const std::string& href);

// An identifier for an XML element that stands for no model element (a literal, a
// generalisation, a multiplicity value): a new one on every call, in the form of GetXMIID.
std::string FreshXMIID();

}  // namespace gello
