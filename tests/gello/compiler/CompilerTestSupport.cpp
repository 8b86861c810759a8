// CompilerTestSupport: the test compile and the compact text of value trees.
#include "CompilerTestSupport.h"

#include "util/Exception.h"

#include <gtest/gtest.h>

namespace gello::testing {

// The parser's settings are copied from the options before any parse, so each test starts from
// known settings. Exceptions are caught here, which means a test always gets a Compilation back.
// When the compile throws, accepted_ stays false and failure_ holds the message.
Compilation::Compilation(const std::string& text, const CompileOptions& options)
    : compiler_(TGelloV1_1Parser::Create()) {
  Gello_rev2a_norwYaccClass& parser = Parser();
  parser.TreeMode = options.treeMode;
  parser.NoOutput = options.noOutput;
  parser.RebuildAll = options.rebuildAll;
  parser.DefaultModel = options.defaultModel;
  parser.SearchPath = options.searchPath;
  parser.FileName = options.fileName;
  // The parser keeps a pointer to this object's lines_ and a callback that captures this; the
  // destructor resets both so the parser is left with no link to a destroyed Compilation.
  parser.Messages = &lines_;
  parser.OnStatus = [this](const std::string& line) { status_.push_back(line); };
  try {
    // An empty text means "compile the file named in the options", so a caller cannot compile an
    // empty script this way.
    accepted_ = text.empty() ? compiler_->ParseFile(options.fileName) : compiler_->ParseText(text);
  } catch (const util::AssertionFailure& failure) {
    // An assertion failure also marks the running test as failed, with the program text attached;
    // ADD_FAILURE lets the test go on to its own checks.
    ADD_FAILURE() << "assertion failure: " << failure.Message() << "\n" << text;
    failure_ = failure.Message();
  } catch (const util::Exception& failure) {
    // Other engine or model exceptions are only recorded, because tests such as the 99999999999
    // case expect them and compare Failure().
    failure_ = failure.Message();
  }
}

Compilation::~Compilation() {
  Parser().Messages = nullptr;
  Parser().OnStatus = nullptr;
}

// Assumes MainPackage is set after construction, including when the compile failed.
util::Ref<IRTTIValue> Compilation::MainBlock() const { return Parser().MainPackage->GetMainBlock(); }

// For a script with lets the main block is a statements block, so its return value is the result;
// a plain expression script has no such block and the block itself is the result.
util::Ref<IRTTIValue> Compilation::ResultValue() const {
  util::Ref<IRTTIValue> block = MainBlock();
  if (util::Ref<IRTTIStatements> statements = util::Query<IRTTIStatements>(block))
    return statements->GetReturnValue();
  return block;
}

// Takes the main block's own value type, not that of ResultValue. It gives "" when there is no
// block or the block has no type.
std::string Compilation::ResultTypeName() const {
  util::Ref<IRTTIValue> block = MainBlock();
  util::Ref<IRTTIClass> type = block ? block->GetValueType() : nullptr;
  return type ? type->GetName() : std::string();
}

// Looks only at Main's own members, with IRTTIElement::IID accepting any kind of element.
util::Ref<IRTTIElement> Compilation::MainMember(const std::string& name) const {
  return Parser().MainPackage->FindLocalMember(name, IRTTIElement::IID);
}

// Gives the declared type; "" when the member is missing or is not a property, for example a
// Derived_Context_ class.
std::string Compilation::VariableTypeName(const std::string& name) const {
  util::Ref<IRTTIProperty> variable = util::Query<IRTTIProperty>(MainMember(name));
  util::Ref<IRTTIClass> type = variable ? variable->GetType() : nullptr;
  return type ? type->GetName() : std::string();
}

// Unlike VariableTypeName, this reads the type of the assigned value, which can differ from the
// declared one.
std::string Compilation::VariableValueTypeName(const std::string& name) const {
  util::Ref<IRTTIProperty> variable = util::Query<IRTTIProperty>(MainMember(name));
  util::Ref<IRTTIValue> value = variable ? variable->GetValue() : nullptr;
  util::Ref<IRTTIClass> type = value ? value->GetValueType() : nullptr;
  return type ? type->GetName() : std::string();
}

namespace {

// "?" marks a missing type in the text, so trees with untyped nodes still compare as strings.
std::string TypeName(IRTTIClass* type) { return type ? type->GetName() : std::string("?"); }

// Joins the items with ", ". A null or empty list gives "", so "f()" prints with empty
// parentheses.
std::string DescribeList(IRTTIElementList* list) {
  std::string text;
  for (int i = 0; list && i < list->Count(); ++i) {
    if (i > 0) text += ", ";
    text += Describe(ItemAs<IRTTIValue>(list, i).get());
  }
  return text;
}

std::string DescribeVariable(IRTTIProperty* variable) {
  return variable ? variable->GetName() + ":" + TypeName(variable->GetType().get()) : std::string("?");
}

// The literal interfaces do not tell strings from enumerations, so the concrete element class is
// checked. A string whose text is abc prints as 'abc', and the enum literal oral prints as #oral.
std::string DescribeLiteral(IRTTILiteral* literal) {
  util::Ref<TRTTIElement> element = util::Query<TRTTIElement>(literal);
  if (dynamic_cast<TRTTIStringLiteral*>(element.get())) return "'" + literal->GetValueText() + "'";
  if (dynamic_cast<TRTTIEnumLiteral*>(element.get())) return "#" + literal->GetValueText();
  return literal->GetValueText();
}

// Prefixes "target." only when there is a target, e.g. the call g with target Self becomes
// "Self.g()".
std::string WithTarget(IRTTIValue* target, const std::string& rest) {
  return target ? Describe(target) + "." + rest : rest;
}

}  // namespace

// The checks run in a fixed order and the first interface that matches decides the form. As a
// trace, the body "g() + 1" is the call "+" whose target is the call g on Self, which gives
// "Self.g().+(1)".
std::string Describe(IRTTIValue* value) {
  if (!value) return "null-node";
  if (auto literal = util::Query<IRTTILiteral>(value)) return DescribeLiteral(literal.get());
  if (auto range = util::Query<IRTTICollectionRange>(value))
    return Describe(range->GetFirst().get()) + " .. " + Describe(range->GetLast().get());
  if (auto ref = util::Query<IRTTIPropertyRef>(value)) return WithTarget(ref->GetTarget().get(), value->GetName());
  if (auto call = util::Query<IRTTIMethodCall>(value))
    return WithTarget(call->GetTarget().get(), value->GetName() + "(" + DescribeList(call->GetArguments().get()) + ")");
  // The accumulator part appears only for iterate-style operations, e.g. "->iterate(p:Patient;
  // m:Integer=0 | ...)".
  if (auto op = util::Query<IRTTICollectionMethod>(value)) {
    std::string text = Describe(op->GetTarget().get()) + "->" + value->GetName() + "(" +
                       DescribeVariable(op->GetIterator().get());
    if (util::Ref<IRTTIProperty> accumulator = op->GetAccumulator())
      text += "; " + DescribeVariable(accumulator.get()) + "=" + Describe(accumulator->GetValue().get());
    return text + " | " + DescribeList(op->GetArguments().get()) + ")";
  }
  // Only the names of the let variables are printed, not their values; the result expression
  // follows "in".
  if (auto block = util::Query<IRTTIStatements>(value)) {
    std::string names;
    util::Ref<IRTTIElementList> declaratives = block->GetDeclaratives();
    for (int i = 0; declaratives && i < declaratives->Count(); ++i)
      names += (i > 0 ? ", " : "") + declaratives->GetItem(i)->GetName();
    return "let " + names + " in " + Describe(block->GetReturnValue().get());
  }
  if (auto conditional = util::Query<IRTTIConditional>(value))
    return "if " + Describe(conditional->GetCondition().get()) + " then " + Describe(conditional->GetThen().get()) +
           " else " + Describe(conditional->GetElse().get()) + " endif";
  if (auto collection = util::Query<IRTTICollectionValue>(value))
    return TypeName(value->GetValueType().get()) + "{" + DescribeList(collection->GetElements().get()) + "}";
  // Each tuple part is a property whose name and value are printed. The code assumes every item of
  // the list is a property.
  if (auto tuple = util::Query<IRTTITupleValue>(value)) {
    std::string text = "Tuple{";
    util::Ref<IRTTIElementList> parts = tuple->GetValues();
    for (int i = 0; parts && i < parts->Count(); ++i) {
      util::Ref<IRTTIProperty> part = ItemAs<IRTTIProperty>(parts.get(), i);
      text += (i > 0 ? ", " : "") + part->GetName() + " = " + Describe(part->GetValue().get());
    }
    return text + "}";
  }
  // Any node not matched above shows only its value type, so differences inside such nodes do not
  // show up in comparisons.
  return "<" + TypeName(value->GetValueType().get()) + ">";
}

}  // namespace gello::testing
