// PackageImport: the MIF, XML Schema and XMI readers registered as the importers the package operations run.
#include "gello/interchange/Importers.h"

#include "gello/interchange/MIFImport.h"
#include "gello/interchange/XMIImport.h"
#include "gello/interchange/XSDImport.h"
#include "gello/model/ModelImporters.h"

namespace gello {

namespace {

void ImportMIF(const TModelImport& import) { ImportMIFFile(import.package, import.fileName); }

void ImportXSD(const TModelImport& import) {
  ImportXSDFile(import.package, import.fileName, import.globals, import.mergeIncludes);
}

// The import's messages (unresolved references) go to the trace log.
void ImportXMI(const TModelImport& import) { ImportXMIFile(import.package, import.fileName, import.globals); }

}  // namespace

void RegisterModelImporters() {
  RegisterModelImporter(kMIFImportFormat, ImportMIF);
  RegisterModelImporter(kXSDImportFormat, ImportXSD);
  RegisterModelImporter(kXMIImportFormat, ImportXMI);
}

}  // namespace gello
