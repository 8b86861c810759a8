// ExplorersController: the Model and Data Explorer panes, refreshing them from the active document, and the Data Explorer's pop-up.
#include "explorers/ExplorersController.h"

#include "build/BuildController.h"
#include "build/OutputSink.h"
#include "editor/MemoTabSheet.h"
#include "explorers/LazyTreeModel.h"
#include "json/JSONIntf.h"
#include "shell/MainWindow.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>

namespace ide {

namespace {

// Uniform row heights let the view skip measuring each row. The last column stretches to the
// view's width.
QTreeView* MakeTree(QWidget* parent, const char* objectName) {
  auto* tree = new QTreeView(parent);
  tree->setObjectName(QString::fromLatin1(objectName));
  tree->setUniformRowHeights(true);
  tree->setAlternatingRowColors(true);
  tree->header()->setStretchLastSection(true);
  return tree;
}

// The last column is left out because it stretches anyway. The tree's model must already be set.
void FitColumns(QTreeView& tree) {
  for (int column = 0; column + 1 < tree.model()->columnCount(); ++column) tree.resizeColumnToContents(column);
}

}  // namespace

// Both trees are first parented to the window, and PlaceInfoPane then puts them into the
// information area. Each model takes its view as parent, so the views must be built before the
// models.
ExplorersController::ExplorersController(TGELLO_IDE& window)
    : window_(window),
      tvModel_(MakeTree(&window, "tvModel")),
      tvData_(MakeTree(&window, "tvData")),
      modelTree_(new ModelTreeModel(tvModel_)),
      dataTree_(new DataTreeModel(tvData_)) {
  tvModel_->setModel(modelTree_);
  tvData_->setModel(dataTree_);
  window.PlaceInfoPane(InfoTab::ModelExplorer, tvModel_);
  window.PlaceInfoPane(InfoTab::DataExplorer, tvData_);
  // A right-click shows the actions that AddBarEntries adds to the Data Explorer.
  tvData_->setContextMenuPolicy(Qt::ActionsContextMenu);
  window.AddBarEntries(tvData_, DataExplorerPopupEntries());
  connect(tvModel_, &QTreeView::doubleClicked, this, [this] { window_.Guarded([this] { GoToType(); }); });
  // Every change of active document rebuilds both trees from that document.
  connect(&window, &TGELLO_IDE::ActiveDocumentChanged, this, [this] { Refresh(); });
  // Actions that need a focused node follow the current node (a new model has none).
  connect(tvModel_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { window_.UpdateActionStates(); });
  connect(modelTree_, &QAbstractItemModel::modelReset, this, [this] { window_.UpdateActionStates(); });
  InstallActionHandlers();
}

QTreeView* ExplorersController::ModelExplorer() const { return tvModel_; }

QTreeView* ExplorersController::DataExplorer() const { return tvData_; }

util::Ref<gello::IRTTIElement> ExplorersController::FocusedModelElement() const {
  // The view is observed through a QPointer and may already be gone, which yields no element.
  const QModelIndex current = tvModel_ ? tvModel_->currentIndex() : QModelIndex();
  return current.isValid() ? modelTree_->ElementAt(current) : nullptr;
}

void ExplorersController::InstallActionHandlers() {
  window_.SetActionHandler(ActionId::ToJSON, [this] { ConvertToJSON(); });
  window_.SetActionHandler(ActionId::ViewData, [this] {
    // The raw pointer is wrapped into a reference again by ShowData, which also stores it in the
    // document.
    if (TMemoTabSheet* document = window_.ActiveDocument()) ShowData(document->RunState().data.get());
  });
  window_.SetActionHandler(ActionId::ViewResult, [this] {
    if (TMemoTabSheet* document = window_.ActiveDocument()) ShowData(document->RunState().result.get());
  });
}

void ExplorersController::Refresh() {
  TMemoTabSheet* document = window_.ActiveDocument();
  // Without a document both trees get a null root.
  modelTree_->SetRoot(document ? util::Ref<gello::IRTTIElement>(document->Session().Globals()) : nullptr);
  dataTree_->SetRoot(document ? document->RunState().shownData : nullptr);
  FitColumns(*tvModel_);
  FitColumns(*tvData_);
}

void ExplorersController::ShowData(gello::IRTTIData* value) {
  TMemoTabSheet* document = window_.ActiveDocument();
  if (!document) return;
  // The shown value is kept in the document's run state, so Refresh after switching back to this
  // document shows it again.
  document->RunState().shownData = util::Ref<gello::IRTTIData>(value);
  dataTree_->SetRoot(document->RunState().shownData);
  FitColumns(*tvData_);
}

void ExplorersController::GoToType() {
  // Query yields null when the current node is not a property, and the function then stops at the
  // type check.
  const util::Ref<gello::IRTTIProperty> property =
      util::Query<gello::IRTTIProperty>(modelTree_->ElementAt(tvModel_->currentIndex()));
  const util::Ref<gello::IRTTIClass> type = property ? property->GetType() : nullptr;
  if (!type) return;
  // Find walks the model depth first and skips methods' parameters. Because it goes through
  // index(), it makes every node it visits.
  const QModelIndex found = modelTree_->Find(type.get());
  if (!found.isValid()) return;
  // The selection is cleared first so that only the found node ends up current.
  tvModel_->clearSelection();
  tvModel_->setCurrentIndex(found);
  tvModel_->scrollTo(found);
}

void ExplorersController::ConvertToJSON() {
  TMemoTabSheet* document = window_.ActiveDocument();
  // With no shown data, the Output pane is left as it was.
  if (!document || !document->RunState().shownData) return;
  const std::string text = document->RunState().shownData->GetasCompactJSON()->ToJSON();
  OutputSink& output = window_.BuildControl().Output();
  // The Output pane's text is replaced, not appended to, and then its tab is brought forward.
  output.Reset();
  output.Write(text);
  window_.ActivateInfoTab(InfoTab::Output);
}

}  // namespace ide
