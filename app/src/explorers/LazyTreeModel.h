// LazyTreeModel: a Qt item model whose nodes are made only when the view asks for them, with the Model and Data Explorer models over it.
#pragma once

#include "gello/session/Explorers.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace ide {

// Every node knows its child count when it is made; a child is made the first time the view
// asks for its index (so only expanded or visible nodes exist). Subclasses make the nodes and
// give their texts. The model owns every node; Reset drops them all.
class LazyTreeModel : public QAbstractItemModel {
public:
  struct Node {
    virtual ~Node() = default;
    Node* parent = nullptr;
    int row = 0;
    int childCount = 0;
    std::vector<std::unique_ptr<Node>> children;  // childCount slots, null until asked for
  };

  explicit LazyTreeModel(QStringList headers, QObject* parent = nullptr);
  ~LazyTreeModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The node an index stands for (the root for an invalid index).
  Node& NodeOf(const QModelIndex& index) const;
  // The child node, made now when it was not yet.
  Node& Child(Node& parent, int row) const;

protected:
  // Replaces every node by `root`, whose children are the top-level rows.
  void Reset(std::unique_ptr<Node> root);
  virtual std::unique_ptr<Node> MakeChild(Node& parent, int row) const = 0;
  virtual QString Text(const Node& node, int column) const = 0;
  virtual QIcon Icon(const Node& node, int column) const;

private:
  QStringList headers_;
  std::unique_ptr<Node> root_;
};

// The Model Explorer's model: one model element per node; the roots are the model root's members.
class ModelTreeModel : public LazyTreeModel {
public:
  struct ElementNode : Node {
    util::Ref<gello::IRTTIElement> element;
  };

  explicit ModelTreeModel(QObject* parent = nullptr);
  void SetRoot(util::Ref<gello::IRTTIElement> root);
  util::Ref<gello::IRTTIElement> ElementAt(const QModelIndex& index) const;
  // The first node in display order (depth first) whose element is `element`; invalid if none.
  QModelIndex Find(gello::IRTTIElement* element) const;

protected:
  std::unique_ptr<Node> MakeChild(Node& parent, int row) const override;
  QString Text(const Node& node, int column) const override;
  QIcon Icon(const Node& node, int column) const override;

private:
  QModelIndex FindBelow(const QModelIndex& parent, gello::IRTTIElement* element) const;
  std::array<QIcon, 7> images_;
};

// The Data Explorer's model: a name, a value and a declared type per node; the roots are the
// shown value's children.
class DataTreeModel : public LazyTreeModel {
public:
  struct DataNode : Node {
    gello::TDataNode data;
  };

  explicit DataTreeModel(QObject* parent = nullptr);
  void SetRoot(util::Ref<gello::IRTTIData> value);

protected:
  std::unique_ptr<Node> MakeChild(Node& parent, int row) const override;
  QString Text(const Node& node, int column) const override;
};

}  // namespace ide
