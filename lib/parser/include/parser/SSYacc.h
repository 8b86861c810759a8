// SSYacc: the table-driven LALR driver with its parse stack, look-ahead lists and error recovery.
#pragma once

#include "parser/SSBlockPool.h"
#include "parser/SSLex.h"
#include "parser/SSLexLexeme.h"
#include "parser/SSRef.h"
#include "parser/SSStack.h"
#include "parser/SSYaccStackElement.h"
#include "parser/SSYaccTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace parser {

// The parse stack: a push references the element, a pop releases it, and destroying the stack
// releases every element still on it.
class SSYaccStack {
public:
  SSYaccStack() = default;
  ~SSYaccStack();
  SSYaccStack(const SSYaccStack&) = delete;
  SSYaccStack& operator=(const SSYaccStack&) = delete;

  void Push(SSYaccStackElement* element) {
    items_.Push(element);
    element->RefInc();
  }
  // Pops and releases the top ("SSLifo0004e: Cannot pop empty stack" when empty).
  void Pop() {
    SSYaccStackElement* element = items_.Pop();
    if (element->RefDec()) delete element;
  }
  SSYaccStackElement* Top() const { return items_.Top(); }
  SSYaccStackElement* At(std::size_t index) const { return items_.At(index); }
  std::size_t Size() const { return items_.Size(); }

private:
  SSStack<SSYaccStackElement> items_;
};

// Lexemes read ahead by a look-ahead list, oldest first; the cache holds a reference to each.
class SSYaccLexemeCache {
public:
  static constexpr std::int32_t kPastCache = 0x7FFFFFFF;

  void Append(SSLexLexeme* lexeme) { items_.emplace_back(lexeme); }
  // Removes the oldest lexeme and hands its reference to the caller; empty when the cache is.
  SSRef<SSLexLexeme> TakeFirst() { return items_.empty() ? SSRef<SSLexLexeme>() : TakeOldest(); }
  // The lexeme at `position`, or null (empty cache, kPastCache, or beyond the last).
  SSLexLexeme* ItemAt(std::int32_t position) const;
  std::size_t Size() const { return items_.size(); }

private:
  SSRef<SSLexLexeme> TakeOldest();

  std::vector<SSRef<SSLexLexeme>> items_;
};

// A set of 32-bit values in insertion order (capacity and growth step 16).
class SSSetOfLongint {
public:
  static constexpr std::size_t kCapacity = 16;
  static constexpr std::size_t kGrowth = 16;

  SSSetOfLongint() { values_.reserve(kCapacity); }
  // Answers false when the value is already present.
  bool Add(std::int32_t value);
  bool Contains(std::int32_t value) const;
  std::size_t Size() const { return values_.size(); }
  bool Empty() const { return values_.empty(); }
  const std::vector<std::int32_t>& Values() const { return values_; }

private:
  std::vector<std::int32_t> values_;
};

// The LALR driver. A language derives from it, implements Reduce (called for every reduction while
// the right-side elements are still on the stack) and usually supplies its own element class
// through NewElement. Create parsers with SSYacc::Create<Class>(lexer, table, ...), which finishes
// the construction by calling the virtual operations that a constructor cannot.
//
// Use: Reset, then Parse. The lexer (not owned) is needed only when a token is read; the table
// (not owned) is required.
class SSYacc {
public:
  enum class ActionKind : std::uint8_t { Shift = 0, Error = 1, Reduce = 2, Accept = 3, LookaheadList = 4 };

  // Symbols the driver makes itself.
  static constexpr std::int32_t kEofToken = format::kEofSymbol;
  static constexpr std::int32_t kErrorToken = format::kErrorSymbol;

  template <class T, class... Args>
  static std::unique_ptr<T> Create(SSLex* lexer, SSYaccTable* table, Args&&... args) {
    std::unique_ptr<T> parser(new T(lexer, table, std::forward<Args>(args)...));
    static_cast<SSYacc*>(parser.get())->FinishCreate();
    return parser;
  }

  virtual ~SSYacc();
  SSYacc(const SSYacc&) = delete;
  SSYacc& operator=(const SSYacc&) = delete;

  // Receives the names of the tokens acceptable in the state of a syntax error.
  std::function<void(const std::vector<std::string>&)> OnExpected;
  // Receives the look-ahead lexeme of a syntax error.
  std::function<void(SSLexLexeme&)> OnSyntaxError;

  // Prepares a new parse: state 0, a new stack with a bottom element, the flags, the end lexeme
  // and the previous result element cleared. The look-ahead, the read-ahead and the cache are
  // left as they are.
  virtual void Reset();
  // 0 when the text was accepted without any syntax error; 1 after a syntax error (even a
  // recovered one) or when the parse was stopped. Engine failures raise SSException.
  std::uint8_t Parse();

  // For Reduce: the element of the i-th (0-based) right-side symbol of the production being
  // reduced ("SSYacc0108e: Invalid index on ElementFromxxx" outside the stack).
  SSYaccStackElement* ElementFromRhs(std::int32_t index) const {
    std::int64_t at = std::int64_t(stack_->Size()) - length_ + index;
    if (at < 0 || at >= std::int64_t(stack_->Size())) RaiseBadRhsIndex();
    return stack_->At(std::size_t(at));
  }
  // A new (floating) element whose children are the right-side elements in order and whose
  // symbol is the left side.
  SSYaccStackElement* NewTreeElement();
  std::int32_t Production() const { return production_; }
  std::int32_t ProductionLength() const { return length_; }
  std::int32_t LeftSide() const { return leftSide_; }

  // The element current at acceptance: the parse tree's root in tree mode.
  SSYaccStackElement* ResultElement() const { return resultElement_.get(); }
  bool ErrorFlag() const { return errorFlag_ != 0; }
  // The language ended the parse before the input did (stopFlag_).
  bool Stopped() const { return stopFlag_ != 0; }
  std::int32_t State() const { return state_; }
  std::int32_t ShiftsSinceError() const { return shiftsSinceError_; }
  SSLexLexeme* Lookahead() const { return lookahead_.get(); }
  SSLex* Lexer() const { return lexer_; }
  void SetLexer(SSLex* lexer) { lexer_ = lexer; }
  SSYaccTable* Table() const { return table_; }
  const SSYaccStack& Stack() const { return *stack_; }

protected:
  // "SSYacc0109e: Table missing, required" without a table.
  SSYacc(SSLex* lexer, SSYaccTable* table);

  // The next lexeme from the lexer ("SSYacc0110e: Lexer missing, required" without one).
  virtual SSLexLexeme* GetToken();
  // The element for a shifted token; the base calls NewElement.
  virtual SSYaccStackElement* NewShiftElement();
  // The element factory; the base makes an SSYaccStackElement. Languages place their elements
  // in ElementPool: `new (ElementPool()) Element`.
  virtual SSYaccStackElement* NewElement();
  SSBlockPool& ElementPool() const { return *elementPool_; }
  // Consulted for each token taken from the look-ahead cache; true stops the parse.
  virtual bool CheckCachedToken(SSLexLexeme& lexeme);
  // Reports the expected tokens and the unexpected one, then recovers; true stops the parse.
  virtual bool SyntaxError(std::int32_t state, SSLexLexeme& lookahead);
  // A look-ahead list found no way on; the base calls SyntaxError(state, lookahead).
  virtual bool LookaheadError(std::int32_t state, SSLexLexeme& lookahead, SSLexLexeme& readAhead);
  // Builds the element of the left side, or answers one of the right-side elements to stand for
  // it; null stops the parse.
  virtual SSYaccStackElement* Reduce(std::int32_t production, std::int32_t length) = 0;
  // Passes the names of every action symbol of `state`, in entry order, to OnExpected.
  virtual void ReportExpected(std::int32_t state);
  // Called when the parser has been created.
  virtual void Init() {}

  // When set, Parse returns (the GELLO compiler sets it at an expression nested too deeply).
  std::uint8_t stopFlag_ = 0;

private:
  [[noreturn]] static void RaiseBadRhsIndex();
  void FinishCreate();
  void ActionLookup(std::int32_t symbol);
  void GotoState(std::int32_t nonterminal);
  // Takes the next look-ahead (from the cache first); answers true when the parse must stop.
  bool NextLookahead(bool lookup);
  // A new token from the lexer, or the end lexeme at the end of the input.
  SSLexLexeme* FetchToken();
  void Shift();
  void ReduceAndGoto();
  // Resolves the current look-ahead list into a shift or a reduce; true when the parse must stop.
  bool ResolveLookaheadList();
  // Skips input up to a synchronisation token and unwinds the stack to a state that accepts it.
  void SyncErr();
  SSSetOfLongint SynchronisationSet() const;
  void PushErrorElement(std::int32_t state);

  // First member: closed last, after the stack and the element fields have let their elements go.
  SSBlockPoolHandle elementPool_;
  SSLex* lexer_;
  SSYaccTable* table_;
  std::uint8_t errorFlag_ = 0;
  std::uint8_t endDelivered_ = 0;
  std::int32_t cacheCursor_ = SSYaccLexemeCache::kPastCache;
  std::int32_t state_ = 0;
  std::int32_t shiftsSinceError_ = 0;
  std::int32_t leftSide_ = 0;
  std::int32_t production_ = 0;
  std::int32_t length_ = 0;
  ActionKind actionKind_ = ActionKind::Error;
  std::int32_t currentLookaheadList_ = 0;
  SSRef<SSLexLexeme> lookahead_;
  SSRef<SSLexLexeme> readAhead_;
  SSRef<SSLexLexeme> endLexeme_;
  std::unique_ptr<SSYaccStack> stack_;
  std::unique_ptr<SSYaccLexemeCache> cache_;
  SSRef<SSYaccStackElement> currentElement_;
  SSRef<SSYaccStackElement> resultElement_;
};

}  // namespace parser
