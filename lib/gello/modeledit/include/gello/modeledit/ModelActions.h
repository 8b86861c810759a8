// ModelActions: what the IDE's model import and export actions do with files, without the window: the folder they write into, the file each writes, the Delphi units and their questions.
#pragma once

#include "gello/model/Interfaces.h"

#include <string>
#include <vector>

namespace gello {
class TGelloSession;
}

namespace gello::modeledit {

// The dialogs of Import Model and Import from XMI ("description|patterns|...") and their default
// extensions; the dialog of Export as XMI.
inline constexpr const char* kImportModelFilter =
    "XML Schema files (*.xsd)|*.xsd|MIF files (*.mif *.coremif)|*.mif;*.coremif|Gello Model files (*.model)|*.model";
inline constexpr const char* kImportModelExtension = "xsd";
inline constexpr const char* kImportXMIFilter = "XMI files (*.xmi *.xml)|*.xmi;*.xml";
inline constexpr const char* kImportXMIExtension = "xmi";
inline constexpr const char* kExportXMIFilter = "xmi files|*.xmi";
inline constexpr const char* kExportXMIExtension = "xmi";

// The folder the actions write into, with a trailing delimiter: the folder of the active
// document when it has a file (`documentFile` not empty), else the current folder.
std::string ActionFolder(const std::string& documentFile);

// How Import Model reads `file`, by its extension in lower case: ".xsd" as an XML Schema, ".mif"
// or ".coremif" as MIF, anything else as a compiled model (".model").
std::string ImportReaderExtension(const std::string& file);

// Reads `file` as a file of `readerExtension` into a package of a fresh global scope, and writes
// the package's GELLO text to "<package>.gello_model" in `folder`, whole or not at all; answers
// that file. A file that fails to load, and a package with problems (ImportProblemsOf, listed in
// the message), raise util::Exception and write nothing.
std::string ImportModelAsSource(const TGelloSession& session, const std::string& file,
                                const std::string& readerExtension, const std::string& folder);

// Writes the package in `format` ("gello" as "<package>.exported_gello", "json" as
// "<package>.json") into `folder`, whole or not at all; answers the file written.
std::string ExportPackageFile(IRTTIPackage& package, const std::string& format, const std::string& folder);

// The two Delphi units of a package: the file each is written to, and the question asked before
// an existing file of that name is replaced.
struct TDelphiUnit {
  bool implementation;  // false: the interface unit
  std::string file;
  std::string overwriteQuestion;
};
inline constexpr const char* kOverwriteUnitTitle = "Overwrite Unit";
std::vector<TDelphiUnit> DelphiUnitsOf(IRTTIPackage& package, const std::string& folder);
// Generates the unit from the package and writes it, whole or not at all.
void WriteDelphiUnit(const TDelphiUnit& unit, IRTTIPackage& package);

// What keeps a package from being written as a model source that compiles, each name once and
// sorted, nested packages included: the classes its classes refer to (ancestors, element types,
// attribute, result and parameter types) that were never resolved, and the names of classes,
// members and parameters that are no GELLO names.
struct TImportProblems {
  std::vector<std::string> unresolved;
  std::vector<std::string> unusableNames;
};
TImportProblems ImportProblemsOf(IRTTIPackage& package);

}  // namespace gello::modeledit
