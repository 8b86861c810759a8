// BuildController: the Messages and Output panes and the output sink.
#include "build/BuildController.h"

#include "build/OutputSink.h"
#include "shell/MainWindow.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QPlainTextEdit>

namespace ide {

namespace {

QFont FixedFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

QListWidget* MakeMessagesList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QStringLiteral("lbMessages"));
  list->setFont(FixedFont());
  return list;
}

QPlainTextEdit* MakeOutputMemo(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QStringLiteral("memoOutput"));
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setFont(FixedFont());
  return memo;
}

}  // namespace

BuildController::BuildController(TGELLO_IDE& window)
    : lbMessages_(MakeMessagesList(&window)),
      memoOutput_(MakeOutputMemo(&window)),
      output_(std::make_unique<OutputSink>(memoOutput_)) {
  window.PlaceInfoPane(InfoTab::Messages, lbMessages_);
  window.PlaceInfoPane(InfoTab::Output, memoOutput_);
}

BuildController::~BuildController() = default;

QListWidget* BuildController::MessagesList() const { return lbMessages_; }

QPlainTextEdit* BuildController::OutputMemo() const { return memoOutput_; }

}  // namespace ide
