// EditorAids: the session's completion lists and token hints, asked for by an editor.
#include "gello/model/Model.h"
#include "gello/session/Session.h"
#include "parser/ParseTree.h"

#include <algorithm>
#include <set>

namespace gello {

namespace {

// True only for a non-empty name made wholly of ASCII letters, digits and '_'. A name such as
// "a_1" passes; one with a blank or any non-ASCII byte fails, so that member is never offered.
bool IsPlainName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::string TextForm(IRTTIElement& element) { return element.AsText(0, false, 0); }

// Collects the members a completion offers, each scope once.
class CompletionCollector {
public:
  // A null filter offers members without the RefersTo check. The flags pick which kinds of member
  // are offered.
  CompletionCollector(IRTTIClass* filter, std::uint8_t flags) : filter_(filter), flags_(flags) {}

  void Collect(IRTTIScope* scope) {
    // visited_ makes each scope count once, so a scope reached again through an ancestor chain or
    // a package is skipped and cycles end.
    if (!scope || !visited_.insert(scope).second) return;
    util::Ref<IRTTIClass> asClass = util::Query<IRTTIClass>(scope);
    // Decides which methods Offer keeps: plain members for an ordinary class, collection
    // operations for a collection class.
    const bool collection = asClass && asClass->IsCollection();
    util::Ref<IRTTIElementList> members = scope->GetMembers();
    for (std::int32_t i = 0, count = members ? members->Count() : 0; i < count; ++i)
      if (util::Ref<IRTTIElement> member = members->GetItem(i)) Offer(*member, collection);
    // Walks up the ancestor chain, so inherited members follow the class's own members in items_.
    if (asClass) Collect(asClass->GetAncestor().get());
  }

  // Callable only on an rvalue, as std::move(collector).Items(); it moves items_ out and leaves
  // the collector empty.
  std::vector<TCompletionItem> Items() && { return std::move(items_); }

private:
  using Flags = Gello_rev2a_norwYaccClass;

  void Offer(IRTTIElement& member, bool collection) {
    if (!IsPlainName(member.GetName())) return;
    // With a filter, a member is dropped unless RefersTo reports it refers to the filter class.
    if (filter_ && !member.RefersTo(filter_, TRTTIElementList::Create().get())) return;
    if (util::Supports<IRTTIMethod>(&member)) {
      const bool objectMember = (flags_ & Flags::kOfferMembers) && !collection;
      const bool collectionOp = (flags_ & Flags::kOfferCollectionOps) && collection;
      // Methods insert their name followed by "()", e.g. "size()".
      if (objectMember || collectionOp) items_.push_back({TextForm(member), member.GetName() + "()"});
    } else if (util::Supports<IRTTIProperty>(&member)) {
      if (flags_ & Flags::kOfferMembers) items_.push_back({TextForm(member), member.GetName()});
    } else if (util::Ref<IRTTIPackage> package = util::Query<IRTTIPackage>(&member)) {
      // A package is not offered itself; its members are collected in place, and only once per
      // package through visited_.
      Collect(package.get());
    } else if (util::Supports<IRTTIClass>(&member)) {
      if (flags_ & Flags::kOfferClasses) items_.push_back({TextForm(member), TextForm(member)});
    }
  }

  IRTTIClass* filter_;
  std::uint8_t flags_;
  std::set<IRTTIScope*> visited_;
  std::vector<TCompletionItem> items_;
};

}  // namespace

std::vector<TCompletionItem> TGelloSession::Completions(std::string_view textBeforeCaret) {
  std::string text(textBeforeCaret);
  // A text ending in '>' gets an 'x', so "a->" is parsed as "a->x" and the parse has a name after
  // the '>'.
  if (!text.empty() && text.back() == '>') text += 'x';
  Parse(text);
  Gello_rev2a_norwYaccClass& parser = Parser();
  CompletionCollector collector(parser.CompletionFilter.get(), parser.CompletionFlags);
  // An explicit completion context takes precedence over the scope stack. The stack is walked from
  // its last item to its first.
  if (parser.CompletionContext) {
    collector.Collect(util::Query<IRTTIScope>(parser.CompletionContext).get());
  } else if (IRTTIElementStack* scopes = parser.ScopeStack()) {
    for (std::int32_t i = scopes->Count() - 1; i >= 0; --i)
      collector.Collect(util::Query<IRTTIScope>(scopes->GetItem(i)).get());
  }
  std::vector<TCompletionItem> items = std::move(collector).Items();
  // stable_sort orders by display text and keeps collection order among equal texts. Duplicates
  // are not removed.
  std::stable_sort(items.begin(), items.end(),
                   [](const TCompletionItem& a, const TCompletionItem& b) { return a.display < b.display; });
  return items;
}

std::string TGelloSession::TokenHint(std::int32_t line, std::int32_t column) const {
  // Without a successful parse there is no tree to search, so the hint is empty.
  if (!parsed_) return "";
  std::vector<parser::SSYaccStackElement*> path;
  parser::SSYaccStackElement* leaf = parser::FindLeafAt(Parser().ResultElement(), column, line, path);
  if (!leaf) return "";
  std::string hint = parser::ElementText(leaf);
  // Only the first element on the path that has a Type adds its class; the loop breaks after it.
  for (parser::SSYaccStackElement* element : path) {
    const auto* gello = dynamic_cast<const TGelloStackElement*>(element);
    if (!gello || !gello->Type) continue;
    IRTTIClass* type = DeclaredClassOf(gello->Type.get());
    hint += ": " + TextForm(*type);
    std::set<IRTTIClass*> seen{type};
    // seen stops the walk if an ancestor repeats. With type B extending A, the hint reads "x: B"
    // followed by a line "inherits A".
    for (util::Ref<IRTTIClass> ancestor = type->GetAncestor(); ancestor && seen.insert(ancestor.get()).second;
         ancestor = ancestor->GetAncestor())
      hint += "\ninherits " + TextForm(*ancestor);
    break;
  }
  return hint;
}

}  // namespace gello
