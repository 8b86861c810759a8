// GelloLexer: styles, colours and incremental styling of GELLO text in a QScintilla editor.
#include "editor/GelloLexer.h"

#include <Qsci/qsciscintilla.h>
#include <QColor>
#include <QFont>

#include <vector>

namespace ide {

namespace {

struct StyleLook {
  const char* description;
  QRgb color;
  bool bold;
};

// Indexed by HighlightClass.
constexpr StyleLook kStyleLooks[kHighlightClassCount] = {
    {"Default", 0x000000, false},      {"Identifier", 0x000000, false},
    {"Reserved word", 0x008000, true}, {"String", 0x0000FF, false},
    {"Comment", 0xFF0000, true},       {"Symbol", 0x800000, true},
    {"Number", 0x000080, true},        {"Standard operation", 0x800080, true},
};

bool IsStyle(int style) { return style >= 0 && style < kHighlightClassCount; }

// One past the line break of the line starting at `pos` (LF, CR LF or CR), or npos when the
// text ends inside the line.
std::size_t LineBreakEnd(std::string_view text, std::size_t pos) {
  auto brk = text.find_first_of("\r\n", pos);
  if (brk == std::string_view::npos) return brk;
  if (text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n') return brk + 2;
  return brk + 1;
}

}  // namespace

GelloLexer::GelloLexer(QObject* parent) : QsciLexerCustom(parent) {}

QString GelloLexer::description(int style) const {
  return IsStyle(style) ? QString::fromLatin1(kStyleLooks[style].description) : QString();
}

QColor GelloLexer::defaultColor(int style) const {
  return IsStyle(style) ? QColor(kStyleLooks[style].color) : QsciLexerCustom::defaultColor(style);
}

QFont GelloLexer::defaultFont(int style) const {
  QFont font(QStringLiteral("Courier New"), 10);
  font.setStyleHint(QFont::TypeWriter);
  font.setBold(IsStyle(style) && kStyleLooks[style].bold);
  return font;
}

QColor GelloLexer::defaultPaper(int style) const { return QColor(Qt::white); }

LineEndState GelloLexer::StateBeforeLine(int line) const {
  if (line <= 0) return LineEndState::Plain;
  return static_cast<LineEndState>(editor()->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line - 1));
}

void GelloLexer::styleText(int start, int end) {
  QsciScintilla* ed = editor();
  if (!ed || end <= start) return;
  int line = static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
  LineEndState state = StateBeforeLine(line);
  const QByteArray bytes = ed->bytes(start, end);
  const std::string_view text(bytes.constData(), static_cast<std::size_t>(end - start));

  startStyling(start);
  std::vector<HighlightRun> runs;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t breakEnd = LineBreakEnd(text, pos);
    const bool wholeLine = breakEnd != std::string_view::npos;
    const std::size_t lineEnd = wholeLine ? breakEnd : text.size();
    runs.clear();
    state = ScanHighlightLine(text.substr(pos, lineEnd - pos), state, runs);
    for (const HighlightRun& run : runs) setStyling(static_cast<int>(run.length), static_cast<int>(run.cls));
    // A line cut off by `end` is styled again from its start by the next request.
    if (wholeLine) ed->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, line, static_cast<long>(state));
    ++line;
    pos = lineEnd;
  }
}

}  // namespace ide
