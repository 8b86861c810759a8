// GelloLexer: the editor's GELLO highlighter, a custom QScintilla lexer over HighlightScanner.
#pragma once

#include "editor/HighlightScanner.h"

#include <Qsci/qscilexercustom.h>

namespace ide {

// Styles are the HighlightClass numbers. The editor keeps, per line, whether the line ends inside
// a block comment (Scintilla's line state), so restyling starts at any line without rescanning
// the text before it.
class GelloLexer : public QsciLexerCustom {
  Q_OBJECT

public:
  explicit GelloLexer(QObject* parent = nullptr);

  const char* language() const override { return "GELLO"; }
  // The file extensions the highlighter is meant for.
  static constexpr const char* kExtensions = "gello ocl";

  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QFont defaultFont(int style) const override;
  QColor defaultPaper(int style) const override;
  void styleText(int start, int end) override;

private:
  LineEndState StateBeforeLine(int line) const;
};

}  // namespace ide
