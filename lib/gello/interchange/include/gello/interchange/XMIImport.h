// XMIImport: reads XMI 2.1 files (UML 2.x class models, as UML tools and this system's XMI
// export write them) into packages of the symbol model.
#pragma once

#include "gello/model/Interfaces.h"

#include <string>
#include <vector>

namespace gello {

class TRTTIPackage;

// What an import reports without failing: references that found no class, identifiers given to
// more than one element. Each line begins with the file name.
using TXMIImportMessages = std::vector<std::string>;

// Packaged elements (packages, classes) nested deeper than this in a file are refused: each level
// is a recursion of the readers, of resolution and of clearing the model.
inline constexpr int kMaxXMINesting = 256;
// At most this many messages of one kind (unresolved references, identifiers given twice) are
// given one by one; a last line counts the rest.
inline constexpr int kMaxXMIMessagesOfAKind = 100;

// Imports the file into `package`:
//  1. the file's "uml:Model" (the root's first child of that name, or the root itself when it
//     is one) is read with the package's LoadFromXMI: the package takes the model's name (its
//     own when the model has none) and identifier, and a class or package per "packagedElement";
//  2. the collection instances the import made for the package's classes (CollectTypes) become
//     members of the package, one per name;
//  3. every class reference is resolved: an XMI identifier finds the element of the file that
//     has it, at any nesting depth, a name the class of that name in the file; a collection
//     instance made from an identifier is then named after its element type ("Sequence(Patient)").
// References that find nothing stay unresolved placeholders and are reported.
// Failures raise util::Exception naming the file and leave the package as it was: a file that
// cannot be read or is no well-formed XML, a document without "uml:Model", packaged elements
// nested deeper than kMaxXMINesting, a class among its own ancestors (a generalisation cycle).
TXMIImportMessages ImportXMIFile(IRTTIPackage* package, const std::string& fileName, IRTTIGlobals* globals);

// The package made from an XMI file: named by the file's base name (MakeIdentifier), then
// ImportXMIFile (which renames it after the model: "GELLO_Model" for this system's exports).
// The messages go to `messages` when it is given.
util::Ref<TRTTIPackage> CreatePackageFromXMIFile(const std::string& fileName, IRTTIGlobals* globals,
                                                  TXMIImportMessages* messages = nullptr);

// An ".xmi" file read into a new package that then joins `globals` (a member of it, as loaded
// packages are), resolved: nothing more is needed before it is used or written.
struct TXMIImport {
  util::Ref<TRTTIPackage> package;
  TXMIImportMessages messages;
};
TXMIImport ImportXMIPackage(const std::string& fileName, IRTTIGlobals* globals);

}  // namespace gello
