// CodeGenerator: translating value trees into instructions — frames, let blocks and their slots,
// branches, inline iteration bodies, chained calls of GELLO-defined methods and the source line of
// every instruction.
#include "gello/vm/CodeGenerator.h"

#include "gello/model/BuiltinFunctions.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/Values.h"
#include "gello/runtime/NumberText.h"
#include "gello/runtime/Registry.h"
#include "util/Convert.h"
#include "util/Exception.h"
#include "util/Trace.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace gello {

namespace {

// A variable made by the code generator itself (Self of a frame).
util::Ref<IRTTIProperty> MakeVariable(const std::string& name, std::int32_t index) {
  auto variable = TRTTIProperty::Create(name, nullptr);
  variable->SetIndex(index);
  return variable;
}

// "<nil>", else the node's implementing class, with " as " and IRTTIValue's name when the class
// registry knows that interface.
std::string DescribeNode(IRTTIValue* node) {
  if (!node) return "<nil>";
  auto element = util::Query<TRTTIElement>(static_cast<util::IInterface*>(node));
  std::string text = element ? element->ClassName() : "<unknown>";
  if (RuntimeRunning() && OCLRegistry().DescriptionForIdentity(IRTTIValue::IID))
    text += " as " + OCLRegistry().InterfaceName(IRTTIValue::IID);
  return text;
}

// All literal classes answer the one literal identity, so the implementation tells them apart.
template <class T>
bool IsLiteralOf(IRTTIValue* node) {
  auto element = util::Query<TRTTIElement>(static_cast<util::IInterface*>(node));
  return dynamic_cast<T*>(element.get()) != nullptr;
}

TRTTIExtendedBoolean BooleanFromText(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text == "false" ? rtti_false : text == "true" ? rtti_true : rtti_unknown;
}

std::int32_t CountOf(IRTTIElementList* list) { return list ? list->Count() : 0; }

util::Ref<IRTTIValue> MainBlockOf(IRTTIGlobals* globals) {
  util::Ref<IRTTIPackage> main = globals ? globals->GetMain() : nullptr;
  return main ? main->GetMainBlock() : nullptr;
}

// What a collection operation instruction is made from.
struct TIterationOperands {
  std::int32_t bodyStart;
  std::int32_t iteratorSlot;
  std::int32_t accumulatorSlot;
  IRTTIClass* targetType;
  IRTTIClass* resultType;
};

struct TIterationKind {
  const char* name;
  bool accumulates;
  std::unique_ptr<TGelloInstruction> (*make)(const TIterationOperands& o);
};

// The collection operations the machine runs, by their exact names.
const TIterationKind kIterationKinds[] = {
    {"select", false, [](const TIterationOperands& o) -> std::unique_ptr<TGelloInstruction> {
       return std::make_unique<T_SELECT>(o.bodyStart, o.iteratorSlot, o.targetType);
     }},
    {"reject", false, [](const TIterationOperands& o) -> std::unique_ptr<TGelloInstruction> {
       return std::make_unique<T_REJECT>(o.bodyStart, o.iteratorSlot, o.targetType);
     }},
    {"exists", false, [](const TIterationOperands& o) -> std::unique_ptr<TGelloInstruction> {
       return std::make_unique<T_EXISTS>(o.bodyStart, o.iteratorSlot, o.targetType);
     }},
    {"forAll", false, [](const TIterationOperands& o) -> std::unique_ptr<TGelloInstruction> {
       return std::make_unique<T_FORALL>(o.bodyStart, o.iteratorSlot, o.targetType);
     }},
    {"collect", false, [](const TIterationOperands& o) -> std::unique_ptr<TGelloInstruction> {
       return std::make_unique<T_COLLECT>(o.bodyStart, o.iteratorSlot, o.targetType, o.resultType);
     }},
    {"iterate", true, [](const TIterationOperands& o) -> std::unique_ptr<TGelloInstruction> {
       return std::make_unique<T_ITERATE>(o.bodyStart, o.iteratorSlot, o.accumulatorSlot,
                                          ElementInterfaceIdentityFor(o.targetType));
     }},
    {"any", false, [](const TIterationOperands& o) -> std::unique_ptr<TGelloInstruction> {
       return std::make_unique<T_ANY>(o.bodyStart, o.iteratorSlot, o.targetType);
     }},
    {"one", false, [](const TIterationOperands& o) -> std::unique_ptr<TGelloInstruction> {
       return std::make_unique<T_ONE>(o.bodyStart, o.iteratorSlot, o.targetType);
     }},
    {"isUnique", false, [](const TIterationOperands& o) -> std::unique_ptr<TGelloInstruction> {
       return std::make_unique<T_ISUNIQUE>(o.bodyStart, o.iteratorSlot, o.targetType);
     }},
    {"sortedBy", false, [](const TIterationOperands& o) -> std::unique_ptr<TGelloInstruction> {
       return std::make_unique<T_SORTEDBY>(o.bodyStart, o.iteratorSlot, o.targetType, o.resultType);
     }},
    {"collectNested", false, [](const TIterationOperands& o) -> std::unique_ptr<TGelloInstruction> {
       return std::make_unique<T_COLLECTNESTED>(o.bodyStart, o.iteratorSlot, o.targetType, o.resultType);
     }},
    {"closure", false, [](const TIterationOperands& o) -> std::unique_ptr<TGelloInstruction> {
       return std::make_unique<T_CLOSURE>(o.bodyStart, o.iteratorSlot, o.targetType, o.resultType);
     }},
};

const TIterationKind* FindIterationKind(const std::string& name) {
  for (const TIterationKind& kind : kIterationKinds)
    if (name == kind.name) return &kind;
  return nullptr;
}

}  // namespace

// ---- program and frames -----------------------------------------------------------------------

TCodeGenerator::TCodeGenerator() = default;

TCodeGenerator::~TCodeGenerator() = default;

TGelloProgram TCodeGenerator::Translate(IRTTIGlobals* globals, TLineRecords* lineRecords) {
  Reset();
  lineRecords_ = lineRecords;
  T_ENTER& enter = BeginFrame();
  AddVisible(MakeVariable("Self", -2).get());
  // a model without a script has no main block: its program answers null
  if (util::Ref<IRTTIValue> mainBlock = MainBlockOf(globals))
    CompileValue(mainBlock.get(), mainBlock->GetValueType().get());
  else
    Emit<T_NULL>();
  EndFrame(enter, 1);
  CompilePendingMethods();
  TGelloProgram program = std::exchange(program_, TGelloProgram());
  Reset();
  return program;
}

void TCodeGenerator::Reset() {
  program_ = TGelloProgram();
  recordVariables_ = true;
  line_ = 0;
  visible_.clear();
  lineRecords_ = nullptr;
  methodDetails_.clear();
  pendingMethods_.clear();
  derivedAttributes_.clear();
}

T_ENTER& TCodeGenerator::BeginFrame() {
  nextLocal_ = 0;
  maxLocals_ = 0;
  NewLocal();  // slot 0 holds the saved frame pointer
  return Emit<T_ENTER>();
}

void TCodeGenerator::EndFrame(T_ENTER& enter, std::int32_t dropCount) {
  enter.SetFrameSize(maxLocals_);
  Emit<T_EXIT>(dropCount);
}

TGelloInstruction& TCodeGenerator::Emit(std::unique_ptr<TGelloInstruction> instruction) {
  return program_.Emit(std::move(instruction), line_);
}

std::int32_t TCodeGenerator::NewLocal() {
  std::int32_t slot = nextLocal_++;
  maxLocals_ = std::max(maxLocals_, nextLocal_);
  return slot;
}

void TCodeGenerator::AddVisible(IRTTIProperty* variable) { visible_.emplace_back(variable); }

util::Ref<IRTTIProperty> TCodeGenerator::FindVisible(const std::string& name) const {
  for (auto it = visible_.rbegin(); it != visible_.rend(); ++it)
    if ((*it)->GetName() == name) return *it;
  return {};
}

void TCodeGenerator::RemoveVisible(IRTTIProperty* variable) {
  for (auto it = visible_.rbegin(); it != visible_.rend(); ++it)
    if (it->get() == variable) {
      visible_.erase(std::next(it).base());
      return;
    }
}

void TCodeGenerator::Warn(IRTTIValue* node, const std::string& message) {
  util::Ref<IRTTILineInfo> line = node ? node->GetLineInfo() : nullptr;
  program_.AddWarning({line ? line->GetLine() : 0, message});
  util::Trace("Warning: " + message);
}

void TCodeGenerator::EmitNullResult(std::int32_t argumentCount) { Emit<T_NATIVE_METHOD>(0, argumentCount); }

// ---- calls of GELLO-defined methods -----------------------------------------------------------

std::unique_ptr<T_CALL> TCodeGenerator::CallInstruction(IRTTIMethod* method, std::int32_t position) {
  auto found = std::find_if(methodDetails_.begin(), methodDetails_.end(),
                            [method](const TMethodDetail& d) { return d.method.get() == method; });
  if (found == methodDetails_.end()) {
    methodDetails_.push_back({util::Ref<IRTTIMethod>(method), -1, false});
    pendingMethods_.push_back(methodDetails_.size() - 1);
    found = methodDetails_.end() - 1;
  }
  auto call = std::make_unique<T_CALL>(found->address);
  if (!found->translated) found->address = position;
  return call;
}

util::Ref<IRTTIMethod> TCodeGenerator::DerivedAttributeMethod(IRTTIProperty* attribute) {
  for (const auto& [known, method] : derivedAttributes_)
    if (known.get() == attribute) return method;
  util::Ref<IRTTIMethod> method =
      TRTTIMethod::Create(attribute->GetName(), TRTTIElementList::Create().get(), attribute->GetType().get());
  method->SetBody(attribute->GetValue().get());
  derivedAttributes_.emplace_back(util::Ref<IRTTIProperty>(attribute), method);
  return method;
}

void TCodeGenerator::CompilePendingMethods() {
  while (!pendingMethods_.empty()) {
    TMethodDetail& detail = methodDetails_[pendingMethods_.back()];
    pendingMethods_.pop_back();
    std::int32_t link = detail.address;
    detail.address = CodeCount();
    while (link != -1) {
      TGelloInstruction& linked = program_.Instruction(link);
      util::Assert(linked.Opcode() == TOpcode::T_CALL);
      auto& call = static_cast<T_CALL&>(linked);
      link = call.Address();
      call.SetAddress(detail.address);
    }
    detail.translated = true;
    program_.NameOperation(detail.address, detail.method->GetName());
    CompileMethodBody(util::Ref<IRTTIMethod>(detail.method).get());
  }
}

void TCodeGenerator::CompileMethodBody(IRTTIMethod* method) {
  util::Ref<IRTTIMethod> keep(method);  // methodDetails_ may move while the body is translated
  line_ = 0;                            // the body's lines are its own, not those of a call
  recordVariables_ = false;             // a method's variables are its own, not the results' 
  T_ENTER& enter = BeginFrame();
  visible_.clear();
  util::Ref<IRTTIElementList> params = method->GetParams();
  const std::int32_t n = CountOf(params.get());
  AddVisible(MakeVariable("Self", -(n + 2)).get());
  for (std::int32_t i = 0; i < n; ++i) {
    util::Ref<IRTTIProperty> param = ItemAs<IRTTIProperty>(params.get(), i);
    if (!param) continue;
    AddVisible(param.get());
    param->SetIndex(-(n + 1) + i);
  }
  util::Ref<IRTTIValue> body = method->GetBody();
  CompileValue(body.get(), method->GetReturnType().get());
  EndFrame(enter, n + 1);
}

// ---- value nodes ------------------------------------------------------------------------------

void TCodeGenerator::CompileValue(IRTTIValue* node, IRTTIClass* constructionType) {
  using TCompile = void (TCodeGenerator::*)(IRTTIValue*, IRTTIClass*);
  struct TNodeKind {
    util::Guid iid;
    TCompile compile;
  };
  // Tested in this order; the first kind the node has decides.
  static const TNodeKind kNodeKinds[] = {
      {IRTTIStatements::IID, &TCodeGenerator::CompileStatements},
      {IRTTILiteral::IID, &TCodeGenerator::CompileLiteral},
      {IRTTIMethodCall::IID, &TCodeGenerator::CompileMethodCall},
      {IRTTIPropertyRef::IID, &TCodeGenerator::CompilePropertyRef},
      {IRTTIConditional::IID, &TCodeGenerator::CompileConditional},
      {IRTTITupleValue::IID, &TCodeGenerator::CompileTupleValue},
      {IRTTICollectionValue::IID, &TCodeGenerator::CompileCollectionValue},
      {IRTTICollectionMethod::IID, &TCodeGenerator::CompileCollectionMethod},
  };
  util::Ref<IRTTILineInfo> line = node ? node->GetLineInfo() : nullptr;
  const std::int32_t enclosingLine = line_;
  if (line) {
    if (lineRecords_) lineRecords_->push_back(line);
    line_ = line->GetLine();
  }
  for (const TNodeKind& kind : kNodeKinds)
    if (SupportsInterface(node, kind.iid)) {
      (this->*kind.compile)(node, constructionType);
      line_ = enclosingLine;
      return;
    }
  throw util::Exception("undefined value " + DescribeNode(node));
}

// let v1 = e1, ... in result: each variable gets a new slot and, in the main block, is recorded;
// the block's slots are free again afterwards, so sibling blocks share them.
void TCodeGenerator::CompileStatements(IRTTIValue* node, IRTTIClass*) {
  auto block = util::Query<IRTTIStatements>(static_cast<util::IInterface*>(node));
  const std::int32_t blockNumber = blockCounter_++;
  const std::int32_t savedLocal = nextLocal_;
  std::size_t declared = 0;
  util::Ref<IRTTIElementList> declaratives = block->GetDeclaratives();
  for (std::int32_t i = 0; i < CountOf(declaratives.get()); ++i) {
    util::Ref<IRTTIProperty> variable = ItemAs<IRTTIProperty>(declaratives.get(), i);
    if (!variable) continue;
    variable->SetIndex(NewLocal());
    AddVisible(variable.get());
    ++declared;
    CompileValue(variable->GetValue().get(), variable->GetType().get());
    if (recordVariables_)
      Emit<T_LOCALVAR>(blockNumber == 0 ? variable->GetName()
                                        : "$SCOPE" + std::to_string(blockNumber) + "." + variable->GetName());
    Emit<T_STL>(variable->GetIndex());
  }
  if (util::Ref<IRTTIValue> result = block->GetReturnValue())
    CompileValue(result.get(), result->GetValueType().get());
  else
    Emit<T_NULL>();
  visible_.resize(visible_.size() - declared);
  nextLocal_ = savedLocal;
}

// By the primitive kind of the literal's type. Null and class literals push null; an enumeration
// literal whose type is no String kind pushes its name.
void TCodeGenerator::CompileLiteral(IRTTIValue* node, IRTTIClass*) {
  auto literal = util::Query<IRTTILiteral>(static_cast<util::IInterface*>(node));
  if (IsLiteralOf<TRTTIClassLiteral>(node)) {
    Emit<T_NULL>();
    return;
  }
  util::Ref<IRTTIClass> type = node->GetValueType();
  switch (type ? type->GetPrimitiveKind() : std::uint8_t{kPrimitiveNone}) {
    case kPrimitiveString: Emit<T_SCONST>(literal->GetValueText()); return;
    case kPrimitiveInteger: Emit<T_ICONST>(util::StrToInt64(literal->GetValueText())); return;
    case kPrimitiveReal: Emit<T_RCONST>(ParseReal(literal->GetValueText())); return;
    case kPrimitiveBoolean: Emit<T_BCONST>(BooleanFromText(literal->GetValueText())); return;
    default: break;
  }
  if (IsLiteralOf<TRTTIEnumLiteral>(node))
    Emit<T_SCONST>(literal->GetValueText());
  else
    Emit<T_NULL>();
}

// target.name(arguments): the target (or Self) is the receiver, the arguments follow; then a CALL
// of a GELLO-defined method or a NATIVE_METHOD of a built-in one. A call without a target of a
// built-in function is its instruction (today() is the only one: TODAY).
void TCodeGenerator::CompileMethodCall(IRTTIValue* node, IRTTIClass*) {
  auto call = util::Query<IRTTIMethodCall>(static_cast<util::IInterface*>(node));
  util::Ref<IRTTIValue> target = call->GetTarget();
  util::Ref<IRTTIMethod> method = call->GetMethod();
  util::Ref<IRTTIElementList> arguments = call->GetArguments();
  if (!target && FindBuiltinFunction(node->GetName()) && CountOf(arguments.get()) == 0) {
    Emit<T_TODAY>();
    return;
  }
  if (target) {
    // a literal receiver is built as its own type, not as the call's result type
    CompileValue(target.get(), target->GetValueType().get());
  } else if (util::Ref<IRTTIProperty> self = FindVisible("Self")) {
    Emit<T_LDL>(self->GetIndex());
  }
  if (!method && target)
    if (util::Ref<IRTTIClass> type = target->GetValueType())
      method = type->FindMethodForArgs(node->GetName(), arguments.get());
  if (!method) return;  // the compiler front reports calls whose method cannot be chosen

  util::Ref<IRTTIElementList> params = method->GetParams();
  const std::int32_t argumentCount = CountOf(arguments.get());
  for (std::int32_t i = 0; i < argumentCount; ++i) {
    util::Ref<IRTTIProperty> param = i < CountOf(params.get()) ? ItemAs<IRTTIProperty>(params.get(), i) : nullptr;
    CompileValue(ItemAs<IRTTIValue>(arguments.get(), i).get(), param ? param->GetType().get() : nullptr);
  }
  if (method->GetBody()) {
    Emit(CallInstruction(method.get(), CodeCount()));
  } else if (method->GetNativeIndex() > 0) {
    Emit<T_NATIVE_METHOD>(method->GetNativeIndex(), argumentCount, target ? target->GetValueType().get() : nullptr);
  } else {
    Warn(node, "method " + method->GetName() + " has neither a body nor a native operation; its call yields null");
    EmitNullResult(argumentCount);
  }
}

// target.name reads a property; a name without target is a visible variable (else Self).
void TCodeGenerator::CompilePropertyRef(IRTTIValue* node, IRTTIClass*) {
  auto reference = util::Query<IRTTIPropertyRef>(static_cast<util::IInterface*>(node));
  const std::string name = node->GetName();
  if (util::Ref<IRTTIValue> target = reference->GetTarget()) {
    util::Ref<IRTTIClass> type = target->GetValueType();
    if (type) type->AssignPropertyIndices();
    util::Ref<IRTTIProperty> property = FindMemberAs<IRTTIProperty>(type.get(), name);
    CompileValue(target.get(), type.get());
    if (!property) {
      Warn(node, "no property " + name + " in " + (type ? type->GetName() : std::string("<nil>")) +
                     "; the reference yields null");
      EmitNullResult(0);
      return;
    }
    if (property->GetValue() && !(type && type->GetIsTuple())) {
      Emit(CallInstruction(DerivedAttributeMethod(property.get()).get(), CodeCount()));
      return;
    }
    util::Ref<IRTTIClass> propertyType = property->GetType();
    if (property->GetNativeGetterIndex() > 0 && !(propertyType && propertyType->GetNativeTypeInfo()))
      Emit<T_NATIVE_METHOD>(property->GetNativeGetterIndex(), 0, type.get());
    else
      Emit<T_PROPERTY_GET>(property->GetIndex(), InterfaceIdentityFor(propertyType.get()), propertyType.get());
    return;
  }
  util::Ref<IRTTIProperty> variable = FindVisible(name);
  if (!variable) variable = FindVisible("Self");
  if (variable) Emit<T_LDL>(variable->GetIndex());
}

// if c then a else b endif: c, BRFL, a, BRUN, b. BRFL goes to b when c is false and past b
// (with an undefined result) when c is unknown; BRUN goes past b.
void TCodeGenerator::CompileConditional(IRTTIValue* node, IRTTIClass*) {
  auto conditional = util::Query<IRTTIConditional>(static_cast<util::IInterface*>(node));
  CompileValue(conditional->GetCondition().get(), node->GetValueType().get());
  T_BRFL& branch = Emit<T_BRFL>();
  auto skipElse = std::make_unique<T_BRUN>();
  T_BRUN& jump = *skipElse;
  util::Ref<IRTTIValue> thenPart = conditional->GetThen();
  CompileValue(thenPart.get(), thenPart ? thenPart->GetValueType().get() : nullptr);
  Emit(std::move(skipElse));
  branch.SetFalseTarget(CodeCount());
  util::Ref<IRTTIValue> elsePart = conditional->GetElse();
  CompileValue(elsePart.get(), elsePart ? elsePart->GetValueType().get() : nullptr);
  jump.SetTarget(CodeCount());
  branch.SetEndTarget(CodeCount());
}

// Tuple{name = value, ...}: a new instance of the construction type, each part that names one of
// its properties set in turn.
void TCodeGenerator::CompileTupleValue(IRTTIValue* node, IRTTIClass* constructionType) {
  auto tuple = util::Query<IRTTITupleValue>(static_cast<util::IInterface*>(node));
  util::Ref<IRTTIClass> ownType = node->GetValueType();
  util::Ref<IRTTIClass> constructed(constructionType ? constructionType : ownType.get());
  Emit<T_CONSTRUCTOR>(constructed.get());
  if (ownType) ownType->AssignPropertyIndices();
  if (constructed) constructed->AssignPropertyIndices();
  util::Ref<IRTTIElementList> parts = tuple->GetValues();
  for (std::int32_t i = 0; i < CountOf(parts.get()); ++i) {
    util::Ref<IRTTIProperty> part = ItemAs<IRTTIProperty>(parts.get(), i);
    util::Ref<IRTTIProperty> property = part ? FindMemberAs<IRTTIProperty>(constructed.get(), part->GetName()) : nullptr;
    if (!property) continue;
    CompileValue(part->GetValue().get(), property->GetType().get());
    Emit<T_PROPERTY_SET>(property->GetIndex());
  }
}

// Kind{e1, f .. l, ...}: a new collection of the literal's own type (the construction type only
// when it has none: a Set literal passed where a Bag is declared stays a Set), each element added
// in turn, each range item as its Integers.
void TCodeGenerator::CompileCollectionValue(IRTTIValue* node, IRTTIClass* constructionType) {
  auto collection = util::Query<IRTTICollectionValue>(static_cast<util::IInterface*>(node));
  util::Ref<IRTTIClass> ownType = node->GetValueType();
  util::Ref<IRTTIClass> constructed(ownType ? ownType.get() : constructionType);
  Emit<T_CONSTRUCTOR>(constructed.get());
  util::Ref<IRTTIClass> elementType = constructed ? constructed->GetElementType() : nullptr;
  util::Ref<IRTTIElementList> elements = collection->GetElements();
  for (std::int32_t i = 0; i < CountOf(elements.get()); ++i) {
    util::Ref<IRTTIValue> element = ItemAs<IRTTIValue>(elements.get(), i);
    if (auto range = util::Query<IRTTICollectionRange>(element)) {
      CompileValue(range->GetFirst().get(), nullptr);
      CompileValue(range->GetLast().get(), nullptr);
      Emit<T_ADD_RANGE>();
      continue;
    }
    CompileValue(element.get(), elementType.get());
    Emit<T_ADD_ELEMENT>();
  }
}

// target->op(iterator | body): the target, the accumulator's initial value, a jump over the body,
// the body ending in RETURN, then the operation, which runs the body per element.
void TCodeGenerator::CompileCollectionMethod(IRTTIValue* node, IRTTIClass*) {
  auto operation = util::Query<IRTTICollectionMethod>(static_cast<util::IInterface*>(node));
  util::Ref<IRTTIValue> target = operation->GetTarget();
  util::Ref<IRTTIClass> targetType = target ? target->GetValueType() : nullptr;
  CompileValue(target.get(), targetType.get());

  util::Ref<IRTTIProperty> iterator = operation->GetIterator();
  if (!iterator) iterator = MakeVariable("", 0);
  iterator->SetIndex(NewLocal());
  AddVisible(iterator.get());
  util::Ref<IRTTIProperty> accumulator = operation->GetAccumulator();
  if (accumulator) {
    accumulator->SetIndex(NewLocal());
    AddVisible(accumulator.get());
    CompileValue(accumulator->GetValue().get(), accumulator->GetType().get());
    Emit<T_STL>(accumulator->GetIndex());
  }

  T_BRUN& skipBody = Emit<T_BRUN>();
  const std::int32_t bodyStart = CodeCount();
  util::Ref<IRTTIElementList> arguments = operation->GetArguments();
  for (std::int32_t i = 0; i < CountOf(arguments.get()); ++i) {
    util::Ref<IRTTIValue> body = ItemAs<IRTTIValue>(arguments.get(), i);
    CompileValue(body.get(), body ? body->GetValueType().get() : nullptr);
  }
  Emit<T_RETURN>(0);
  skipBody.SetTarget(CodeCount());

  const std::string name = node->GetName();
  const TIterationKind* kind = FindIterationKind(name);
  if (!kind) throw util::Exception("undefined collection operator " + name);
  util::Ref<IRTTIClass> resultType = node->GetValueType();
  // an iterate without accumulator (the front always gives one) accumulates in a slot of its own
  std::int32_t accumulatorSlot = accumulator ? accumulator->GetIndex() : kind->accumulates ? NewLocal() : -1;
  Emit(kind->make({bodyStart, iterator->GetIndex(), accumulatorSlot, targetType.get(), resultType.get()}));

  // the slots stay taken: only the names go out of sight
  RemoveVisible(iterator.get());
  if (accumulator) RemoveVisible(accumulator.get());
}

}  // namespace gello
