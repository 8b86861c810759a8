// SSYaccStackElement: one grammar symbol on the parse stack, and in tree mode a node of the parse tree.
#pragma once

#include "parser/SSBlockPool.h"
#include "parser/SSLexLexeme.h"
#include "parser/SSRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace parser {

// Reference counted by hand like the lexeme: the count is 0 at creation (floating), RefInc and
// RefDec manage it, and whoever sees RefDec answer true frees the element. The parse stack, the
// parser's current and result fields and parent elements (tree mode) hold references.
// Languages derive their own element classes and add semantic fields.
//
// Elements live in engine blocks (SSBlockPool): `new Element` takes a heap block, `new (pool)
// Element` a pooled one (the parser's, see SSYacc::ElementPool), and delete gives either back.
class SSYaccStackElement {
public:
  static void* operator new(std::size_t size) { return SSBlockPool::AllocateUnpooled(size); }
  static void* operator new(std::size_t size, SSBlockPool& pool) { return pool.Allocate(size); }
  static void operator delete(void* p) { SSBlockPool::Free(p); }
  static void operator delete(void* p, SSBlockPool&) { SSBlockPool::Free(p); }

  SSYaccStackElement() = default;
  // Releases the lexeme and every child. Releasing a whole tree runs in a loop, not by recursion,
  // so trees of any depth can be freed.
  virtual ~SSYaccStackElement();
  SSYaccStackElement(const SSYaccStackElement&) = delete;
  SSYaccStackElement& operator=(const SSYaccStackElement&) = delete;

  void RefInc() { ++useCount_; }
  // Answers true when the count reached 0; at 0 already it raises
  // util::Exception("SSYaccStackElement.RefDec, Use = 0!!!").
  bool RefDec() {
    if (useCount_ == 0) RaiseUnused();
    return --useCount_ == 0;
  }
  std::int32_t UseCount() const { return useCount_; }

  SSLexLexeme* Lexeme() const { return lexeme_.get(); }
  // References the new lexeme, releases the old one and copies its token number into Symbol.
  void SetLexeme(SSLexLexeme* lexeme);

  std::int32_t State() const { return state_; }
  void SetState(std::int32_t state) { state_ = state; }
  // The lexeme's token number, or the production's left side for a tree element.
  std::int32_t Symbol() const { return symbol_; }
  void SetSymbol(std::int32_t symbol) { symbol_ = symbol; }

  // Creates the child list (releasing any previous children), all entries empty.
  void SetChildCount(std::int32_t count);
  std::int32_t ChildCount() const { return childCount_; }
  // Stores and references `child` at 0 <= index < ChildCount(); answers false otherwise.
  bool SetChild(SSYaccStackElement* child, std::int32_t index);
  // Null when the index is out of range.
  SSYaccStackElement* Child(std::int32_t index) const;

  // The element's own text, used when it has no lexeme; empty here, language elements that carry
  // a text field answer it.
  virtual std::string Text() const { return std::string(); }

private:
  [[noreturn]] static void RaiseUnused();
  // Most productions have at most this many symbols: their children live inside the element,
  // so a tree element is one allocation.
  static constexpr std::int32_t kInlineChildren = 3;

  bool HasHeapChildren() const { return childCount_ > kInlineChildren; }
  SSYaccStackElement** Children() { return HasHeapChildren() ? children_.heap : children_.inlined; }
  SSYaccStackElement* const* Children() const { return HasHeapChildren() ? children_.heap : children_.inlined; }
  // Hands the children to `work` and leaves the element without children.
  void TakeChildren(std::vector<SSYaccStackElement*>& work);
  void ReleaseChildren();

  SSRef<SSLexLexeme> lexeme_;
  std::int32_t state_ = 0;
  std::int32_t useCount_ = 0;
  std::int32_t symbol_ = 0;
  std::int32_t childCount_ = 0;
  // Each non-null child holds one reference; more than kInlineChildren live in an array of their own.
  union ChildSlots {
    SSYaccStackElement* inlined[kInlineChildren];
    SSYaccStackElement** heap;
  } children_ = {};
};

}  // namespace parser
