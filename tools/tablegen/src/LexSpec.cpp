// LexSpec: reader of .lex files ("list N" lines and "TOKEN [flags] : REGEX" rule lines).
#include "tablegen/LexSpec.h"

#include "tablegen/Error.h"
#include "TextLines.h"

namespace tablegen {

namespace {

class LexSpecReader {
 public:
  // The reader keeps a reference to `fileName`, so it must not outlive that string; ParseLexSpec
  // creates and uses it within one expression.
  explicit LexSpecReader(const std::string& fileName) : fileName_(fileName) {}

  LexSpec Read(std::string_view text) {
    for (const TextLine& line : ContentLines(text)) {
      // line_ is set before ReadLine so that every Fail reports the file line being read. After
      // the loop it keeps the last content line, and Check uses that for errors not tied to a
      // rule.
      line_ = line.number;
      ReadLine(line.text);
    }
    Check();
    return std::move(spec_);
  }

 private:
  const std::string& fileName_;
  LexSpec spec_;
  int line_ = 0;

  [[noreturn]] void Fail(const std::string& what) const {
    throw Error(fileName_ + ":" + std::to_string(line_) + ": " + what);
  }

  int Integer(std::string_view word) const {
    int value = 0;
    if (!ParseInteger(word, value)) Fail("number expected, found '" + std::string(word) + "'");
    return value;
  }

  void ReadLine(std::string_view text) {
    std::vector<std::string_view> words = Words(text);
    // words[0] always exists because ContentLines yields only trimmed, non-empty lines.
    if (words[0] == "list") {
      // List numbers must run 0, 1, 2… in order, since N has to equal the count of lists read so
      // far. For example, the third such line must read "list 2".
      if (words.size() != 2 || Integer(words[1]) != static_cast<int>(spec_.lists.size())) {
        Fail("expected 'list " + std::to_string(spec_.lists.size()) + "'");
      }
      spec_.lists.emplace_back();
      return;
    }
    if (spec_.lists.empty()) Fail("rule before the first 'list' line");
    // Only the first ':' splits head from expression, so the expression may itself contain colons.
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) Fail("rule without ':'");
    LexRule rule = ReadRuleHead(Words(text.substr(0, colon)));
    rule.regex = std::string(Trim(text.substr(colon + 1)));
    rule.line = line_;
    if (rule.regex.empty()) Fail("rule without an expression");
    spec_.lists.back().push_back(std::move(rule));
  }

  // TOKEN [ignore] [push N | pop | switch N]
  LexRule ReadRuleHead(const std::vector<std::string_view>& words) const {
    if (words.empty()) Fail("rule without a token number");
    LexRule rule;
    rule.token = Integer(words[0]);
    for (size_t i = 1; i < words.size(); ++i) {
      std::string_view w = words[i];
      if (w == "ignore") {
        rule.ignore = true;
        continue;
      }
      // "ignore" may appear anywhere and any number of times, but at most one of push, pop or
      // switch is allowed per rule.
      if (rule.action != ListAction::None) Fail("more than one of push, pop, switch");
      if (w == "pop") {
        rule.action = ListAction::Pop;
      } else if ((w == "push" || w == "switch") && i + 1 < words.size()) {
        rule.action = w == "push" ? ListAction::Push : ListAction::Switch;
        rule.list = Integer(words[++i]);
      } else {
        Fail("unknown rule flag '" + std::string(w) + "'");
      }
    }
    return rule;
  }

  void Check() {
    if (spec_.lists.empty()) Fail("no expression list");
    int listCount = static_cast<int>(spec_.lists.size());
    for (int i = 0; i < listCount; ++i) {
      const std::vector<LexRule>& rules = spec_.lists[i];
      // Every list must open with exactly "-1 ignore : @bof" and no list action.
      if (rules.empty() || rules[0].regex != "@bof" || rules[0].token != -1 || !rules[0].ignore ||
          rules[0].action != ListAction::None) {
        // An empty list has no rule line, so the error keeps line_ from reading, which is the last
        // content line.
        line_ = rules.empty() ? line_ : rules[0].line;
        Fail("list " + std::to_string(i) + " must begin with the rule '-1 ignore : @bof'");
      }
      for (const LexRule& rule : rules) {
        bool targetsList = rule.action == ListAction::Push || rule.action == ListAction::Switch;
        // Targets are checked only after all lines are read, so a rule may push or switch to a
        // list defined further down.
        if (targetsList && (rule.list < 0 || rule.list >= listCount)) {
          line_ = rule.line;
          Fail("no expression list " + std::to_string(rule.list));
        }
      }
    }
  }
};

}  // namespace

LexSpec ParseLexSpec(std::string_view text, const std::string& fileName) {
  return LexSpecReader(fileName).Read(text);
}

}  // namespace tablegen
