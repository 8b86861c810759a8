// ModelImporters: the hook through which a package imports a foreign model file; the library that reads the format registers its importer.
//
// The package operations ImportMIFFile, ImportXSDFile and ImportXMIFile run the importer
// registered for their format (kMIFImportFormat, kXSDImportFormat, kXMIImportFormat). The
// readers live in lib/gello/interchange, above the model, which registers them (RegisterModelImporters); a program that registers none gets a clear error.
// A new format is one more name, one more package operation that runs it, and one more
// registration.
#pragma once

#include "gello/model/Interfaces.h"

#include <string>

namespace gello {

// One import as the package operation asks for it.
struct TModelImport {
  IRTTIPackage* package;
  std::string fileName;
  IRTTIGlobals* globals = nullptr;  // the scope the package resolves against, when the format uses one
  bool mergeIncludes = false;       // XML Schema: included files join the package itself
};

using TModelImporter = void (*)(const TModelImport& import);

// The formats the package operations import.
inline constexpr const char* kMIFImportFormat = "MIF";
inline constexpr const char* kXSDImportFormat = "XSD";
inline constexpr const char* kXMIImportFormat = "XMI";

// Makes `importer` the importer of `format`, replacing an earlier one.
void RegisterModelImporter(const std::string& format, TModelImporter importer);
// Runs the importer of `format`; without one raises util::Exception
// "no importer for FORMAT files is registered".
void RunModelImporter(const std::string& format, const TModelImport& import);

}  // namespace gello
