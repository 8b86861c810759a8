// Grammar: reader of .grm files (token, nonterminal and numbered production lines).
#include "tablegen/Grammar.h"

#include "tablegen/Error.h"
#include "TextLines.h"

#include <cctype>
#include <map>

namespace tablegen {

namespace {

// The reader adds these two symbols itself. FindSymbol finds "eof" among the terminals, and
// DeclareName rejects "$accept" by name, so neither can be declared again.
const char* const kAcceptName = "$accept";
const char* const kEofName = "eof";

// Splits at blanks; a word that starts with '"' runs to the next '"' (blanks included).
std::vector<std::string_view> SymbolWords(std::string_view text, bool& unterminated) {
  std::vector<std::string_view> words;
  unterminated = false;
  size_t pos = 0;
  while (true) {
    pos = text.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) return words;
    size_t end = text[pos] == '"' ? text.find('"', pos + 1) : text.find_first_of(" \t", pos);
    if (text[pos] == '"') {
      if (end == std::string_view::npos) {
        // The words before the unmatched quote are returned with unterminated set.
        unterminated = true;
        return words;
      }
      ++end;
    }
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(pos, end - pos));
    pos = end;
  }
}

// A letter or underscore comes first, then letters, digits, underscores or hyphens. For example,
// "expr-list" passes and "1x" fails.
bool IsPlainName(std::string_view name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  }
  return true;
}

// At least one character must sit between the quotes, so a bare pair of quotes is rejected. What
// is inside is not checked.
bool IsQuotedName(std::string_view name) {
  return name.size() >= 3 && name.front() == '"' && name.back() == '"';
}

// Works in two passes. Lines become declarations and by-name pending productions, so productions
// may name later symbols. Then ResolveProductions maps names to dense numbers and Check validates
// the whole grammar. Read moves grammar_ out, so it is meant to be called once.
class GrammarReader {
 public:
  // eof and $accept are added first, so eof gets dense number 0 and $accept sits at
  // nonterminals[0], which keeps it at AcceptSymbol() as terminals are added.
  explicit GrammarReader(const std::string& fileName) : fileName_(fileName) {
    grammar_.terminals.push_back({kEofToken, kEofName});
    grammar_.nonterminals.push_back(kAcceptName);
  }

  Grammar Read(std::string_view text) {
    for (const TextLine& line : ContentLines(text)) {
      line_ = line.number;
      ReadLine(line.text);
    }
    ResolveProductions();
    Check();
    return std::move(grammar_);
  }

 private:
  struct PendingProduction {
    std::string lhs;
    std::vector<std::string> rhs;
    int line;
  };

  // A reference: the reader must not outlive the caller's string, which holds in ParseGrammar
  // because the reader is a temporary there.
  const std::string& fileName_;
  Grammar grammar_;
  // Records each token number seen, so a number reused under another name is still caught.
  std::map<int, bool> tokens_;
  std::vector<PendingProduction> pending_;
  // The line Fail reports: the current line while reading, then the production's line while
  // resolving and checking.
  int line_ = 0;

  [[noreturn]] void Fail(const std::string& what) const {
    throw Error(fileName_ + ":" + std::to_string(line_) + ": " + what);
  }

  void ReadLine(std::string_view text) {
    bool unterminated = false;
    std::vector<std::string_view> words = SymbolWords(text, unterminated);
    if (unterminated) Fail("unterminated quoted name");
    // Keyword lines are recognised by their first word, and a production line by a leading digit
    // in the raw text.
    if (words[0] == "token") {
      ReadToken(words);
    } else if (words[0] == "nonterminal") {
      ReadNonterminal(words);
    } else if (std::isdigit(static_cast<unsigned char>(text[0]))) {
      ReadProduction(text);
    } else {
      Fail("expected 'token', 'nonterminal' or a numbered production");
    }
  }

  void ReadToken(const std::vector<std::string_view>& words) {
    int token = 0;
    // Exactly three words are required, and the number must lie below kNonterminalBase so that
    // terminal codes never overlap the stored nonterminal codes.
    if (words.size() != 3 || !ParseInteger(words[1], token)) Fail("expected 'token NUMBER NAME'");
    if (token < 0 || token >= kNonterminalBase) Fail("token number out of range");
    if (!tokens_.emplace(token, true).second) Fail("token " + std::to_string(token) + " declared twice");
    if (!IsPlainName(words[2]) && !IsQuotedName(words[2])) Fail("bad terminal name");
    // The name is looked up among every symbol declared so far, so a terminal and a nonterminal
    // cannot share a name, and "eof" is refused because the constructor already added it.
    DeclareName(words[2]);
    grammar_.terminals.push_back({token, std::string(words[2])});
  }

  void ReadNonterminal(const std::vector<std::string_view>& words) {
    if (words.size() != 2 || !IsPlainName(words[1])) Fail("expected 'nonterminal NAME'");
    DeclareName(words[1]);
    grammar_.nonterminals.emplace_back(words[1]);
  }

  void DeclareName(std::string_view name) {
    if (FindSymbol(std::string(name)) >= 0 || name == kAcceptName) {
      Fail("symbol " + std::string(name) + " declared twice");
    }
  }

  // NUMBER: LEFT -> SYMBOL ...
  void ReadProduction(std::string_view text) {
    // The number must equal the count of productions read so far, so they run 0, 1, 2 without
    // gaps. After 0 and 1, the line "3: ..." fails with "production 2 expected, found 3". No words
    // after "->" gives an empty right side.
    size_t colon = text.find(':');
    int number = -1;
    if (colon == std::string_view::npos || !ParseInteger(Trim(text.substr(0, colon)), number)) {
      Fail("expected 'NUMBER: LEFT -> SYMBOL ...'");
    }
    if (number != static_cast<int>(pending_.size())) {
      Fail("production " + std::to_string(pending_.size()) + " expected, found " + std::to_string(number));
    }
    bool unterminated = false;
    std::vector<std::string_view> words = SymbolWords(text.substr(colon + 1), unterminated);
    if (words.size() < 2 || words[1] != "->") Fail("expected 'LEFT ->'");
    PendingProduction p{std::string(words[0]), {}, line_};
    for (size_t i = 2; i < words.size(); ++i) p.rhs.emplace_back(words[i]);
    pending_.push_back(std::move(p));
  }

  // Linear search: terminals first, then nonterminals offset by TerminalCount(), giving the dense
  // number or -1.
  int FindSymbol(const std::string& name) const {
    for (int t = 0; t < grammar_.TerminalCount(); ++t) {
      if (grammar_.terminals[t].name == name) return t;
    }
    for (size_t n = 0; n < grammar_.nonterminals.size(); ++n) {
      if (grammar_.nonterminals[n] == name) return grammar_.TerminalCount() + static_cast<int>(n);
    }
    return -1;
  }

  // Symbols are resolved once all declarations are known, so productions may come first.
  void ResolveProductions() {
    // Maps each name to its dense number. DeclareName has already ruled out duplicate names.
    std::map<std::string, int> symbols;
    for (int s = 0; s < grammar_.SymbolCount(); ++s) symbols.emplace(grammar_.SymbolName(s), s);
    for (const PendingProduction& p : pending_) {
      line_ = p.line;
      Production production;
      production.line = p.line;
      auto lhs = symbols.find(p.lhs);
      // The left side must be a nonterminal, which includes $accept; Check later confines $accept
      // to production 0.
      if (lhs == symbols.end() || grammar_.IsTerminal(lhs->second)) Fail(p.lhs + " is not a nonterminal");
      production.lhs = lhs->second;
      for (const std::string& name : p.rhs) {
        auto symbol = symbols.find(name);
        if (symbol == symbols.end()) Fail("undeclared symbol " + name);
        production.rhs.push_back(symbol->second);
      }
      grammar_.productions.push_back(std::move(production));
    }
  }

  // Production 0 must be `$accept -> START eof` with START a nonterminal and eof dense number 0.
  // StartSymbol reads rhs[0] of it and relies on this shape.
  void Check() {
    if (grammar_.productions.empty()) Fail("no productions");
    const Production& accept = grammar_.productions[0];
    line_ = accept.line;
    if (accept.lhs != grammar_.AcceptSymbol() || accept.rhs.size() != 2 ||
        grammar_.IsTerminal(accept.rhs[0]) || accept.rhs[1] != 0) {
      Fail("production 0 must be '$accept -> START eof'");
    }
    // Marks nonterminals that have a production. The final loop starts after AcceptSymbol because
    // $accept's only production is 0, which this loop skips.
    std::vector<bool> defined(grammar_.SymbolCount());
    for (size_t p = 1; p < grammar_.productions.size(); ++p) {
      const Production& production = grammar_.productions[p];
      line_ = production.line;
      if (production.lhs == grammar_.AcceptSymbol()) Fail("$accept appears only in production 0");
      for (int s : production.rhs) {
        if (s == 0 || s == grammar_.AcceptSymbol()) Fail("eof and $accept appear only in production 0");
      }
      defined[production.lhs] = true;
    }
    for (int s = grammar_.AcceptSymbol() + 1; s < grammar_.SymbolCount(); ++s) {
      if (!defined[s]) Fail("nonterminal " + grammar_.SymbolName(s) + " has no production");
    }
  }
};

}  // namespace

// With 10 terminals, dense 10 ($accept) gives 0, dense 12 gives kNonterminalBase + 2 (the second
// declared nonterminal), and dense 3 gives terminal 3's token number.
int Grammar::SymbolCode(int symbol) const {
  if (IsTerminal(symbol)) return terminals[symbol].token;
  return symbol == AcceptSymbol() ? 0 : kNonterminalBase + (symbol - AcceptSymbol());
}

const std::string& Grammar::SymbolName(int symbol) const {
  return IsTerminal(symbol) ? terminals[symbol].name : nonterminals[symbol - TerminalCount()];
}

// For example, "R -> L". An empty right side gives just "A ->".
std::string Grammar::ProductionText(int production) const {
  const Production& p = productions[production];
  std::string text = SymbolName(p.lhs) + " ->";
  for (int s : p.rhs) text += " " + SymbolName(s);
  return text;
}

Grammar ParseGrammar(std::string_view text, const std::string& fileName) {
  return GrammarReader(fileName).Read(text);
}

}  // namespace tablegen
