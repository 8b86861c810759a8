// ModelTableModel: the rows of one model table for a grid, filtered by the master row, edited through the tables' checks.
#include "modeleditor/ModelTableModel.h"

namespace ide {

using gello::modeledit::TTableId;
namespace me = gello::modeledit;

// The rows are read once here. For a detail grid, `key_` is still empty at this point, so it shows
// nothing until the first SetKey.
ModelTableModel::ModelTableModel(me::TModelTables& tables, TTableId table, std::vector<int> columns,
                                 std::vector<int> keyFields, Guard guard, QObject* parent)
    : QAbstractTableModel(parent),
      tables_(tables),
      table_(table),
      columns_(std::move(columns)),
      keyFields_(std::move(keyFields)),
      guard_(std::move(guard)) {
  rows_ = VisibleRows();
}

// Without key fields, every table row is shown in order; a table of 3 rows gives {0, 1, 2}. If the
// key does not have one value per key field (no master row), no rows are shown. Otherwise the
// table chooses the rows whose key fields match.
std::vector<int> ModelTableModel::VisibleRows() const {
  if (keyFields_.empty()) {
    std::vector<int> all(static_cast<std::size_t>(tables_.Table(table_).RowCount()));
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    return all;
  }
  if (key_.size() != keyFields_.size()) return {};
  return tables_.Table(table_).RowsWhere(keyFields_, key_);
}

void ModelTableModel::SetKey(std::vector<std::string> key) {
  if (key == key_) return;  // the grid may be editing one of the rows it shows
  key_ = std::move(key);
  Refresh();
}

void ModelTableModel::Refresh() {
  // The reset brackets the reassignment of `rows_`, so that views drop their indexes and
  // selections before the shown rows change under them.
  beginResetModel();
  rows_ = VisibleRows();
  endResetModel();
}

int ModelTableModel::TableRow(int row) const {
  // A shown row outside `rows_` maps to -1. Every caller treats -1 as "no cell here".
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)] : -1;
}

int ModelTableModel::AddRow() {
  // Without a full master key nothing is inserted, because the new row would have no master to
  // belong to.
  if (!keyFields_.empty() && key_.size() != keyFields_.size()) return -1;
  me::TModelTable& table = tables_.Table(table_);
  const int shown = static_cast<int>(rows_.size());
  // The new row goes just after the last shown row, so it stays next to its siblings in table
  // order. For example, if `rows_` is {2, 5}, the row is inserted at 6. The value returned,
  // `shown`, is then the index of the new row in the refreshed `rows_`.
  const int at = table.InsertEmpty(rows_.empty() ? table.RowCount() : rows_.back() + 1);
  for (std::size_t i = 0; i < keyFields_.size(); ++i) table.SetCell(at, keyFields_[i], key_[i]);
  if (table_ == TTableId::Members) table.SetCell(at, me::kProperty, "Y");
  // Positions are 1-based: with 2 parameters shown, the new one gets "3".
  if (table_ == TTableId::Params) table.SetCell(at, me::kPosition, std::to_string(shown + 1));
  Refresh();
  emit Edited();
  return shown;
}

void ModelTableModel::RemoveRow(int row) {
  const int tableRow = TableRow(row);
  if (tableRow < 0) return;
  // The row is removed through the tables object, not the single table. `Edited` then lets the
  // other grids reread any detail rows this may have changed.
  tables_.RemoveRow(table_, tableRow);
  Refresh();
  emit Edited();
}

int ModelTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ModelTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ModelTableModel::data(const QModelIndex& index, int role) const {
  // Only display and edit roles carry text; every other role gets an empty variant.
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const int tableRow = TableRow(index.row());
  if (tableRow < 0) return {};
  return QString::fromLatin1(tables_.Table(table_).Cell(tableRow, columns_[static_cast<std::size_t>(index.column())]));
}

bool ModelTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const int tableRow = TableRow(index.row());
  if (role != Qt::EditRole || tableRow < 0) return false;
  const int field = columns_[static_cast<std::size_t>(index.column())];
  // The Latin-1 conversion mirrors `data`, which shows the stored bytes as Latin-1.
  const std::string text = value.toString().toLatin1().toStdString();
  // An unchanged value counts as accepted but emits nothing, so committing a cell without changing
  // it does not refresh the other grids.
  if (tables_.Table(table_).Cell(tableRow, field) == text) return true;
  // A value the tables refuse makes SetCell raise. The guard then shows the error and answers
  // false, so the cell keeps its old value and no signal is emitted.
  if (!guard_([&] { tables_.SetCell(table_, tableRow, field, text); })) return false;
  emit dataChanged(index, index);
  emit Edited();
  return true;
}

QVariant ModelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Vertical headers number the shown rows from 1, not the table rows.
  if (orientation == Qt::Vertical) return section + 1;
  const auto& fields = me::TableSpec(table_).fields;
  // A column title is the name of the table field that the column maps to through `columns_`.
  return QString::fromLatin1(fields[static_cast<std::size_t>(columns_[static_cast<std::size_t>(section)])].name);
}

Qt::ItemFlags ModelTableModel::flags(const QModelIndex& index) const {
  // Every valid cell is editable; invalid indexes get no flags at all.
  return index.isValid() ? QAbstractTableModel::flags(index) | Qt::ItemIsEditable : Qt::NoItemFlags;
}

}  // namespace ide
