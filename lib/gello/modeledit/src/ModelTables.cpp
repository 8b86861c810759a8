// ModelTables: the tables' fields and lengths, the checks that refuse a cell, and edits that keep the detail rows with their masters.
#include "gello/modeledit/ModelTables.h"

#include "util/Exception.h"

#include <algorithm>
#include <charconv>

namespace gello::modeledit {

namespace {

using K = TFieldKind;

// Each array lists one table's columns in order, and CheckCell reaches a field by its index here.
// The number caps the length of a Text cell; the Integer field Position is never length-checked,
// so its 0 is unused.
constexpr TFieldSpec kImportFields[] = {{"MODULE", K::Text, 100}};
constexpr TFieldSpec kClassFields[] = {
    {"CLASSID", K::Text, 255}, {"Ancestor", K::Text, 100}, {"ElementType", K::Text, 255}};
constexpr TFieldSpec kMemberFields[] = {
    {"CLASS", K::Text, 100}, {"Name", K::Text, 100}, {"Property", K::Text, 1}, {"DataType", K::Text, 255}};
constexpr TFieldSpec kParamFields[] = {{"CLASS", K::Text, 100},
                                       {"MEMBER", K::Text, 100},
                                       {"Name", K::Text, 100},
                                       {"DataType", K::Text, 100},
                                       {"Position", K::Integer, 0}};

// TableSpec indexes this array by the integer value of the TTableId without reading the id member,
// so the entries must stay in the enum's order.
constexpr TTableSpec kTables[kTableCount] = {
    {TTableId::Imports, "IMPORTS", kImportFields},
    {TTableId::Classes, "CLASSES", kClassFields},
    {TTableId::Members, "MEMBERS", kMemberFields},
    {TTableId::Params, "PARAMS", kParamFields},
};

// Accepts only text that from_chars parses completely as an int: "12" and "-3" pass, while "12a",
// " 12" and "+5" fail. A number beyond int's range fails with result_out_of_range.
bool IsWholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// Empty text passes, as do "Y", "y", "N" and "n"; any other text is refused for MEMBERS.Property.
bool IsPropertyFlag(const std::string& text) {
  return text.empty() || text == "Y" || text == "y" || text == "N" || text == "n";
}

// Replaces `from` by `to` in `field` of the rows that `match` selects.
template <class Match>
void Rename(TModelTable& table, int field, const std::string& to, Match match) {
  // The loop asks RowCount on every pass, and each change goes through SetCell, so every new value
  // is checked against its column like any other edit.
  for (int row = 0; row < table.RowCount(); ++row)
    if (match(table.RowAt(row))) table.SetCell(row, field, to);
}

}  // namespace

const TTableSpec& TableSpec(TTableId id) { return kTables[static_cast<int>(id)]; }

// Returns an empty string when the value is accepted, and otherwise the message to show. A field
// outside the table is a programming error and throws instead. An Integer cell may be empty.
// Length counts bytes: "Yes" in MEMBERS.Property fails on length ("holds at most 1 characters;
// "Yes" has 3") before the flag check runs.
std::string CheckCell(TTableId table, int field, const std::string& value) {
  const TTableSpec& spec = TableSpec(table);
  if (field < 0 || field >= static_cast<int>(spec.fields.size())) throw util::AssertionFailure("Assertion failure");
  const TFieldSpec& f = spec.fields[static_cast<std::size_t>(field)];
  const std::string where = std::string(spec.name) + "." + f.name;
  if (f.kind == K::Integer) {
    if (!value.empty() && !IsWholeNumber(value)) return where + ": \"" + value + "\" is not a whole number";
    return "";
  }
  if (static_cast<int>(value.size()) > f.length)
    return where + " holds at most " + std::to_string(f.length) + " characters; \"" + value + "\" has " +
           std::to_string(value.size());
  if (table == TTableId::Members && field == kProperty && !IsPropertyFlag(value))
    return where + " is \"Y\" for an attribute or \"N\" for a method, not \"" + value + "\"";
  return "";
}

// ---- one table --------------------------------------------------------------------------------

void TModelTable::Check(int field, const std::string& value) const {
  std::string refusal = CheckCell(id_, field, value);
  if (!refusal.empty()) throw util::Exception(refusal);
}

// resize pads a short row with empty cells and cuts a long one to the field count. All cells are
// checked before the push, so a refused row leaves the table unchanged. Returns the new row's
// index.
int TModelTable::Append(Row row) {
  row.resize(static_cast<std::size_t>(FieldCount()));
  for (int field = 0; field < FieldCount(); ++field) Check(field, row[static_cast<std::size_t>(field)]);
  rows_.push_back(std::move(row));
  return RowCount() - 1;
}

// A position below 0 inserts at the front and one past the end appends; with 3 rows, -2 gives 0
// and 7 gives 3. The empty cells pass every check, so none is run. Returns the position actually
// used.
int TModelTable::InsertEmpty(int row) {
  row = std::clamp(row, 0, RowCount());
  rows_.insert(rows_.begin() + row, Row(static_cast<std::size_t>(FieldCount())));
  return row;
}

// The check runs before the store, so a refused value leaves the cell as it was. at() throws
// std::out_of_range for a bad row or field.
void TModelTable::SetCell(int row, int field, const std::string& value) {
  Check(field, value);
  rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(field)) = value;
}

// Only this table's row goes; the detail rows that refer to it are removed by
// TModelTables::RemoveRow.
void TModelTable::Remove(int row) { rows_.erase(rows_.begin() + row); }

// fields[i] is paired with values[i], and values needs at least as many entries as fields. An
// empty fields span matches every row. Rows come back in ascending order, which RemoveRow relies
// on.
std::vector<int> TModelTable::RowsWhere(std::span<const int> fields, std::span<const std::string> values) const {
  std::vector<int> found;
  for (int row = 0; row < RowCount(); ++row) {
    bool match = true;
    for (std::size_t i = 0; i < fields.size() && match; ++i) match = Cell(row, fields[i]) == values[i];
    if (match) found.push_back(row);
  }
  return found;
}

// Compares bytes, so "B" sorts before "a"; stable_sort keeps rows with equal keys in their old
// order.
void TModelTable::SortBy(int field) {
  std::stable_sort(rows_.begin(), rows_.end(), [field](const Row& a, const Row& b) {
    return a[static_cast<std::size_t>(field)] < b[static_cast<std::size_t>(field)];
  });
}

// ---- the four tables --------------------------------------------------------------------------

std::vector<int> TModelTables::MembersOf(const std::string& classId) const {
  const int fields[] = {kMemberClass};
  const std::string values[] = {classId};
  return Members().RowsWhere(fields, values);
}

std::vector<int> TModelTables::ParamsOf(const std::string& classId, const std::string& member) const {
  const int fields[] = {kParamClass, kParamMember};
  const std::string values[] = {classId, member};
  return Params().RowsWhere(fields, values);
}

// The old row is copied before the change because the renames below look for rows by the old key.
// An unchanged value changes nothing else. Example: renaming member run of class Foo to start
// rewrites MEMBER to start in each PARAMS row keyed Foo/run. A new class id is carried to
// MEMBERS.CLASS and PARAMS.CLASS.
void TModelTables::SetCell(TTableId table, int row, int field, const std::string& value) {
  TModelTable& t = Table(table);
  const TModelTable::Row old = t.RowAt(row);
  t.SetCell(row, field, value);
  const std::string& was = old[static_cast<std::size_t>(field)];
  if (was == value) return;
  if (table == TTableId::Classes && field == kClassId) {
    Rename(Members(), kMemberClass, value, [&](const TModelTable::Row& r) { return r[kMemberClass] == was; });
    Rename(Params(), kParamClass, value, [&](const TModelTable::Row& r) { return r[kParamClass] == was; });
  } else if (table == TTableId::Members && (field == kMemberName || field == kMemberClass)) {
    const int carried = field == kMemberName ? kParamMember : kParamClass;
    Rename(Params(), carried, value, [&](const TModelTable::Row& r) {
      return r[kParamClass] == old[kMemberClass] && r[kParamMember] == old[kMemberName];
    });
  }
}

// The old row is copied first, since the detail rows are found by its key after it is gone. Detail
// rows are removed from the highest index down, so the indexes still to be removed stay valid. For
// a class, each member's parameters go first, while the member rows can still give their names,
// and then the members themselves.
void TModelTables::RemoveRow(TTableId table, int row) {
  TModelTable& t = Table(table);
  const TModelTable::Row old = t.RowAt(row);
  t.Remove(row);
  auto removeAll = [](TModelTable& details, std::vector<int> rows) {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) details.Remove(*it);
  };
  if (table == TTableId::Classes) {
    const std::string& classId = old[kClassId];
    for (int member : MembersOf(classId)) removeAll(Params(), ParamsOf(classId, Members().Cell(member, kMemberName)));
    removeAll(Members(), MembersOf(classId));
  } else if (table == TTableId::Members) {
    removeAll(Params(), ParamsOf(old[kMemberClass], old[kMemberName]));
  }
}

}  // namespace gello::modeledit
