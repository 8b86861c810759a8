// Regex: recursive-descent parser of the rule expressions, building Thompson fragments.
#include "tablegen/Regex.h"

#include "tablegen/Error.h"

#include <cctype>
#include <string>

namespace tablegen {

// The first state is the shared start. AddRegex links each expression's fragment from it by an
// epsilon move.
Nfa::Nfa() { start = AddState(); }

int Nfa::AddState() {
  states.emplace_back();
  // States are referred to by index, because `states` can reallocate whenever a state is added.
  return static_cast<int>(states.size()) - 1;
}

namespace {

// A piece of automaton with one entry and one exit; the exit has no moves yet.
struct Fragment {
  // The state entered first, holding the fragment's outgoing moves.
  int start;
  // The exit, which later gets an epsilon to a following fragment or, at top level, the accepting
  // rule.
  int end;
};

// Returns -1 for any non-hex character, which ParseEscape turns into an error.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// expression  := sequence ("|" sequence)*
// sequence    := repeated*
// repeated    := atom ("*" | "+" | "?")*
// atom        := "(" expression ")" | "[" set "]" | '"' text '"' | "." | "@bof" | "\" c | c
class RegexParser {
 public:
  RegexParser(Nfa& nfa, std::string_view text) : nfa_(nfa), text_(text) {}

  Fragment ParseAll() {
    Fragment f = ParseAlternation();
    SkipBlanks();
    if (!AtEnd()) Fail("unexpected '" + std::string(1, Peek()) + "'");
    return f;
  }

 private:
  Nfa& nfa_;
  std::string_view text_;
  size_t pos_ = 0;

  [[noreturn]] void Fail(const std::string& what) const {
    // The column is 1-based, so a failure at the first character reports column 1.
    throw Error("regular expression " + std::string(text_) + ": " + what + " at column " +
                std::to_string(pos_ + 1));
  }
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return text_[pos_]; }
  char Take() {
    if (AtEnd()) Fail("unexpected end");
    return text_[pos_++];
  }
  void SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++pos_;
  }

  void Epsilon(int from, int to) { nfa_.states[from].epsilon.push_back(to); }
  Fragment NewFragment() { return {nfa_.AddState(), nfa_.AddState()}; }

  // This is the only kind of consuming move: the start state takes any byte set in `chars` and
  // goes to `end`.
  Fragment CharsFragment(const CharSet& chars) {
    Fragment f = NewFragment();
    nfa_.states[f.start].chars = chars;
    nfa_.states[f.start].next = f.end;
    return f;
  }

  Fragment Concatenate(Fragment a, Fragment b) {
    Epsilon(a.end, b.start);
    return {a.start, b.end};
  }

  Fragment ParseAlternation() {
    Fragment first = ParseSequence();
    SkipBlanks();
    // A lone sequence is returned as it is, without extra states.
    if (AtEnd() || Peek() != '|') return first;
    // An alternation gets a new entry with an epsilon to each branch start, and each branch end
    // links by epsilon to the new exit. For "a|b", entry→a.start, entry→b.start, a.end→exit,
    // b.end→exit.
    Fragment alt = NewFragment();
    Epsilon(alt.start, first.start);
    Epsilon(first.end, alt.end);
    while (!AtEnd() && Peek() == '|') {
      ++pos_;
      Fragment next = ParseSequence();
      Epsilon(alt.start, next.start);
      Epsilon(next.end, alt.end);
      SkipBlanks();
    }
    return alt;
  }

  Fragment ParseSequence() {
    // Every sequence starts as an epsilon-linked empty fragment, so "()" or "a|" parse fine as
    // empty sequences. Atoms are then chained onto it.
    Fragment seq = NewFragment();
    Epsilon(seq.start, seq.end);
    for (;;) {
      SkipBlanks();
      // ')' ends the sequence without being consumed, so the enclosing '(' case can take it. At
      // top level, ParseAll reports it as unexpected.
      if (AtEnd() || Peek() == '|' || Peek() == ')') return seq;
      seq = Concatenate(seq, ParseRepeated());
    }
  }

  Fragment ParseRepeated() {
    Fragment f = ParseAtom();
    for (;;) {
      SkipBlanks();
      if (AtEnd()) return f;
      char op = Peek();
      if (op != '*' && op != '+' && op != '?') return f;
      ++pos_;
      // Each operator wraps the fragment in a new entry/exit pair, so stacked operators like "a+?"
      // wrap twice. '*' gets both the skip and the back edge, '+' only the back edge, and '?' only
      // the skip.
      Fragment r = NewFragment();
      Epsilon(r.start, f.start);
      Epsilon(f.end, r.end);
      if (op != '+') Epsilon(r.start, r.end);  // may be skipped
      if (op != '?') Epsilon(f.end, f.start);  // may repeat
      f = r;
    }
  }

  Fragment ParseAtom() {
    char c = Take();
    switch (c) {
      case '(': {
        Fragment inner = ParseAlternation();
        SkipBlanks();
        if (AtEnd() || Take() != ')') Fail("missing ')'");
        return inner;
      }
      case '[':
        return CharsFragment(ParseSet());
      case '"':
        return ParseText();
      case '.': {
        CharSet any;
        for (int b = 0; b <= kMaxChar; ++b) any.set(CharBit(b));
        return CharsFragment(any);
      }
      case '@': {
        // substr clamps at the end of the text, so a short tail such as "@b" also fails here.
        if (text_.substr(pos_, 3) != "bof") Fail("unknown '@' name");
        pos_ += 3;
        CharSet bof;
        bof.set(CharBit(kBeginOfInput));
        return CharsFragment(bof);
      }
      case '\\':
        return SingleChar(ParseEscape());
      case ')':
      case ']':
      case '*':
      case '+':
      case '?':
        // Steps back so the reported column points at the offending character.
        --pos_;
        Fail("unexpected '" + std::string(1, c) + "'");
      default:
        return SingleChar(static_cast<unsigned char>(c));
    }
  }

  Fragment SingleChar(int c) {
    CharSet one;
    one.set(CharBit(c));
    return CharsFragment(one);
  }

  // After a backslash: \n \r \t \f \v \xHH, or the next character itself.
  int ParseEscape() {
    char c = Take();
    switch (c) {
      case 'n': return '\n';
      case 'r': return '\r';
      case 't': return '\t';
      case 'f': return '\f';
      case 'v': return '\v';
      case 'x': {
        int hi = AtEnd() ? -1 : HexValue(Take());
        int lo = AtEnd() ? -1 : HexValue(Take());
        if (hi < 0 || lo < 0) Fail("\\x needs two hex digits");
        // For example, "\x4A" gives 4 * 16 + 10 = 74.
        return hi * 16 + lo;
      }
      default:
        return static_cast<unsigned char>(c);
    }
  }

  // After '"': bytes up to the closing quote, chained.
  Fragment ParseText() {
    // A missing closing quote ends in Take's "unexpected end". An empty "" yields only the epsilon
    // fragment, which AddRegex then rejects.
    Fragment seq = NewFragment();
    Epsilon(seq.start, seq.end);
    for (;;) {
      char c = Take();
      if (c == '"') return seq;
      int value = c == '\\' ? ParseEscape() : static_cast<unsigned char>(c);
      seq = Concatenate(seq, SingleChar(value));
    }
  }

  int ParseSetChar() {
    char c = Take();
    return c == '\\' ? ParseEscape() : static_cast<unsigned char>(c);
  }

  // After '[': ranges and single bytes up to ']'; a leading '^' complements within 0..255.
  CharSet ParseSet() {
    bool negate = !AtEnd() && Peek() == '^';
    if (negate) ++pos_;
    CharSet set;
    // At the end of the text, ParseSetChar's Take fails, so an unclosed '[' is reported as an
    // unexpected end.
    while (AtEnd() || Peek() != ']') {
      int low = ParseSetChar();
      int high = low;
      // '-' forms a range only when something other than ']' follows it. So "[a-]" holds 'a' and a
      // literal '-': the dash is taken on the next loop pass.
      if (!AtEnd() && Peek() == '-' && pos_ + 1 < text_.size() && text_[pos_ + 1] != ']') {
        ++pos_;
        high = ParseSetChar();
        if (high < low) Fail("reversed range");
      }
      for (int b = low; b <= high; ++b) set.set(CharBit(b));
    }
    ++pos_;
    if (negate) {
      // For example, "[^\n]" keeps every value from 0 to kMaxChar except 10.
      for (int b = 0; b <= kMaxChar; ++b) set.flip(CharBit(b));
    }
    if (set.none()) Fail("empty set");
    return set;
  }
};

// True when the fragment's exit is reachable from its entry by epsilon moves alone.
bool MatchesEmpty(const Nfa& nfa, Fragment f) {
  // `seen` stops the search from looping over the back edges that '*' and '+' add.
  std::vector<bool> seen(nfa.states.size());
  std::vector<int> work{f.start};
  seen[f.start] = true;
  while (!work.empty()) {
    int s = work.back();
    work.pop_back();
    if (s == f.end) return true;
    for (int t : nfa.states[s].epsilon) {
      if (!seen[t]) {
        seen[t] = true;
        work.push_back(t);
      }
    }
  }
  return false;
}

}  // namespace

void AddRegex(Nfa& nfa, std::string_view regex, int rule) {
  Fragment f = RegexParser(nfa, regex).ParseAll();
  // This rejects expressions such as "a?", "b*" or "()", whose skip or empty path links entry to
  // exit with no consuming move.
  if (MatchesEmpty(nfa, f)) {
    throw Error("regular expression " + std::string(regex) + " matches the empty text");
  }
  // The exit is marked with the rule number. The epsilon from the shared start makes every added
  // expression an alternative of one automaton.
  nfa.states[f.end].acceptRule = rule;
  nfa.states[nfa.start].epsilon.push_back(f.start);
}

}  // namespace tablegen
