// ModelTableModel: a Qt table model over one of the model editor's tables, showing chosen fields of the rows that belong to the current master row.
#pragma once

#include "gello/modeledit/ModelTables.h"

#include <QAbstractTableModel>

#include <functional>
#include <string>
#include <vector>

namespace ide {

// Shows `columns` of the rows of `table` whose `keyFields` equal the master's key values (every
// row when there are no key fields). Edits go through TModelTables, which refuses a value that
// does not fit its field: the refusal is shown through `guard` and the cell keeps its value.
// The tables are the editor's and outlive this model; after they change, Refresh shows them.
class ModelTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  // Runs an edit, shows what it raises and answers whether it ran to its end.
  using Guard = std::function<bool(const std::function<void()>&)>;

  ModelTableModel(gello::modeledit::TModelTables& tables, gello::modeledit::TTableId table, std::vector<int> columns,
                  std::vector<int> keyFields, Guard guard, QObject* parent = nullptr);

  // The master's key values, one per key field; an empty list means no master row (no rows
  // shown). The same key again changes nothing.
  void SetKey(std::vector<std::string> key);
  // Rereads the rows from the tables.
  void Refresh();
  // The table row shown at `row`, or -1.
  int TableRow(int row) const;
  // Adds a row after the shown ones (key fields from the master, a new member an attribute, a
  // new parameter the next position); answers its shown row, or -1 without a master.
  int AddRow();
  void RemoveRow(int row);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
  // A cell or the rows changed: the detail tables may have changed with them.
  void Edited();

private:
  std::vector<int> VisibleRows() const;

  gello::modeledit::TModelTables& tables_;
  gello::modeledit::TTableId table_;
  std::vector<int> columns_;
  std::vector<int> keyFields_;
  std::vector<std::string> key_;
  std::vector<int> rows_;  // the table rows shown, in table order
  Guard guard_;
};

}  // namespace ide
