// BuildController: the compile-and-run feature: the Messages list, the Output tab and its sink.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QListWidget;
class QPlainTextEdit;

namespace ide {

class OutputSink;
class TGELLO_IDE;

// Makes the Messages list and the Output memo, places them in the information area and binds
// the output sink to the memo. The Build actions (Compile, Build All, Execute, Default Model,
// Read Test Data, Open File at Cursor) are this feature's; it attaches no handler for them yet,
// so the window keeps them disabled.
//
// Ownership: the panes belong to the information area (Qt parent) and are observed here; the
// sink is owned here and observes the memo, so it writes nothing once the memo is gone.
class BuildController : public QObject {
  Q_OBJECT

public:
  explicit BuildController(TGELLO_IDE& window);
  ~BuildController() override;

  QListWidget* MessagesList() const;
  QPlainTextEdit* OutputMemo() const;
  OutputSink& Output() const { return *output_; }

private:
  QPointer<QListWidget> lbMessages_;
  QPointer<QPlainTextEdit> memoOutput_;
  std::unique_ptr<OutputSink> output_;
};

}  // namespace ide
