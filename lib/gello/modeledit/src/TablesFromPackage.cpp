// TablesFromPackage: a package's imports, classes, members and parameters as the model editor's rows; a model file read into them by its kind.
#include "gello/modeledit/ModelEditor.h"

#include "gello/session/Session.h"
#include "util/Exception.h"
#include "util/Files.h"

namespace gello::modeledit {

namespace {

// A missing element gives an empty name, so an absent ancestor, type or return type becomes an
// empty cell.
std::string NameOf(IRTTIElement* element) { return element ? element->GetName() : std::string(); }

// Position is the 1-based index in the method's list, so each method's rows form a rising run
// 1..n. Overloads added one after another thus make the runs that ParamsOfMethods separates. A
// parameter that is no property gets an empty type.
void AddParamRows(TModelTables& tables, const std::string& classId, IRTTIMethod& method) {
  util::Ref<IRTTIElementList> params = method.GetParams();
  for (int i = 0; params && i < params->Count(); ++i) {
    util::Ref<IRTTIElement> param = params->GetItem(i);
    util::Ref<IRTTIProperty> typed = util::Query<IRTTIProperty>(param.get());
    tables.Params().Append({classId, method.GetName(), param->GetName(),
                            typed ? NameOf(typed->GetType().get()) : std::string(), std::to_string(i + 1)});
  }
}

// A property becomes a "Y" row and a method an "N" row with its return type, followed by its
// parameters; other kinds of member are skipped. Append checks each cell, so a name longer than
// its column throws.
void AddMemberRows(TModelTables& tables, IRTTIClass& c) {
  const std::string classId = c.GetName();
  util::Ref<IRTTIElementList> members = c.GetMembers();
  for (int i = 0; members && i < members->Count(); ++i) {
    util::Ref<IRTTIElement> member = members->GetItem(i);
    if (util::Ref<IRTTIProperty> property = util::Query<IRTTIProperty>(member.get())) {
      tables.Members().Append({classId, member->GetName(), "Y", NameOf(property->GetType().get())});
    } else if (util::Ref<IRTTIMethod> method = util::Query<IRTTIMethod>(member.get())) {
      tables.Members().Append({classId, member->GetName(), "N", NameOf(method->GetReturnType().get())});
      AddParamRows(tables, classId, *method);
    }
  }
}

struct TSourceKindByExtension {
  const char* extension;
  TModelSourceKind kind;
};
// An extension must match exactly, case included; any other extension reads as Source in
// SourceKindOf.
constexpr TSourceKindByExtension kSourceKinds[] = {
    {".mif", TModelSourceKind::MIF},
    {".coremif", TModelSourceKind::MIF},
    {".model", TModelSourceKind::Compiled},
    {".xsd", TModelSourceKind::XMLSchema},
};

}  // namespace

// Non-class members are skipped. Only the Classes table is sorted by id at the end; members and
// parameters keep package order, which MembersOf and the overload runs rely on.
TModelTables TablesFromPackage(IRTTIPackage& package) {
  TModelTables tables;
  tables.libraryName = package.GetName();
  if (util::Ref<IRTTIElementList> imports = package.GetImports())
    for (int i = 0; i < imports->Count(); ++i) tables.Imports().Append({imports->GetItem(i)->GetName()});
  util::Ref<IRTTIElementList> members = package.GetMembers();
  for (int i = 0; members && i < members->Count(); ++i) {
    util::Ref<IRTTIClass> c = ItemAs<IRTTIClass>(members.get(), i);
    if (!c) continue;
    tables.Classes().Append({c->GetName(), NameOf(c->GetAncestor().get()), NameOf(c->GetOwnElementType().get())});
    AddMemberRows(tables, *c);
  }
  tables.Classes().SortBy(kClassId);
  return tables;
}

TModelSourceKind SourceKindOf(const std::string& file) {
  const std::string extension = util::ExtractFileExt(file);
  for (const TSourceKindByExtension& entry : kSourceKinds)
    if (extension == entry.extension) return entry.kind;
  return TModelSourceKind::Source;
}

// A missing file is refused before import. The message keeps the first reported line that starts
// with "Error". Source files are compiled from source and all other kinds imported. The kind is
// stored so that saving can propose the matching extension.
TModelTables LoadModelTables(const std::string& file, const TGelloSession& session) {
  const TModelSourceKind kind = SourceKindOf(file);
  if (!util::FileExists(file)) throw util::Exception("cannot open file " + file);
  std::string firstError;
  TImportReport report;
  report.message = [&](const std::string& line) {
    if (firstError.empty() && line.rfind("Error", 0) == 0) firstError = line;
  };
  TImportedModel model =
      kind == TModelSourceKind::Source ? session.ImportModelSource(file, report) : session.ImportModel(file, report);
  if (!model.package) {
    throw util::Exception(util::ExtractFileName(file) + " does not compile" +
                          (firstError.empty() ? std::string() : ": " + firstError));
  }
  TModelTables tables = TablesFromPackage(*model.package);
  tables.kind = kind;
  return tables;
}

}  // namespace gello::modeledit
