// ModelEditorFiles: the tables saved to a file by its extension, and the name Save proposes.
#include "gello/modeledit/ModelEditor.h"

#include "util/Exception.h"
#include "util/Files.h"

namespace gello::modeledit {

void SaveModelTables(const TModelTables& tables, const std::string& file) {
  const bool compiled = util::ExtractFileExt(file) == kCompiledExtension;
  const std::string text = compiled ? CompiledPackageDocument(tables)->AsXML()
                                    : SourcePackageText(tables, util::ExtractFilePath(file));
  if (!util::WriteFileAtomically(file, text)) throw util::Exception("Cannot create file \"" + file + "\"");
}

std::string ProposedSaveName(const TModelTables& tables) {
  return tables.libraryName + (tables.kind == TModelSourceKind::Compiled ? kCompiledExtension : kDefaultExtension);
}

}  // namespace gello::modeledit
