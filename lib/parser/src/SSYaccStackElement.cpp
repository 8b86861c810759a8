// SSYaccStackElement: use count, lexeme and children of a parse-stack element.
#include "parser/SSYaccStackElement.h"

#include "util/Exception.h"

#include <algorithm>

namespace parser {

// Children are released without recursion, so even a deep tree cannot overflow the stack here.
SSYaccStackElement::~SSYaccStackElement() { ReleaseChildren(); }

void SSYaccStackElement::RaiseUnused() { throw util::Exception("SSYaccStackElement.RefDec, Use = 0!!!"); }

void SSYaccStackElement::SetLexeme(SSLexLexeme* lexeme) {
  lexeme_ = lexeme;
  // The symbol follows the lexeme's token; a null lexeme leaves the current symbol as it is.
  if (lexeme) symbol_ = lexeme->Token();
}

// The child references move to the work list and are not dropped. The heap array, if one was used,
// is freed, and the element is left with no children.
void SSYaccStackElement::TakeChildren(std::vector<SSYaccStackElement*>& work) {
  SSYaccStackElement** children = Children();
  work.insert(work.end(), children, children + childCount_);
  if (HasHeapChildren()) delete[] children_.heap;
  children_ = {};
  childCount_ = 0;
}

void SSYaccStackElement::ReleaseChildren() {
  if (childCount_ == 0) return;
  // Elements whose last reference goes hand their own children to this work list before they
  // are deleted, so no destructor ever recurses.
  std::vector<SSYaccStackElement*> work;
  TakeChildren(work);
  while (!work.empty()) {
    SSYaccStackElement* element = work.back();
    work.pop_back();
    // Only a child whose count reaches zero is deleted, and its own children are queued before
    // that. Children still in use elsewhere are left alone.
    if (!element || !element->RefDec()) continue;
    element->TakeChildren(work);
    delete element;
  }
}

void SSYaccStackElement::SetChildCount(std::int32_t count) {
  ReleaseChildren();
  // Up to kInlineChildren children use the inline slots; more get a zeroed heap array. A negative
  // count gives no children.
  if (count > kInlineChildren) children_.heap = new SSYaccStackElement*[std::size_t(count)]();
  childCount_ = count > 0 ? count : 0;
}

bool SSYaccStackElement::SetChild(SSYaccStackElement* child, std::int32_t index) {
  if (index < 0 || index >= childCount_) return false;
  // The new child gains its reference before the old one loses its own, so setting the same child
  // twice cannot delete it.
  if (child) child->RefInc();
  SSYaccStackElement*& slot = Children()[index];
  SSYaccStackElement* old = slot;
  slot = child;
  if (old && old->RefDec()) delete old;
  return true;
}

SSYaccStackElement* SSYaccStackElement::Child(std::int32_t index) const {
  if (index < 0 || index >= childCount_) return nullptr;
  return Children()[index];
}

}  // namespace parser
