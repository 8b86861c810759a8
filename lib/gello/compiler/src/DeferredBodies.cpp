// DeferredBodies: declarations before bodies — the operation bodies of a package or context compiled at its end, message lines in reduction order.
//
// Names resolve as the actions reduce, so a body compiled where it stands would see only the
// declarations above it. Instead, the reductions of a body are made without their actions (the
// parser keeps their tree); the member it belongs to is declared as usual, without a body. When
// the package ends (or a context outside a package), every class, attribute, operation and
// definition of it is known, and each body's reductions are replayed in the order the parser made
// them, in the scopes around its member, and the result becomes the member's body. The message
// lines of a package or context wait for its end and are sent in the order of the reductions that
// made them, which is the order a compile of the body in place gives.
#include "gello/compiler/Gello_rev2a_norwReduce.h"

#include "gello/model/ElementList.h"
#include "parser/SSLexConsumer.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace gello {

using Y = Gello_rev2a_norwYaccClass;

namespace {

namespace facts = grammar::Gello_rev2a_norw;

constexpr std::int32_t TokenNumber(std::string_view name) {
  for (const parser::TokenNameEntry& entry : facts::kTokenNames)
    if (name == entry.name) return entry.token;
  return 0;
}

constexpr std::int32_t ProductionNumber(std::string_view rule) {
  for (std::size_t i = 0; i < facts::kProductions.size(); ++i)
    if (rule == facts::kProductions[i].rule) return std::int32_t(i);
  return -1;
}

template <std::size_t N>
constexpr bool IsOneOf(std::int32_t production, const std::int32_t (&productions)[N]) {
  return std::find(std::begin(productions), std::end(productions), production) != std::end(productions);
}

// A definition's "=" opens its body; so does a member's first "=" (its signature holds none).
constexpr std::int32_t kDefToken = TokenNumber("DEF");
constexpr std::int32_t kEqualToken = TokenNumber("EQUAL");
constexpr std::int32_t kMemberNames[] = {ProductionNumber("member_name -> ID"),
                                         ProductionNumber("member_name -> STRING_LITERAL")};
constexpr std::int32_t kNoMemberBody = ProductionNumber("optional_member_body ->");
// The productions whose last symbol is a body; their own actions run in place.
constexpr std::int32_t kAttributeDefinition =
    ProductionNumber("definition -> DEF \":\" ID \":\" type_expression EQUAL let_expression");
constexpr std::int32_t kBodyEnds[] = {
    ProductionNumber("optional_member_body -> EQUAL expression"), kAttributeDefinition,
    ProductionNumber("definition -> DEF \":\" operation_name \"(\" optional_parameters \")\" \":\" type_expression "
                     "EQUAL let_expression")};
// The productions whose last symbol is a member or a definition; after their action its class is
// on top of the scope stack (a context's derived class once it has one).
constexpr std::int32_t kMembersAdded[] = {ProductionNumber("members -> members member"),
                                          ProductionNumber("definitions -> definition"),
                                          ProductionNumber("definitions -> definitions definition")};
constexpr std::int32_t kPackageName = ProductionNumber("package_name -> dotted_name");
constexpr std::int32_t kPackageEnd =
    ProductionNumber("package_declaration -> PACKAGE package_name package_contents ENDPACKAGE");
constexpr std::int32_t kContextHeads[] = {ProductionNumber("context_head -> context_type"),
                                          ProductionNumber("context_head -> context_name \":\" context_type")};
constexpr std::int32_t kContextEnds[] = {ProductionNumber("context_declaration -> CONTEXT context_head definitions"),
                                         ProductionNumber("context_declaration -> CONTEXT context_head")};

static_assert(kDefToken > 0 && kEqualToken > 0 && kNoMemberBody > 0 && kPackageName > 0 && kPackageEnd > 0);
static_assert(std::none_of(std::begin(kBodyEnds), std::end(kBodyEnds), [](std::int32_t p) { return p < 0; }));
static_assert(std::none_of(std::begin(kMembersAdded), std::end(kMembersAdded), [](std::int32_t p) { return p < 0; }));
static_assert(kMemberNames[0] > 0 && kMemberNames[1] > 0 && kContextHeads[0] > 0 && kContextHeads[1] > 0);
static_assert(kContextEnds[0] > 0 && kContextEnds[1] > 0);

}  // namespace

// ---- while parsing ----

parser::SSYaccStackElement* Y::NewShiftElement() {
  if (Stack().Size() >= kMaxParseStack) return StopNestedTooDeeply();
  std::int32_t token = Lookahead() ? Lookahead()->Token() : 0;
  if (token == kDefToken && !openRegions_.empty()) {
    bodyState_ = BodyState::Expected;
  } else if (token == kEqualToken && bodyState_ == BodyState::Expected) {
    bodyState_ = BodyState::Inside;
    bodyStackStart_ = Stack().Size() + 1;  // above the "=" this element carries
  }
  return NewElement();
}

bool Y::DeferringReduction(std::int32_t production) const {
  return bodyState_ == BodyState::Inside && !IsOneOf(production, kBodyEnds);
}

// The scanner position stands in for a construct without tokens when the tree is not kept: the
// replay reports at the position of the reduction it replays.
void Y::MarkDeferred(TGelloStackElement& element, std::int32_t production) const {
  element.DeferredProduction = production;
  element.Serial = reductionSerial_;
  if (Lexer() && Lexer()->Consumer()) {
    element.ScanLine = Lexer()->Consumer()->StartLine();
    element.ScanColumn = Lexer()->Consumer()->StartColumn() - 1;
  } else {
    element.ScanLine = -1;
  }
}

void Y::BeforeAction(std::int32_t production) {
  if (IsOneOf(production, kBodyEnds) && bodyState_ == BodyState::Inside) {
    closedBody_ = &Rhs(ProductionLength());
    closedBodyEnd_ = production;
  }
  if (IsOneOf(production, kBodyEnds) || production == kNoMemberBody) bodyState_ = BodyState::Outside;
  if (production == kPackageEnd && !openRegions_.empty()) CompileDeferredBodies(openRegions_.back().first);
}

void Y::AfterAction(std::int32_t production) {
  if (IsOneOf(production, kMemberNames) && !openRegions_.empty()) {
    bodyState_ = BodyState::Expected;
  } else if (IsOneOf(production, kMembersAdded) && closedBody_) {
    DeferredBody body{std::move(closedBody_), closedBodyEnd_, Rhs(ProductionLength()).Element, {}, ContextClass,
                      CurrentPackage};
    for (int i = 0; i < scopeStack_->Count(); ++i) body.scopes.push_back(scopeStack_->GetItem(i));
    deferredBodies_.push_back(std::move(body));
  } else if (production == kPackageName) {
    openRegions_.emplace_back(deferredBodies_.size(), true);
  } else if (IsOneOf(production, kContextHeads)) {
    openRegions_.emplace_back(deferredBodies_.size(), false);
  } else if (production == kPackageEnd) {
    CloseRegion(true);
  } else if (IsOneOf(production, kContextEnds)) {
    CloseRegion(false);
  }
}

// A package's bodies were compiled before its end's action (which writes its model); a context's
// are compiled at its end, or with the enclosing package's when it is in one.
void Y::CloseRegion(bool package) {
  if (openRegions_.empty()) return;
  bool inPackage = openRegions_.size() > 1 && openRegions_[openRegions_.size() - 2].second;
  if (!package && !inPackage) CompileDeferredBodies(openRegions_.back().first);
  openRegions_.pop_back();
  if (openRegions_.empty()) SendWaitingMessages();
}

// ---- compiling the bodies ----

void Y::CompileDeferredBodies(std::size_t from) {
  from = std::min(from, deferredBodies_.size());
  std::vector<DeferredBody> bodies(std::make_move_iterator(deferredBodies_.begin() + std::ptrdiff_t(from)),
                                   std::make_move_iterator(deferredBodies_.end()));
  deferredBodies_.resize(from);
  for (DeferredBody& body : bodies) CompileDeferredBody(body);
}

// The body is replayed in the scopes it was written in (with an operation's parameters) and its
// value becomes the operation's body or the definition's value.
void Y::CompileDeferredBody(DeferredBody& body) {
  struct Restore {
    Y& y;
    util::Ref<IRTTIElementStack> scopes, iterators;
    util::Ref<IRTTIClass> context;
    util::Ref<IRTTIPackage> package;
    bool compilingMemberBody;
    ~Restore() {
      y.compilingMemberBody_ = compilingMemberBody;
      y.scopeStack_ = scopes;
      y.iteratorStack_ = iterators;
      y.ContextClass = context;
      y.CurrentPackage = package;
    }
  } restore{*this, scopeStack_, iteratorStack_, ContextClass, CurrentPackage, compilingMemberBody_};
  compilingMemberBody_ = true;
  scopeStack_ = TRTTIElementStack::Create();
  for (const util::Ref<IRTTIElement>& scope : body.scopes) scopeStack_->Push(scope.get());
  iteratorStack_ = TRTTIElementStack::Create();
  ContextClass = body.context;
  CurrentPackage = body.package;
  util::Ref<IRTTIMethod> method = util::Query<IRTTIMethod>(body.member);
  if (method) PushParameterScope(method->GetParams().get());
  parser::SSRef<parser::SSYaccStackElement> replayed = Replay(static_cast<TGelloStackElement*>(body.root.get()));
  util::Ref<IRTTIValue> value = static_cast<TGelloStackElement&>(*replayed).Value;
  if (body.end == kAttributeDefinition) {
    if (util::Ref<IRTTIProperty> attribute = util::Query<IRTTIProperty>(body.member)) attribute->SetValue(value.get());
  } else if (method) {
    method->SetBody(value.get());
  }
}

// Post-order over the tree, without recursion (bodies may nest deeply): a token stands for itself,
// a deferred reduction is replayed on the replayed elements of its right side. The right sides
// being collected wait on one stack of values, each node's from its `base` on.
parser::SSRef<parser::SSYaccStackElement> Y::Replay(TGelloStackElement* root) {
  struct Pending {
    TGelloStackElement* node;
    std::size_t base;
  };
  std::vector<Pending> work{{root, 0}};
  std::vector<parser::SSRef<parser::SSYaccStackElement>> values;
  for (;;) {
    const Pending top = work.back();
    std::size_t next = values.size() - top.base;
    if (next < std::size_t(top.node->ChildCount())) {
      auto* child = static_cast<TGelloStackElement*>(top.node->Child(std::int32_t(next)));
      if (child && child->DeferredProduction >= 0)
        work.push_back({child, values.size()});
      else
        values.emplace_back(child);
      continue;
    }
    parser::SSRef<parser::SSYaccStackElement> replayed =
        ReplayReduction(*top.node, values.data() + top.base, values.size() - top.base);
    values.resize(top.base);
    work.pop_back();
    if (work.empty()) return replayed;
    values.push_back(std::move(replayed));
  }
}

// The default action and the production's action on the left side's element. When the tree is
// kept, that is the parsed node itself: its children are the replayed right side already, and the
// tree then shows what the replay found (token hints read the types). Otherwise it is a new
// element without children, which reports at the position the reduction was made. When the
// action fails, the lines of later reductions (the declarations after the body) go: a compile in
// place would not have reached them.
parser::SSRef<parser::SSYaccStackElement> Y::ReplayReduction(TGelloStackElement& node,
                                                             const parser::SSRef<parser::SSYaccStackElement>* rhs,
                                                             std::size_t length) {
  parser::SSRef<parser::SSYaccStackElement> element(TreeMode ? &node : NewElement());
  ReplayFrame frame{rhs, length, node.DeferredProduction, node.Serial, node.ScanLine, node.ScanColumn};
  const ReplayFrame* outer = std::exchange(replay_, &frame);
  try {
    RunAction(frame.production, std::int32_t(length), static_cast<TGelloStackElement&>(*element));
  } catch (...) {
    replay_ = outer;
    std::erase_if(waitingMessages_, [&frame](const auto& waiting) { return waiting.first > frame.serial; });
    throw;
  }
  replay_ = outer;
  node.Type = static_cast<TGelloStackElement&>(*element).Type;
  return element;
}

// ---- ending early ----

// After a syntax error the parse ends: the waiting bodies are compiled, and so are the reductions
// of a body read in part (on the parse stack, in the scopes of now), so that their lines and the
// completion hints are those of a compile in place.
void Y::AbandonDeferral(bool compileWaiting) {
  try {
    if (compileWaiting) {
      CompileDeferredBodies(0);
      if (bodyState_ == BodyState::Inside)
        for (std::size_t i = bodyStackStart_; i < Stack().Size(); ++i) {
          auto* element = static_cast<TGelloStackElement*>(Stack().At(i));
          if (element->DeferredProduction >= 0) Replay(element);
        }
    }
  } catch (...) {
    openRegions_.clear();
    SendWaitingMessages();
    ClearDeferral();
    throw;
  }
  openRegions_.clear();
  SendWaitingMessages();
  ClearDeferral();
}

void Y::SendWaitingMessages() {
  std::vector<std::pair<std::uint64_t, TDiagnostic>> waiting = std::move(waitingMessages_);
  waitingMessages_.clear();
  std::stable_sort(waiting.begin(), waiting.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [serial, diagnostic] : waiting) Emit(std::move(diagnostic));
}

void Y::ClearDeferral() {
  reductionSerial_ = 0;
  bodyState_ = BodyState::Outside;
  bodyStackStart_ = 0;
  closedBodyEnd_ = -1;
  closedBody_.reset();
  deferredBodies_.clear();
  openRegions_.clear();
  waitingMessages_.clear();
  replay_ = nullptr;
}

std::uint64_t Y::MessageSerial() const { return replay_ ? replay_->serial : reductionSerial_; }

}  // namespace gello
