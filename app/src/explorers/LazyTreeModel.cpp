// LazyTreeModel: nodes made on demand; the Model and Data Explorer models with their texts and images.
#include "explorers/LazyTreeModel.h"

#include <QPainter>
#include <QPixmap>

namespace ide {

namespace {

// The bytes are decoded one character per byte, and the given size keeps any embedded null bytes.
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// The seven model images: a letter on a coloured square, by image index.
struct ImageLook {
  char letter;
  QRgb colour;
};
// The array is indexed by the numeric value of gello::TModelImage in Icon, so its order must match
// that enumeration.
constexpr ImageLook kModelImages[7] = {
    {'O', 0xFF8E24AA},  // 0 operation
    {'?', 0xFF9E9E9E},  // 1 (unused)
    {'S', 0xFF6D4C41},  // 2 stereotype (generic class)
    {'C', 0xFF1E88E5},  // 3 class
    {'A', 0xFF43A047},  // 4 attribute or parameter
    {'E', 0xFFFB8C00},  // 5 enumeration
    {'P', 0xFF546E7A},  // 6 package
};

// The icon is a 16x16 transparent pixmap with a rounded square inset by 1 pixel and the letter
// centred on it in bold white 11-pixel type.
QIcon ModelImage(const ImageLook& look) {
  QPixmap image(16, 16);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(look.colour));
  painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QLatin1Char(look.letter)));
  return QIcon(image);
}

}  // namespace

// ---- LazyTreeModel ----------------------------------------------------------------------------

LazyTreeModel::LazyTreeModel(QStringList headers, QObject* parent)
    : QAbstractItemModel(parent), headers_(std::move(headers)), root_(std::make_unique<Node>()) {}

LazyTreeModel::~LazyTreeModel() = default;

// The new root's children vector is sized to its childCount so that Child can index it. Replacing
// the root between beginResetModel and endResetModel makes views drop every index before the old
// nodes, which their internal pointers refer to, are freed.
void LazyTreeModel::Reset(std::unique_ptr<Node> root) {
  beginResetModel();
  root_ = std::move(root);
  root_->children.resize(static_cast<std::size_t>(root_->childCount));
  endResetModel();
}

// The internal pointer is the Node that index() stored. It stays valid only until the next Reset.
LazyTreeModel::Node& LazyTreeModel::NodeOf(const QModelIndex& index) const {
  return index.isValid() ? *static_cast<Node*>(index.internalPointer()) : *root_;
}

// The row must be below parent.childCount, which index() checks. MakeChild only fills in the
// content. Parent, row and the empty child slots are set here, so grandchildren are made lazily as
// well.
LazyTreeModel::Node& LazyTreeModel::Child(Node& parent, int row) const {
  std::unique_ptr<Node>& slot = parent.children[static_cast<std::size_t>(row)];
  if (!slot) {
    slot = MakeChild(parent, row);
    slot->parent = &parent;
    slot->row = row;
    slot->children.resize(static_cast<std::size_t>(slot->childCount));
  }
  return *slot;
}

// All columns of a row share one node, and asking for any of them makes that node.
QModelIndex LazyTreeModel::index(int row, int column, const QModelIndex& parent) const {
  Node& node = NodeOf(parent);
  if (row < 0 || row >= node.childCount || column < 0 || column >= headers_.size()) return {};
  return createIndex(row, column, &Child(node, row));
}

// Top-level rows hang under the root, which Qt expects as an invalid parent. Parent indexes always
// use column 0.
QModelIndex LazyTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  Node* parent = NodeOf(child).parent;
  if (!parent || parent == root_.get()) return {};
  return createIndex(parent->row, 0, parent);
}

int LazyTreeModel::rowCount(const QModelIndex& parent) const {
  // Only column 0 has children, so expand arrows appear in the first column only.
  if (parent.isValid() && parent.column() != 0) return 0;
  return NodeOf(parent).childCount;
}

int LazyTreeModel::columnCount(const QModelIndex&) const { return static_cast<int>(headers_.size()); }

// The count known when a node was made answers this without making any child.
bool LazyTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

// Other roles give no value, and a null icon gives no decoration at all.
QVariant LazyTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return Text(NodeOf(index), index.column());
  if (role == Qt::DecorationRole) {
    QIcon icon = Icon(NodeOf(index), index.column());
    if (!icon.isNull()) return icon;
  }
  return {};
}

QVariant LazyTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
    return headers_.at(section);
  return {};
}

// By default no node has an icon; DataTreeModel keeps this.
QIcon LazyTreeModel::Icon(const Node&, int) const { return {}; }

// ---- ModelTreeModel ---------------------------------------------------------------------------

ModelTreeModel::ModelTreeModel(QObject* parent)
    : LazyTreeModel({QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Detail")}, parent) {
  // The seven icons are drawn once per model, one for each entry of kModelImages.
  for (std::size_t i = 0; i < images_.size(); ++i) images_[i] = ModelImage(kModelImages[i]);
}

// The root node itself is never shown, and its children form the top-level rows.
void ModelTreeModel::SetRoot(util::Ref<gello::IRTTIElement> root) {
  auto node = std::make_unique<ElementNode>();
  node->childCount = gello::ModelChildCount(root.get());
  node->element = std::move(root);
  Reset(std::move(node));
}

std::unique_ptr<LazyTreeModel::Node> ModelTreeModel::MakeChild(Node& parent, int row) const {
  auto node = std::make_unique<ElementNode>();
  // The static_cast holds because every node of this model comes from SetRoot or from here.
  node->element = gello::ModelChild(static_cast<ElementNode&>(parent).element.get(), row);
  node->childCount = gello::ModelChildCount(node->element.get());
  return node;
}

util::Ref<gello::IRTTIElement> ModelTreeModel::ElementAt(const QModelIndex& index) const {
  return static_cast<ElementNode&>(NodeOf(index)).element;
}

// This tells ModelNodeTextOf whether the node's parent element is a method. For top-level rows the
// parent is the root node.
static bool UnderMethod(const LazyTreeModel::Node& node) {
  const auto* parent = static_cast<const ModelTreeModel::ElementNode*>(node.parent);
  return parent && util::Supports<gello::IRTTIMethod>(parent->element.get());
}

QString ModelTreeModel::Text(const Node& node, int column) const {
  const util::Ref<gello::IRTTIElement>& element = static_cast<const ElementNode&>(node).element;
  // A node without an element shows empty text in every column.
  if (!element) return QString();
  const gello::TModelNodeText text = gello::ModelNodeTextOf(*element, UnderMethod(node));
  switch (column) {
    case 0: return Latin1(text.name);
    case 1: return Latin1(text.kind);
    default: return Latin1(text.detail);
  }
}

QIcon ModelTreeModel::Icon(const Node& node, int column) const {
  const util::Ref<gello::IRTTIElement>& element = static_cast<const ElementNode&>(node).element;
  // Icons appear only in the Kind column.
  if (column != 1 || !element) return {};
  const gello::TModelImage image = gello::ModelNodeTextOf(*element, UnderMethod(node)).image;
  // None gives no icon, and any other value indexes images_ in kModelImages order.
  return image == gello::TModelImage::None ? QIcon() : images_[static_cast<std::size_t>(image)];
}

QModelIndex ModelTreeModel::Find(gello::IRTTIElement* element) const { return FindBelow(QModelIndex(), element); }

// Each child is compared by pointer before its subtree is searched, so the first match in display
// order wins. Method subtrees are not entered.
QModelIndex ModelTreeModel::FindBelow(const QModelIndex& parent, gello::IRTTIElement* element) const {
  for (int row = 0, rows = rowCount(parent); row < rows; ++row) {
    const QModelIndex child = index(row, 0, parent);
    if (ElementAt(child).get() == element) return child;
    // A method's parameters hold no classes; everything else may.
    if (util::Supports<gello::IRTTIMethod>(ElementAt(child).get())) continue;
    if (QModelIndex found = FindBelow(child, element); found.isValid()) return found;
  }
  return {};
}

// ---- DataTreeModel ----------------------------------------------------------------------------

DataTreeModel::DataTreeModel(QObject* parent)
    : LazyTreeModel({QStringLiteral("Name"), QStringLiteral("Class"), QStringLiteral("Data")}, parent) {}

// As in ModelTreeModel, the root value is not a row, and its children are the top-level rows.
void DataTreeModel::SetRoot(util::Ref<gello::IRTTIData> value) {
  auto node = std::make_unique<DataNode>();
  node->childCount = gello::DataChildCount(value.get());
  node->data.value = std::move(value);
  Reset(std::move(node));
}

std::unique_ptr<LazyTreeModel::Node> DataTreeModel::MakeChild(Node& parent, int row) const {
  auto node = std::make_unique<DataNode>();
  // The child's name and value both come from DataChild, and only the value is used to count its
  // own children.
  node->data = gello::DataChild(static_cast<DataNode&>(parent).data.value.get(), row);
  node->childCount = gello::DataChildCount(node->data.value.get());
  return node;
}

QString DataTreeModel::Text(const Node& node, int column) const {
  // The texts come from the whole node data, not just the value.
  const gello::TDataNodeText text = gello::DataNodeTextOf(static_cast<const DataNode&>(node).data);
  switch (column) {
    case 0: return Latin1(text.name);
    case 1: return Latin1(text.className);
    default: return Latin1(text.data);
  }
}

}  // namespace ide
