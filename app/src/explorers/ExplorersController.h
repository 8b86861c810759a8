// ExplorersController: the explorers feature: the Model Explorer and Data Explorer panes.
#pragma once

#include <QObject>
#include <QPointer>

class QTreeView;

namespace ide {

class TGELLO_IDE;

// Makes the two tree views, places them in the information area and gives the Data Explorer
// its pop-up (Convert to JSON, View Data, View Result). The trees stay empty and the pop-up's
// actions have no handler yet, so the window keeps them disabled.
//
// Ownership: the panes belong to the information area (Qt parent) and are observed here.
class ExplorersController : public QObject {
  Q_OBJECT

public:
  explicit ExplorersController(TGELLO_IDE& window);

  QTreeView* ModelExplorer() const;
  QTreeView* DataExplorer() const;

private:
  QPointer<QTreeView> tvModel_;
  QPointer<QTreeView> tvData_;
};

}  // namespace ide
