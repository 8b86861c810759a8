// ModelActions: the folder, file names and contents of the IDE's model import and export actions.
#include "gello/modeledit/ModelActions.h"

#include "gello/interchange/DelphiExport.h"
#include "gello/session/Session.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace gello::modeledit {

namespace {

void WriteWhole(const std::string& file, const std::string& text) {
  if (!util::WriteFileAtomically(file, text)) throw util::Exception("Cannot create file \"" + file + "\"");
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

void NoteUnresolved(IRTTIClass* type, std::set<std::string>& names) {
  if (type && !type->GetResolved()) names.insert(type->GetName());
}

void CollectUnresolved(IRTTIClass& c, std::set<std::string>& names) {
  NoteUnresolved(c.GetAncestor().get(), names);
  NoteUnresolved(c.GetOwnElementType().get(), names);
  util::Ref<IRTTIElementList> members = c.GetMembers();
  for (int i = 0; members && i < members->Count(); ++i) {
    util::Ref<IRTTIElement> member = members->GetItem(i);
    if (auto property = util::Query<IRTTIProperty>(member.get())) NoteUnresolved(property->GetType().get(), names);
    if (auto method = util::Query<IRTTIMethod>(member.get())) {
      NoteUnresolved(method->GetReturnType().get(), names);
      util::Ref<IRTTIElementList> params = method->GetParams();
      for (int p = 0; params && p < params->Count(); ++p)
        if (auto param = ItemAs<IRTTIProperty>(params.get(), p)) NoteUnresolved(param->GetType().get(), names);
    }
  }
}

struct TDelphiUnitSpec {
  bool implementation;
  const char* suffix;
  const char* questionStart;
};
constexpr TDelphiUnitSpec kDelphiUnits[] = {
    {false, "Intf.pas", "Delphi Interface Unit for "},
    {true, "Impl.pas", "Delphi Implementation Unit for "},
};

struct TExportFormat {
  const char* format;
  const char* extension;
};
constexpr TExportFormat kExportFiles[] = {{"gello", ".exported_gello"}, {"json", ".json"}};

}  // namespace

std::string ActionFolder(const std::string& documentFile) {
  std::string folder = util::ExtractFilePath(documentFile);
  if (folder.empty()) folder = std::filesystem::current_path().string();
  return util::IncludeTrailingPathDelimiter(folder);
}

std::string ImportReaderExtension(const std::string& file) {
  const std::string extension = Lower(util::ExtractFileExt(file));
  for (const char* known : {".xsd", ".mif", ".coremif"})
    if (extension == known) return extension;
  return ".model";
}

std::string ImportModelAsSource(const TGelloSession& session, const std::string& file,
                                const std::string& readerExtension, const std::string& folder) {
  if (!util::FileExists(file)) throw util::Exception("cannot open file " + file);
  TImportedModel model = session.ImportModelAs(file, readerExtension);
  std::vector<std::string> unresolved = UnresolvedTypeNames(*model.package);
  if (!unresolved.empty()) {
    std::string names;
    for (const std::string& name : unresolved) names += (names.empty() ? "" : ", ") + name;
    throw util::Exception(util::ExtractFileName(file) + " names types that are found nowhere: " + names);
  }
  const std::string target = util::IncludeTrailingPathDelimiter(folder) + model.package->GetName() + ".gello_model";
  WriteWhole(target, model.package->PackageText());
  return target;
}

std::string ExportPackageFile(IRTTIPackage& package, const std::string& format, const std::string& folder) {
  for (const TExportFormat& entry : kExportFiles) {
    if (format != entry.format) continue;
    const std::string target = util::IncludeTrailingPathDelimiter(folder) + package.GetName() + entry.extension;
    WriteWhole(target, TGelloSession::ExportModel(package, format));
    return target;
  }
  throw util::Exception("unsupported output format \"" + format + "\"");
}

std::vector<TDelphiUnit> DelphiUnitsOf(IRTTIPackage& package, const std::string& folder) {
  std::vector<TDelphiUnit> units;
  for (const TDelphiUnitSpec& spec : kDelphiUnits)
    units.push_back({spec.implementation, util::IncludeTrailingPathDelimiter(folder) + package.GetName() + spec.suffix,
                     spec.questionStart + package.GetName() + " already exist. Overwrite it?"});
  return units;
}

void WriteDelphiUnit(const TDelphiUnit& unit, IRTTIPackage& package) {
  util::Ref<IRTTIPackageExport> generator;
  if (unit.implementation)
    generator = TRTTIPackageExportDelphiImpl::Create(unit.file);
  else
    generator = TRTTIPackageExportDelphiIntf::Create(unit.file);
  generator->ExportToFile(&package);
}

std::vector<std::string> UnresolvedTypeNames(IRTTIPackage& package) {
  std::set<std::string> names;
  util::Ref<IRTTIElementList> members = package.GetMembers();
  for (int i = 0; members && i < members->Count(); ++i)
    if (auto c = ItemAs<IRTTIClass>(members.get(), i)) CollectUnresolved(*c, names);
  return {names.begin(), names.end()};
}

}  // namespace gello::modeledit
