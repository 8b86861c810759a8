// ModelTables: the model editor's four tables (IMPORTS, CLASSES, MEMBERS, PARAMS) as plain rows with their fields, lengths and master-detail links.
//
// A package shown as tables:
//   IMPORTS  MODULE                                 one row per imported package
//   CLASSES  CLASSID, Ancestor, ElementType          one row per class, ordered by CLASSID on load
//   MEMBERS  CLASS, Name, Property, DataType         detail of CLASSES: CLASS = CLASSID
//   PARAMS   CLASS, MEMBER, Name, DataType, Position detail of MEMBERS: (CLASS, MEMBER) = (CLASS, Name)
// Every cell is text; a text field holds at most its length in characters and a longer value is
// refused (never cut); Position holds a whole number. Edits of a master key carry over to the
// detail rows that follow it, and removing a master row removes its details.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gello::modeledit {

enum class TFieldKind { Text, Integer };

struct TFieldSpec {
  const char* name;
  TFieldKind kind;
  int length;  // the most characters a text field holds
};

enum class TTableId { Imports, Classes, Members, Params };
constexpr int kTableCount = 4;

struct TTableSpec {
  TTableId id;
  const char* name;
  std::span<const TFieldSpec> fields;
};

// The fields of each table, by position (the order of TTableSpec::fields).
enum TImportField { kModule };
enum TClassField { kClassId, kAncestor, kElementType };
enum TMemberField { kMemberClass, kMemberName, kProperty, kMemberDataType };
enum TParamField { kParamClass, kParamMember, kParamName, kParamDataType, kPosition };

const TTableSpec& TableSpec(TTableId id);

// The message that refuses `value` for field `field` of `table`, or "" when the field takes it:
// a text longer than the field, a Position that is no whole number, a Property other than
// "Y"/"N" (either case) or empty.
std::string CheckCell(TTableId table, int field, const std::string& value);

// One table: its rows, each a cell per field.
class TModelTable {
public:
  using Row = std::vector<std::string>;

  explicit TModelTable(TTableId id) : id_(id) {}

  TTableId Id() const { return id_; }
  const TTableSpec& Spec() const { return TableSpec(id_); }
  int FieldCount() const { return static_cast<int>(Spec().fields.size()); }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const std::string& Cell(int row, int field) const { return rows_.at(row).at(field); }
  const Row& RowAt(int row) const { return rows_.at(row); }

  // Appends a row (missing cells empty) after checking every cell; raises util::Exception with
  // CheckCell's message and leaves the table as it was when a cell is refused.
  int Append(Row row);
  // Inserts an empty row before `row` (RowCount() appends) and answers its index.
  int InsertEmpty(int row);
  // Raises util::Exception with CheckCell's message when the value is refused.
  void SetCell(int row, int field, const std::string& value);
  void Remove(int row);
  void Clear() { rows_.clear(); }
  // The rows whose cells in `fields` equal `values`, in table order.
  std::vector<int> RowsWhere(std::span<const int> fields, std::span<const std::string> values) const;
  // Orders the rows by the field's text (ordinal, stable).
  void SortBy(int field);

private:
  void Check(int field, const std::string& value) const;

  TTableId id_;
  std::vector<Row> rows_;
};

// What kind of file the tables were loaded from; it chooses the name Save proposes.
enum class TModelSourceKind : std::uint8_t { Source = 0, Compiled = 1, MIF = 2, XMLSchema = 3 };

// The four tables of one model, with the library (package) name. Edits go through here so that
// a changed key reaches the detail rows and a removed row takes its details with it.
class TModelTables {
public:
  std::string libraryName;
  TModelSourceKind kind = TModelSourceKind::Source;

  TModelTable& Table(TTableId id) { return tables_[static_cast<int>(id)]; }
  const TModelTable& Table(TTableId id) const { return tables_[static_cast<int>(id)]; }
  TModelTable& Imports() { return Table(TTableId::Imports); }
  TModelTable& Classes() { return Table(TTableId::Classes); }
  TModelTable& Members() { return Table(TTableId::Members); }
  TModelTable& Params() { return Table(TTableId::Params); }
  const TModelTable& Imports() const { return Table(TTableId::Imports); }
  const TModelTable& Classes() const { return Table(TTableId::Classes); }
  const TModelTable& Members() const { return Table(TTableId::Members); }
  const TModelTable& Params() const { return Table(TTableId::Params); }

  // The MEMBERS rows of class `classId`; the PARAMS rows of member `member` of class `classId`.
  std::vector<int> MembersOf(const std::string& classId) const;
  std::vector<int> ParamsOf(const std::string& classId, const std::string& member) const;

  // Sets a cell (CheckCell refuses as TModelTable::SetCell does). A new CLASSID renames the
  // class in its MEMBERS and PARAMS rows; a new member Name (or CLASS) moves its PARAMS rows.
  void SetCell(TTableId table, int row, int field, const std::string& value);
  // Removes a row with its detail rows.
  void RemoveRow(TTableId table, int row);

private:
  TModelTable tables_[kTableCount] = {TModelTable(TTableId::Imports), TModelTable(TTableId::Classes),
                                      TModelTable(TTableId::Members), TModelTable(TTableId::Params)};
};

}  // namespace gello::modeledit
