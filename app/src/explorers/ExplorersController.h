// ExplorersController: the explorers feature: the Model Explorer and Data Explorer panes, their models and the Data Explorer's pop-up.
#pragma once

#include "gello/runtime/ValueInterfaces.h"

#include <QObject>
#include <QPointer>

class QTreeView;

namespace ide {

class DataTreeModel;
class ModelTreeModel;
class TGELLO_IDE;

// Makes the two tree views over their lazy models, places them in the information area and
// handles the Data Explorer's pop-up (Convert to JSON, View Data, View Result). Both trees follow
// the active document: the Model Explorer shows its model root's members, the Data Explorer its
// shown data. Double-clicking an attribute in the Model Explorer goes to the node of its type.
//
// Ownership: the panes belong to the information area (Qt parent) and are observed here; the
// models are Qt children of their views.
class ExplorersController : public QObject {
  Q_OBJECT

public:
  explicit ExplorersController(TGELLO_IDE& window);

  QTreeView* ModelExplorer() const;
  QTreeView* DataExplorer() const;
  // The element of the Model Explorer's current node, or none.
  util::Ref<gello::IRTTIElement> FocusedModelElement() const;

  // Rebuilds both trees from the active document (empty without one).
  void Refresh();
  // Makes `value` the active document's shown data and rebuilds the Data Explorer.
  void ShowData(gello::IRTTIData* value);
  // Selects the node of the focused attribute's type in the Model Explorer.
  void GoToType();

private:
  void InstallActionHandlers();
  void ConvertToJSON();

  TGELLO_IDE& window_;
  QPointer<QTreeView> tvModel_;
  QPointer<QTreeView> tvData_;
  ModelTreeModel* modelTree_;  // owned by tvModel_ (Qt parent)
  DataTreeModel* dataTree_;    // owned by tvData_ (Qt parent)
};

}  // namespace ide
