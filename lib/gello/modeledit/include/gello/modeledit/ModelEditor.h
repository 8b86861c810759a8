// ModelEditor: a package loaded into the model editor's tables, and the tables saved back as a package, its text or a ".model" document.
//
//   TModelTables tables = LoadModelTables("Lab.xsd", session);   // or TablesFromPackage(package)
//   tables.SetCell(TTableId::Classes, 0, kAncestor, "Base");
//   SaveModelTables(tables, "Lab.gello_model");                  // or "Lab.model"
//
// Saving checks the rows first (CheckTables) and writes the file whole or not at all; a failure
// raises util::Exception with the message a user needs, and the tables stay as they were.
#pragma once

#include "gello/model/Interfaces.h"
#include "gello/modeledit/ModelTables.h"
#include "XML/XMLLite.h"

#include <memory>
#include <string>
#include <string_view>

namespace gello {
class TGelloSession;
}

namespace gello::modeledit {

// The file dialogs of Load and Save ("description|patterns|..."), their default extensions and
// the name Load proposes.
inline constexpr const char* kLoadFilter =
    "Gello Model Classes|*.gello_model|Gello Compiled Models|*.model|MIF files|*.mif;*.coremif|"
    "XML Schema files|*.xsd";
inline constexpr const char* kSaveFilter = "Gello Class Package|*.gello_model|Gello Compiled Model|*.model";
inline constexpr const char* kDefaultExtension = ".gello_model";
inline constexpr const char* kLoadInitialName = "DataTypes.gello_model";
inline constexpr const char* kCompiledExtension = ".model";

// ---- names ----

// A GELLO name: a letter or "_", then letters, digits and "_".
bool IsName(std::string_view text);
// A class reference: a name, a name qualified by its package ("P::N"), or a generic instance
// "Base(Element)" of such a reference, nested as deep as it goes.
bool IsTypeName(std::string_view text);

// ---- loading ----

// The tables of `package`: its imports in order; a CLASSES row per class member with a MEMBERS
// row per attribute ("Y") and method ("N"), a PARAMS row per parameter (Position from 1); the
// classes ordered by CLASSID. A name too long for its field raises util::Exception.
TModelTables TablesFromPackage(IRTTIPackage& package);

// The kind of source a file is read as, by its extension as written: ".mif"/".coremif" MIF,
// ".model" compiled, ".xsd" XML Schema, anything else a model source that is compiled.
TModelSourceKind SourceKindOf(const std::string& file);

// Reads `file` by SourceKindOf (a model source compiled without writing files, its last
// declared package taken; imports searched on the session's search path) into tables with that
// kind. A file that fails to load, or a source with compile errors (the first message line
// is shown), raises util::Exception.
TModelTables LoadModelTables(const std::string& file, const TGelloSession& session);

// ---- saving ----

// Raises util::Exception naming the first fault that keeps the rows from making a package: an
// empty or malformed library name; a class without CLASSID or with a malformed ancestor or
// element type; an ancestor chain that comes back to its class; a member or parameter without
// a name or naming no type; a member given twice in one class.
void CheckTables(const TModelTables& tables);

// The compiled-package document: root "GELLO" (kind "Package", the library name) with a
// "members" list of the classes, each with its members (a method's "parameters" first), then the
// "imports" list. Checks the tables first.
std::unique_ptr<xml::TXMLDoc> CompiledPackageDocument(const TModelTables& tables);

// A package built from the rows, with the global scope its types were found in; both are
// released (their references cleared) with this object.
class TBuiltPackage {
public:
  TBuiltPackage(util::Ref<IRTTIGlobals> globals, util::Ref<IRTTIPackage> package);
  ~TBuiltPackage();
  TBuiltPackage(const TBuiltPackage&) = delete;
  TBuiltPackage& operator=(const TBuiltPackage&) = delete;

  IRTTIPackage& Package() const { return *package_; }
  IRTTIGlobals& Globals() const { return *globals_; }

private:
  util::Ref<IRTTIGlobals> globals_;
  util::Ref<IRTTIPackage> package_;
};

// Builds the package the rows describe, in a fresh global scope. An import whose compiled model
// "<MODULE>.model" lies in `importFolder` is loaded so its classes are found. Each class of a
// CLASSES row is made in the package; an ancestor, element type, member type or parameter type
// is found in the package, then in the global scope's packages, else made as an empty class of
// the package ("Set(X)" and the other collection kinds as the collection of X). Parameters go
// in Position order. Checks the tables first.
std::unique_ptr<TBuiltPackage> BuildPackage(const TModelTables& tables, const std::string& importFolder);

// The GELLO package text of BuildPackage's package.
std::string SourcePackageText(const TModelTables& tables, const std::string& importFolder);

// Writes the tables to `file`: the compiled-package document when its extension is exactly
// ".model", else the package text (imports looked for beside the file). Whole or not at all.
void SaveModelTables(const TModelTables& tables, const std::string& file);

// The file name Save proposes: the library name with ".model" for a compiled source, else with
// ".gello_model".
std::string ProposedSaveName(const TModelTables& tables);

}  // namespace gello::modeledit
