// ModelImporters: the registered importers of foreign model formats, by format name.
#include "gello/model/ModelImporters.h"

#include "util/Exception.h"

#include <vector>

namespace gello {

namespace {

struct TRegisteredImporter {
  std::string format;
  TModelImporter importer;
};

// Filled once at start-up by the libraries that read the formats; a handful of entries.
std::vector<TRegisteredImporter>& Importers() {
  static std::vector<TRegisteredImporter> importers;
  return importers;
}

}  // namespace

void RegisterModelImporter(const std::string& format, TModelImporter importer) {
  for (TRegisteredImporter& entry : Importers())
    if (entry.format == format) {
      entry.importer = importer;
      return;
    }
  Importers().push_back({format, importer});
}

void RunModelImporter(const std::string& format, const TModelImport& import) {
  for (const TRegisteredImporter& entry : Importers())
    if (entry.format == format && entry.importer) return entry.importer(import);
  throw util::Exception("no importer for " + format + " files is registered");
}

}  // namespace gello
