// ExplorersController: the Model and Data Explorer panes and the Data Explorer's pop-up.
#include "explorers/ExplorersController.h"

#include "shell/MainWindow.h"

#include <QTreeView>

namespace ide {

namespace {

QTreeView* MakeTree(QWidget* parent, const char* objectName) {
  auto* tree = new QTreeView(parent);
  tree->setObjectName(QString::fromLatin1(objectName));
  return tree;
}

}  // namespace

ExplorersController::ExplorersController(TGELLO_IDE& window)
    : tvModel_(MakeTree(&window, "tvModel")), tvData_(MakeTree(&window, "tvData")) {
  window.PlaceInfoPane(InfoTab::ModelExplorer, tvModel_);
  window.PlaceInfoPane(InfoTab::DataExplorer, tvData_);
  tvData_->setContextMenuPolicy(Qt::ActionsContextMenu);
  window.AddBarEntries(tvData_, DataExplorerPopupEntries());
}

QTreeView* ExplorersController::ModelExplorer() const { return tvModel_; }

QTreeView* ExplorersController::DataExplorer() const { return tvData_; }

}  // namespace ide
