// ModelActions: the folder, file names and contents of the IDE's model import and export actions.
#include "gello/modeledit/ModelActions.h"

#include "gello/interchange/DelphiExport.h"
#include "gello/modeledit/ModelEditor.h"
#include "gello/session/Session.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace gello::modeledit {

namespace {

// util::WriteFileAtomically reports failure by returning false. That failure is turned into
// util::Exception naming the file, so callers never go on as if the file had been written.
void WriteWhole(const std::string& file, const std::string& text) {
  if (!util::WriteFileAtomically(file, text)) throw util::Exception("Cannot create file \"" + file + "\"");
}

std::string Lower(std::string text) {
  // The lambda takes unsigned char so that std::tolower never sees a negative value. For example
  // ".XSD" becomes ".xsd".
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Collects the problems of the classes of a package and of its nested packages.
class TProblemFinder {
public:
  // Packages are tested before classes, so a member that answers both is walked as a nested
  // package. A member that is neither is ignored, and a null member list adds nothing.
  void Package(IRTTIPackage& package) {
    util::Ref<IRTTIElementList> members = package.GetMembers();
    for (int i = 0; members && i < members->Count(); ++i) {
      if (auto nested = ItemAs<IRTTIPackage>(members.get(), i)) Package(*nested);
      else if (auto c = ItemAs<IRTTIClass>(members.get(), i)) Class(*c);
    }
  }

  // std::set keeps each name once and in sorted order, which is what ImportProblemsOf hands on as
  // vectors.
  std::set<std::string> unresolved;
  std::set<std::string> unusable;

private:
  // A null type, such as a class without an ancestor, is skipped. One type can land in both sets:
  // once because it never resolved and once because its name is no type name.
  void Type(IRTTIClass* type) {
    if (!type) return;
    if (!type->GetResolved()) unresolved.insert(type->GetName());
    // IsTypeName, not IsName, is used here, so qualified names and generic forms like "Set(X)"
    // pass.
    if (!IsTypeName(type->GetName())) unusable.insert(type->GetName());
  }
  void Name(const std::string& name) {
    if (!IsName(name)) unusable.insert(name);
  }
  void Class(IRTTIClass& c) {
    if (!IsTypeName(c.GetName())) unusable.insert(c.GetName());
    Type(c.GetAncestor().get());
    Type(c.GetOwnElementType().get());
    util::Ref<IRTTIElementList> members = c.GetMembers();
    for (int i = 0; members && i < members->Count(); ++i) {
      util::Ref<IRTTIElement> member = members->GetItem(i);
      // Properties contribute a name and a type; methods contribute a name, a return type and each
      // parameter. Other member kinds are not checked.
      if (auto property = util::Query<IRTTIProperty>(member.get())) {
        Name(member->GetName());
        Type(property->GetType().get());
      } else if (auto method = util::Query<IRTTIMethod>(member.get())) {
        Name(member->GetName());
        Type(method->GetReturnType().get());
        util::Ref<IRTTIElementList> params = method->GetParams();
        for (int p = 0; params && p < params->Count(); ++p) {
          // Every parameter's name is checked, but a type is checked only for parameters that
          // answer IRTTIProperty.
          Name(params->GetItem(p)->GetName());
          if (auto param = ItemAs<IRTTIProperty>(params.get(), p)) Type(param->GetType().get());
        }
      }
    }
  }
};

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  // The names are joined with ", " and no trailing separator, for example {"A","B"} gives "A, B",
  // and an empty list gives "".
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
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
  // A document without a path yields an empty folder, so the process's current directory is used
  // instead.
  if (folder.empty()) folder = std::filesystem::current_path().string();
  return util::IncludeTrailingPathDelimiter(folder);
}

std::string ImportReaderExtension(const std::string& file) {
  // The extension is lowered and keeps its dot, so "Lab.XSD" gives ".xsd" and "Lab.txt" falls
  // through to ".model".
  const std::string extension = Lower(util::ExtractFileExt(file));
  for (const char* known : {".xsd", ".mif", ".coremif"})
    if (extension == known) return extension;
  return ".model";
}

std::string ImportModelAsSource(const TGelloSession& session, const std::string& file,
                                const std::string& readerExtension, const std::string& folder) {
  // The existence check runs before the session is asked to load anything.
  if (!util::FileExists(file)) throw util::Exception("cannot open file " + file);
  TImportedModel model = session.ImportModelAs(file, readerExtension);
  const TImportProblems problems = ImportProblemsOf(*model.package);
  // Unresolved types are reported before unusable names, and the file is written only after both
  // lists come back empty.
  if (!problems.unresolved.empty())
    throw util::Exception(util::ExtractFileName(file) + " names types that are found nowhere: " + Listed(problems.unresolved));
  if (!problems.unusableNames.empty())
    throw util::Exception(util::ExtractFileName(file) + " gives names that GELLO cannot use: " +
                          Listed(problems.unusableNames));
  const std::string target = util::IncludeTrailingPathDelimiter(folder) + model.package->GetName() + ".gello_model";
  WriteWhole(target, model.package->PackageText());
  return target;
}

std::string ExportPackageFile(IRTTIPackage& package, const std::string& format, const std::string& folder) {
  for (const TExportFormat& entry : kExportFiles) {
    // Matching is exact and case-sensitive, so "JSON" reaches the exception below and no file is
    // written.
    if (format != entry.format) continue;
    const std::string target = util::IncludeTrailingPathDelimiter(folder) + package.GetName() + entry.extension;
    WriteWhole(target, TGelloSession::ExportModel(package, format));
    return target;
  }
  throw util::Exception("unsupported output format \"" + format + "\"");
}

std::vector<TDelphiUnit> DelphiUnitsOf(IRTTIPackage& package, const std::string& folder) {
  std::vector<TDelphiUnit> units;
  // The units come in kDelphiUnits order, interface first. For package "Lab" in "/out" this gives
  // "/out/LabIntf.pas" and "/out/LabImpl.pas".
  for (const TDelphiUnitSpec& spec : kDelphiUnits)
    units.push_back({spec.implementation, util::IncludeTrailingPathDelimiter(folder) + package.GetName() + spec.suffix,
                     spec.questionStart + package.GetName() + " already exist. Overwrite it?"});
  return units;
}

void WriteDelphiUnit(const TDelphiUnit& unit, IRTTIPackage& package) {
  util::Ref<IRTTIPackageExport> generator;
  // The flag picks the generator, which receives the target file at creation; ExportToFile then
  // writes the package there.
  if (unit.implementation)
    generator = TRTTIPackageExportDelphiImpl::Create(unit.file);
  else
    generator = TRTTIPackageExportDelphiIntf::Create(unit.file);
  generator->ExportToFile(&package);
}

TImportProblems ImportProblemsOf(IRTTIPackage& package) {
  TProblemFinder finder;
  finder.Package(package);
  // The sets are copied into vectors, which keeps their sorted, duplicate-free order.
  return {{finder.unresolved.begin(), finder.unresolved.end()}, {finder.unusable.begin(), finder.unusable.end()}};
}

}  // namespace gello::modeledit
