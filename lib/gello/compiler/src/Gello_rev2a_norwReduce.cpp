// Gello_rev2a_norwReduce: the action table, Reduce with its default action, reporting, completion hints and the scope stack.
#include "gello/compiler/Gello_rev2a_norwReduce.h"

#include "ActionSupport.h"
#include "GelloActions.h"
#include "gello/model/ElementList.h"
#include "parser/EngineErrors.h"
#include "parser/ParseTree.h"

#include <algorithm>
#include <string>

namespace gello {

using Y = Gello_rev2a_norwYaccClass;

// The semantic action of each production, by production number; productions not listed have
// only the default action (copy Text, Type, Value, List and Element from the first symbol). An
// operator production carries its operator, the name of the method it calls.
const Y::Actions::Entry Y::Actions::kTable[] = {
    // ---- script ----
    {1, &Y::Act<act::Start>},                        // start -> script
    {2, &Y::Act<act::NextDeclaration>},              // declarations -> declarations declaration
    {3, &Y::Act<act::FirstDeclaration>},             // declarations -> declaration
    {5, &Y::Act<act::SecondTypeAndValue>},           // script_result -> IN expression
    {8, &Y::Act<act::ScriptWithDeclarations>},       // script -> declarations script_result
    {10, &Y::Act<act::ScriptLet>},                   // declaration -> let_declaration
    {12, &Y::Act<act::ScriptImports>},               // declaration -> imports_declaration
    // ---- let ----
    {13, &Y::Act<act::NextLet>},                     // let_declarations -> let_declarations let_declaration
    {14, &Y::Act<act::FirstLet>},                    // let_declarations -> let_declaration
    {16, &Y::Act<act::SecondTypeAndValue>},          // let_body -> IN expression
    {17, &Y::Act<act::LetExpression>},               // let_expression -> let_declarations let_body
    {19, &Y::Act<act::LetHead>},                     // let_head -> let_keyword ID ":" type_expression
    {20, &Y::Act<act::OfferClasses>},                // let_keyword -> LET
    {21, &Y::Act<act::LetDeclaration>},              // let_declaration -> let_head EQUAL expression
    // ---- imports ----
    {22, &Y::Act<act::NextImport>},                  // imports_declaration -> imports_declaration "," imported_package
    {23, &Y::Act<act::FirstImport>},                 // imports_declaration -> IMPORTS imported_package
    {24, &Y::Act<act::ImportedPackage>},             // imported_package -> ID
    // ---- conditional and literals ----
    {25, &Y::Act<act::If>},                          // if_expression -> IF expression THEN let_expression ELSE let_expression ENDIF
    {26, &Y::Act<act::StringLiteral>},               // literal -> STRING_LITERAL
    {27, &Y::Act<act::IntegerLiteral>},              // literal -> INTEGER_LITERAL
    {28, &Y::Act<act::RealLiteral>},                 // literal -> REAL_LITERAL
    {29, &Y::Act<act::True>},                        // literal -> TRUE
    {30, &Y::Act<act::False>},                       // literal -> FALSE
    {31, &Y::Act<act::Unknown>},                     // literal -> UNKNOWN
    {32, &Y::Act<act::Null>},                        // literal -> NULL
    {35, &Y::Act<act::EnumLiteral>},                 // literal -> "#" ID
    {39, &Y::Act<act::NewList>},                     // optional_collection_items -> (empty)
    {40, &Y::Act<act::AppendThirdElement>},          // collection_items -> collection_items "," collection_item
    {41, &Y::Act<act::ListOfFirstElement>},          // collection_items -> collection_item
    {42, &Y::Act<act::CollectionLiteral>},           // collection_literal -> optional_collection_kind "{" optional_collection_items "}"
    {43, &Y::Act<act::CollectionRange>},             // collection_item -> expression ".." expression
    {44, &Y::Act<act::CollectionItem>},              // collection_item -> expression
    {45, &Y::Act<act::AppendThirdElement>},          // tuple_literal_parts -> tuple_literal_parts "," tuple_literal_part
    {46, &Y::Act<act::NewList>},                     // tuple_literal_parts -> (empty)
    {47, &Y::Act<act::TupleLiteral>},                // tuple_literal -> TUPLE "{" tuple_literal_part tuple_literal_parts "}"
    {48, &Y::Act<act::SecondType>},                  // optional_part_type -> ":" type_expression
    {50, &Y::Act<act::TupleLiteralPart>},            // tuple_literal_part -> ID optional_part_type EQUAL expression
    // ---- types ----
    {51, &Y::Act<act::OfferClasses>},                // type_expression -> structured_type
    {52, &Y::Act<act::OfferClasses>},                // type_expression -> named_type
    {53, &Y::Act<act::SecondType>},                  // optional_element_type -> "(" type_expression ")"
    {55, &Y::Act<act::CollectionType>},              // structured_type -> collection_kind optional_element_type
    {58, &Y::Act<act::NamedType>},                   // named_type -> qualified_name
    {62, &Y::Act<act::AppendThirdElement>},          // tuple_type_parts -> tuple_type_parts "," tuple_type_part
    {63, &Y::Act<act::NewList>},                     // tuple_type_parts -> (empty)
    {64, &Y::Act<act::TupleType>},                   // tuple_type -> TUPLE "(" tuple_type_part tuple_type_parts ")"
    {65, &Y::Act<act::TupleTypePart>},               // tuple_type_part -> ID ":" type_expression
    {66, &Y::Act<act::AppendThirdElement>},          // enum_values -> enum_values "," enum_value
    {67, &Y::Act<act::ListOfFirstElement>},          // enum_values -> enum_value
    {68, &Y::Act<act::EnumType>},                    // enum_type -> ENUM "(" enum_values ")"
    {69, &Y::Act<act::EnumValueId>},                 // enum_value -> ID
    {70, &Y::Act<act::EnumValueString>},             // enum_value -> STRING_LITERAL
    {72, &Y::Act<act::PathPrefix>},                  // path_prefix -> path_name "::"
    {73, &Y::Act<act::PathName>},                    // path_name -> path_prefix dotted_name
    {75, &Y::Act<act::DottedName>},                  // dotted_name -> dotted_name "." ID
    // ---- operators ----
    {79, &Y::Act<act::BinaryOperator>, "or"},        // or_level -> or_level OR and_level
    {80, &Y::Act<act::BinaryOperator>, "xor"},       // or_level -> or_level XOR and_level
    {82, &Y::Act<act::BinaryOperator>, "and"},       // and_level -> and_level AND relational
    {84, &Y::Act<act::BinaryOperator>, "="},         // relational -> relational EQUAL additive
    {85, &Y::Act<act::BinaryOperator>, "<>"},        // relational -> relational NEQ additive
    {86, &Y::Act<act::BinaryOperator>, "<"},         // relational -> relational LT additive
    {87, &Y::Act<act::BinaryOperator>, "<="},        // relational -> relational LEQ additive
    {88, &Y::Act<act::BinaryOperator>, ">"},         // relational -> relational GT additive
    {89, &Y::Act<act::BinaryOperator>, ">="},        // relational -> relational GEQ additive
    {91, &Y::Act<act::BinaryOperator>, "-"},         // additive -> additive MINUS multiplicative
    {92, &Y::Act<act::BinaryOperator>, "+"},         // additive -> additive PLUS multiplicative
    {94, &Y::Act<act::BinaryOperator>, "*"},         // multiplicative -> multiplicative TIMES unary
    {95, &Y::Act<act::BinaryOperator>, "/"},         // multiplicative -> multiplicative DIVIDE unary
    {96, &Y::Act<act::BinaryOperator>, "max"},       // multiplicative -> multiplicative MAX unary
    {97, &Y::Act<act::BinaryOperator>, "min"},       // multiplicative -> multiplicative MIN unary
    {98, &Y::Act<act::BinaryOperator>, "div"},       // multiplicative -> multiplicative INTDIV unary
    {99, &Y::Act<act::BinaryOperator>, "mod"},       // multiplicative -> multiplicative MOD unary
    {102, &Y::Act<act::UnaryOperator>, "not"},       // unary -> NOT unary
    {103, &Y::Act<act::UnaryOperator>, "-"},         // unary -> MINUS unary
    {104, &Y::Act<act::UnaryOperator>, "+"},         // unary -> PLUS unary
    {106, &Y::Act<act::PrimaryPostfix>},             // primary -> postfix
    {108, &Y::Act<act::SecondTypeAndValue>},         // primary -> "(" expression ")"
    {111, &Y::Act<act::BinaryOperator>, "or"},       // restricted_or_level -> restricted_or_level OR and_level
    {112, &Y::Act<act::BinaryOperator>, "xor"},      // restricted_or_level -> restricted_or_level XOR and_level
    {114, &Y::Act<act::BinaryOperator>, "and"},      // restricted_and_level -> restricted_and_level AND relational
    {116, &Y::Act<act::BinaryOperator>, "="},        // restricted_relational -> restricted_relational EQUAL additive
    {117, &Y::Act<act::BinaryOperator>, "<>"},       // restricted_relational -> restricted_relational NEQ additive
    {118, &Y::Act<act::BinaryOperator>, "<"},        // restricted_relational -> restricted_relational LT additive
    {119, &Y::Act<act::BinaryOperator>, "<="},       // restricted_relational -> restricted_relational LEQ additive
    {120, &Y::Act<act::BinaryOperator>, ">"},        // restricted_relational -> restricted_relational GT additive
    {121, &Y::Act<act::BinaryOperator>, ">="},       // restricted_relational -> restricted_relational GEQ additive
    {123, &Y::Act<act::BinaryOperator>, "-"},        // restricted_additive -> restricted_additive MINUS multiplicative
    {124, &Y::Act<act::BinaryOperator>, "+"},        // restricted_additive -> restricted_additive PLUS multiplicative
    {126, &Y::Act<act::BinaryOperator>, "*"},        // restricted_multiplicative -> restricted_multiplicative TIMES unary
    {127, &Y::Act<act::BinaryOperator>, "/"},        // restricted_multiplicative -> restricted_multiplicative DIVIDE unary
    {128, &Y::Act<act::BinaryOperator>, "max"},      // restricted_multiplicative -> restricted_multiplicative MAX unary
    {129, &Y::Act<act::BinaryOperator>, "min"},      // restricted_multiplicative -> restricted_multiplicative MIN unary
    {130, &Y::Act<act::BinaryOperator>, "div"},      // restricted_multiplicative -> restricted_multiplicative INTDIV unary
    {131, &Y::Act<act::BinaryOperator>, "mod"},      // restricted_multiplicative -> restricted_multiplicative MOD unary
    {134, &Y::Act<act::UnaryOperator>, "not"},       // restricted_unary -> NOT unary
    {135, &Y::Act<act::RestrictedPrimary>},          // restricted_primary -> literal
    {136, &Y::Act<act::RestrictedPostfix>},          // restricted_primary -> postfix
    {137, &Y::Act<act::RestrictedPrimary>},          // restricted_primary -> if_expression
    // ---- navigation and calls ----
    {138, &Y::Act<act::Arrow>},                      // postfix_arrow -> postfix ARROW
    {139, &Y::Act<act::Arrow>},                      // literal_arrow -> collection_literal ARROW
    {140, &Y::Act<act::Name>},                       // postfix -> ID
    {141, &Y::Act<act::Navigation>},                 // postfix -> postfix "." ID
    {142, &Y::Act<act::MethodCall>},                 // postfix -> postfix "(" optional_arguments ")"
    {143, &Y::Act<act::Index>},                      // postfix -> postfix "[" arguments "]"
    {144, &Y::Act<act::CollectionOperation>},        // postfix -> postfix_arrow collection_call
    {145, &Y::Act<act::CollectionOperation>},        // postfix -> literal_arrow collection_call
    {148, &Y::Act<act::Factory>},                    // factory_ref -> FACTORY
    {149, &Y::Act<act::Self>},                       // self_ref -> SELF
    // ---- collection operations ----
    {150, &Y::Act<act::CollectionCallArguments>},    // collection_call -> collection_operation "(" optional_arguments ")"
    {151, &Y::Act<act::CollectionCallIterator>},     // collection_call -> collection_operation "(" iterator_body ")"
    {152, &Y::Act<act::CollectionCallIterator>},     // collection_call -> collection_operation "(" typed_iterator_body ")"
    {155, &Y::Act<act::OperationName>},              // collection_operation -> ID
    {156, &Y::Act<act::OperationName>},              // collection_operation -> MIN
    {157, &Y::Act<act::OperationName>},              // collection_operation -> MAX
    // ---- contexts and definitions ----
    {161, &Y::Act<act::ContextWithoutDefinitions>},  // context_declaration -> CONTEXT context_head
    {162, &Y::Act<act::ContextHead>},                // context_head -> context_type
    {163, &Y::Act<act::NamedContextHead>},           // context_head -> context_name ":" context_type
    {164, &Y::Act<act::ContextType>},                // context_type -> qualified_name
    {165, &Y::Act<act::CollectionContextType>},      // context_type -> collection_kind "(" context_type ")"
    {166, &Y::Act<act::FirstDefinition>},            // definitions -> definition
    {167, &Y::Act<act::NextDefinition>},             // definitions -> definitions definition
    {169, &Y::Act<act::StripQuotes>},                // operation_name -> STRING_LITERAL
    {170, &Y::Act<act::OptionalParameters>},         // optional_parameters -> parameters
    {171, &Y::Act<act::NoParameters>},               // optional_parameters -> (empty)
    {172, &Y::Act<act::AttributeDefinition>},        // definition -> DEF ":" ID ":" type_expression EQUAL let_expression
    {173, &Y::Act<act::OperationDefinition>},        // definition -> DEF ":" operation_name "(" optional_parameters ")" ":" type_expression EQUAL let_expression
    {174, &Y::Act<act::Parameters>},                 // parameters -> ID ":" type_expression "," parameters
    {175, &Y::Act<act::LastParameter>},              // parameters -> ID ":" type_expression
    // ---- packages and classes ----
    {180, &Y::Act<act::PackageImports>},             // package_contents -> package_contents imports_declaration
    {184, &Y::Act<act::FirstPackageImports>},        // package_contents -> imports_declaration
    {186, &Y::Act<act::PackageEnd>},                 // package_declaration -> PACKAGE package_name package_contents ENDPACKAGE
    {187, &Y::Act<act::PackageName>},                // package_name -> dotted_name
    {188, &Y::Act<act::ClassName>},                  // class_name -> class_reference
    {189, &Y::Act<act::Extends>},                    // optional_extends -> EXTENDS class_reference
    {190, &Y::Act<act::NoExtends>},                  // optional_extends -> (empty)
    {191, &Y::Act<act::Member>},                     // members -> members member
    {192, &Y::Act<act::NoMembers>},                  // members -> (empty)
    {193, &Y::Act<act::ClassDeclaration>},           // class_declaration -> CLASS class_name optional_extends members
    {194, &Y::Act<act::Alias>},                      // class_declaration -> CLASS class_reference EQUAL class_reference
    {195, &Y::Act<act::EnumClass>},                  // class_declaration -> CLASS qualified_name enum_type
    {196, &Y::Act<act::ClassReference>},             // class_reference -> qualified_name
    {197, &Y::Act<act::CollectionClassReference>},   // class_reference -> collection_kind "(" class_reference ")"
    {198, &Y::Act<act::StringClassReference>},       // class_reference -> STRING_LITERAL
    {199, &Y::Act<act::GenericClassReference>},      // class_reference -> qualified_name "(" class_reference ")"
    {200, &Y::Act<act::TupleClassReference>},        // class_reference -> TUPLE
    {201, &Y::Act<act::OfferClasses>},               // member_name -> ID
    {202, &Y::Act<act::StringMemberName>},           // member_name -> STRING_LITERAL
    {205, &Y::Act<act::MemberParameters>},           // member_parameters -> "(" optional_member_parameter_list ")"
    {207, &Y::Act<act::NewList>},                    // optional_member_parameter_list -> (empty)
    {208, &Y::Act<act::MemberBody>},                 // optional_member_body -> EQUAL expression
    {210, &Y::Act<act::MemberDeclaration>},          // member -> member_name optional_member_parameters ":" class_reference optional_member_body
    {211, &Y::Act<act::MemberParameterList>},        // member_parameter_list -> ID ":" class_reference "," member_parameter_list
    {212, &Y::Act<act::LastMemberParameter>},        // member_parameter_list -> ID ":" class_reference
    // ---- iterators and iterate ----
    {213, &Y::Act<act::IteratorBody>},               // iterator_body -> iterator_variable "|" plain_expression
    {214, &Y::Act<act::IteratorBody>},               // typed_iterator_body -> typed_iterator_variable "|" plain_expression
    {215, &Y::Act<act::IteratorVariable>},           // iterator_variable -> ID
    {216, &Y::Act<act::TypedIteratorVariable>},      // typed_iterator_variable -> ID ":" type_expression
    {217, &Y::Act<act::IterateCall>},                // iterate_call -> ITERATE "(" iterate_body ")"
    {219, &Y::Act<act::IterateBody>},                // iterate_body -> iterate_variable ";" accumulator "|" expression
    {220, &Y::Act<act::IterateVariable>},            // iterate_variable -> ID
    {221, &Y::Act<act::TypedIterateVariable>},       // iterate_variable -> ID ":" type_expression
    {222, &Y::Act<act::Accumulator>},                // accumulator -> ID ":" type_expression EQUAL expression
    // ---- arguments ----
    {224, &Y::Act<act::NewList>},                    // optional_arguments -> (empty)
    {225, &Y::Act<act::ArgumentsNext>},              // arguments -> arguments "," expression
    {226, &Y::Act<act::ArgumentsFirst>},             // arguments -> expression
    // ---- navigation from no value ----
    {227, &Y::Act<act::NullNavigation>},             // postfix -> NULL "." ID
};

const std::array<const Y::Actions::Entry*, Y::kProductionCount> Y::Actions::kByProduction = [] {
  std::array<const Entry*, kProductionCount> byProduction{};
  for (const Entry& entry : kTable) byProduction.at(std::size_t(entry.production)) = &entry;
  return byProduction;
}();

// ---- creation ----

Gello_rev2a_norwYaccClass::Gello_rev2a_norwYaccClass(parser::SSLex* lexer, parser::SSYaccTable* table)
    : parser::SSYacc(lexer, table), loader_(std::make_unique<TPackageLoader>(LoaderHost())) {
  auto report = [this](parser::SSLexLexeme& lexeme) { ReportEngineError(lexeme); };
  OnSyntaxError = report;
  if (lexer) lexer->OnError = report;
}

Gello_rev2a_norwYaccClass::~Gello_rev2a_norwYaccClass() { ClearModel(); }

// Elements come from the parser's block pool: a compile makes one per shift and per reduction, and
// in tree mode keeps most of them.
parser::SSYaccStackElement* Gello_rev2a_norwYaccClass::NewElement() { return new (ElementPool()) TGelloStackElement; }

void Gello_rev2a_norwYaccClass::Reset() {
  parser::SSYacc::Reset();
  nestingReported_ = false;
  ClearDeferral();
  CurrentPackage = nullptr;
  LastDeclaredPackage = nullptr;
  ClearModel();
  Init();
}

void Gello_rev2a_norwYaccClass::ClearModel() {
  DetachDerivedContexts();
  if (Globals) Globals->ClearReferences();
  for (const util::Ref<IRTTIElement>& orphan : orphans_) orphan->ClearReferences();
  orphans_.clear();
  scriptLets_.clear();
  compilingMemberBody_ = false;
}

// Classes of a compile that no package holds (tuple types, classes whose name a member of the
// package already had) are cleared with the model: their members may refer back to them.
bool Gello_rev2a_norwYaccClass::AttachOrKeep(IRTTIScope* scope, IRTTIElement* element) {
  if (scope && scope->AddMember(element)) return true;
  orphans_.push_back(util::Ref<IRTTIElement>(element));
  return false;
}

// A derived context class lists its context class's members as its own; clearing it (also when
// its last reference goes) would clear them, and they may belong to a class that compiles share
// (the System classes of the class registry). They leave its list first.
void Gello_rev2a_norwYaccClass::DetachDerivedContexts() {
  for (const util::Ref<IRTTIClass>& derived : derivedContexts_) {
    util::Ref<IRTTIClass> context = derived->GetAncestor();
    util::Ref<IRTTIElementList> inherited = context ? context->GetMembers() : nullptr;
    util::Ref<IRTTIElementList> members = derived->GetMembers();
    for (int i = members->Count() - 1; i >= 0; --i)
      if (inherited && inherited->Contains(members->GetItem(i).get())) members->Delete(i);
  }
  derivedContexts_.clear();
}

// ---- Reduce ----

TGelloStackElement& Gello_rev2a_norwYaccClass::Rhs(std::int32_t n) const {
  if (replay_) {
    if (n < 1 || std::size_t(n) > replay_->length) parser::Raise(parser::errors::kYaccBadRhsIndex);
    return static_cast<TGelloStackElement&>(*replay_->rhs[n - 1]);
  }
  return static_cast<TGelloStackElement&>(*ElementFromRhs(n - 1));
}

std::int32_t Gello_rev2a_norwYaccClass::Production() const {
  return replay_ ? replay_->production : parser::SSYacc::Production();
}

// A reduction inside an operation body keeps its tree for the replay and runs no action yet. A
// failure ends the compile with the message lines made so far sent.
parser::SSYaccStackElement* Gello_rev2a_norwYaccClass::Reduce(std::int32_t production, std::int32_t length) {
  if (production < 0 || production >= kProductionCount) parser::Raise(parser::errors::kYaccInvalidTable);
  ++reductionSerial_;
  bool deferred = DeferringReduction(production);
  parser::SSRef<parser::SSYaccStackElement> element(TreeMode || deferred ? NewTreeElement() : NewElement());
  auto& result = static_cast<TGelloStackElement&>(*element);
  if (deferred) {
    MarkDeferred(result, production);
    return element.Detach();
  }
  try {
    BeforeAction(production);
    RunAction(production, length, result);
    AfterAction(production);
  } catch (...) {
    AbandonDeferral(false);
    throw;
  }
  return element.Detach();
}

void Gello_rev2a_norwYaccClass::RunAction(std::int32_t production, std::int32_t length, TGelloStackElement& result) {
  if (length > 0) {
    TGelloStackElement& first = Rhs(1);
    result.SetText(parser::ElementText(&first));
    result.Type = first.Type;
    result.Value = first.Value;
    result.List = first.List;
    result.Element = first.Element;
    result.IteratorPushed = first.IteratorPushed;
  }
  if (const Actions::Entry* entry = Actions::kByProduction[std::size_t(production)]) (this->*entry->action)(result);
  CheckNesting(length, result);
}

// A reduction nests one level deeper than its deepest right-side symbol when it wraps what is
// below it: its value or type is not simply its first symbol's (an operator, a call, a
// conditional, parentheses, a collection type), while a list that grows by one item (arguments,
// declarations, collection items) or a plain renaming (one symbol) stays at the depth of its parts.
void Gello_rev2a_norwYaccClass::CheckNesting(std::int32_t length, TGelloStackElement& result) {
  if (length <= 0) return;
  std::int32_t deepest = 0;
  for (std::int32_t n = 1; n <= length; ++n) deepest = std::max(deepest, Rhs(n).Depth);
  const TGelloStackElement& first = Rhs(1);
  bool wraps = length > 1 && ((result.Value && result.Value != first.Value) || (result.Type && result.Type != first.Type));
  result.Depth = deepest + (wraps ? 1 : 0);
  if (result.Depth <= kMaxNestingDepth) return;
  // The tree is cut where the limit is passed (the levels around it see an operand without a
  // type, as after any error) and counting starts again above the cut, so no tree deeper than
  // the limit is ever built, also where the parse goes on (a body compiled after its package).
  ReportNestedTooDeeply(WrappingToken(length));
  result.Value = nullptr;
  result.Type = nullptr;
  result.List = nullptr;
  result.Element = nullptr;
  result.Depth = 0;
}

// The last token of the reduction itself (the operator, the closing parenthesis, "endif"), or
// else the last token under it.
parser::SSYaccStackElement* Gello_rev2a_norwYaccClass::WrappingToken(std::int32_t length) const {
  for (std::int32_t n = length; n >= 1; --n)
    if (Rhs(n).Lexeme()) return &Rhs(n);
  return parser::LastLeaf(&Rhs(length));
}

std::string Gello_rev2a_norwYaccClass::NestedTooDeeply() {
  return "expression nested too deeply (limit " + std::to_string(kMaxNestingDepth) + ")";
}

// Reported once, at `at`. Outside a replayed body the parse ends here: the bodies waiting are
// compiled and the messages sent, as after a syntax error, and the compile has errors.
void Gello_rev2a_norwYaccClass::ReportNestedTooDeeply(parser::SSYaccStackElement* at) {
  if (!replay_) {
    AbandonDeferral(true);
    stopFlag_ = 1;
  }
  if (!nestingReported_) ReportAt(at, NestedTooDeeply());
  nestingReported_ = true;
}

// The parse stack grows only with nesting (lists are left-recursive), so a stack this high means
// an expression nested far past the limit whose reductions have not even begun (a million
// opening parentheses): reported at the token that would pass it.
parser::SSYaccStackElement* Gello_rev2a_norwYaccClass::StopNestedTooDeeply() {
  parser::SSRef<parser::SSYaccStackElement> at(NewElement());
  at->SetLexeme(Lookahead());
  ReportNestedTooDeeply(at.get());
  return nullptr;
}

// ---- reporting ----

namespace {

TSeverity SeverityOf(bool warning) { return warning ? TSeverity::Warning : TSeverity::Error; }

}  // namespace

// Messages of a region whose bodies wait are held until its end; the relayed lines of a rebuilt
// model source (with their file as prefix) go out at once.
void Gello_rev2a_norwYaccClass::Emit(TDiagnostic diagnostic, const std::string& linePrefix) {
  if (!openRegions_.empty() && linePrefix.empty()) {
    waitingMessages_.emplace_back(MessageSerial(), std::move(diagnostic));
    return;
  }
  std::string line = linePrefix + FormatMessageLine(diagnostic);
  Diagnostics.push_back(std::move(diagnostic));
  if (Messages) Messages->push_back(line);
  if (OnStatus) OnStatus(line);
}

void Gello_rev2a_norwYaccClass::ReportAt(parser::SSYaccStackElement* element, const std::string& message,
                                         bool warning) {
  if (importFailed_ && !warning) return;
  if (parser::SSLexLexeme* lexeme = FirstLexeme(element)) {
    Emit({SeverityOf(warning), FileName, lexeme->Line(), lexeme->Column(), lexeme->TextString(), message});
  } else if (replay_) {
    if (replay_->line >= 0) Emit({SeverityOf(warning), FileName, replay_->line, replay_->column, std::nullopt, message});
  } else if (Lexer() && Lexer()->Consumer()) {
    const parser::SSLexConsumer& consumer = *Lexer()->Consumer();
    Emit({SeverityOf(warning), FileName, consumer.StartLine(), consumer.StartColumn() - 1, std::nullopt, message});
  }
  if (!warning) ++ErrorCount;
}

void Gello_rev2a_norwYaccClass::ReportCodeWarning(std::int32_t line, const std::string& message) {
  Emit({TSeverity::Warning, FileName, line, 0, std::nullopt, message});
}

void Gello_rev2a_norwYaccClass::ReportEngineError(parser::SSLexLexeme& lexeme) {
  AbandonDeferral(true);
  Emit({TSeverity::Error, FileName, lexeme.Line(), lexeme.Column(), lexeme.TextString(), ""});
  ++ErrorCount;
}

void Gello_rev2a_norwYaccClass::SendStatus(const std::string& text) {
  if (OnStatus) OnStatus(text);
}

// ---- completion ----

void Gello_rev2a_norwYaccClass::SetCompletion(IRTTIElement* context, IRTTIClass* filter, std::uint8_t flags) {
  CompletionContext = util::Ref<IRTTIElement>(context);
  CompletionFilter = util::Ref<IRTTIClass>(filter);
  CompletionFlags = flags;
}

void Gello_rev2a_norwYaccClass::SetCompletionKeepFilter(IRTTIElement* context, std::uint8_t flags) {
  CompletionContext = util::Ref<IRTTIElement>(context);
  CompletionFlags = flags;
}

// ---- scopes ----

void Gello_rev2a_norwYaccClass::PushScope(IRTTIElement* scope) { scopeStack_->Push(scope); }

void Gello_rev2a_norwYaccClass::PopScope() { scopeStack_->Pop(); }

util::Ref<IRTTIScope> Gello_rev2a_norwYaccClass::TopScope() const {
  if (!scopeStack_ || scopeStack_->IsEmpty()) return {};
  return util::Query<IRTTIScope>(scopeStack_->Top());
}

// Classes are searched with their ancestors and the global scope one level into its packages
// (their FindMember). Packages and local scopes are searched by name only: the identifier
// fallback of a plain scope's FindMember (an element whose XMI identifier is the name) is a
// linear scan that builds every member's identifier, and a text names elements by name; a
// sorted member list is thus searched by binary search alone.
Y::Lookup Gello_rev2a_norwYaccClass::FindInScopes(const std::string& name, const util::Guid& iid) const {
  for (int i = scopeStack_->Count() - 1; i >= 0; --i) {
    util::Ref<IRTTIScope> scope = ItemAs<IRTTIScope>(scopeStack_.get(), i);
    if (!scope) continue;
    bool byNameOnly = !util::Supports<IRTTIClass>(scope) && !util::Supports<IRTTIGlobals>(scope);
    util::Ref<IRTTIElement> found = byNameOnly ? scope->FindLocalMember(name, iid) : scope->FindMember(name, iid);
    if (found) return {found, OwnerScope(scope.get(), found.get())};
  }
  return {};
}

// A derived context class lists its context class's members as its own: a member the context
// class has is reached as that class's, whose property slots are the ones the data fills (the
// derived class would number the listed properties anew).
util::Ref<IRTTIScope> Gello_rev2a_norwYaccClass::OwnerScope(IRTTIScope* scope, IRTTIElement* member) const {
  util::Ref<IRTTIClass> derived = util::Query<IRTTIClass>(scope);
  util::Ref<IRTTIClass> context = derived && IsDerivedContext(derived.get()) ? derived->GetAncestor() : nullptr;
  if (context && SameObject(context->FindMember(member->GetName(), IRTTIElement::IID).get(), member)) return context;
  return util::Ref<IRTTIScope>(scope);
}

void Gello_rev2a_norwYaccClass::CloseContext() {
  if (!ContextClass) return;
  if (util::Ref<IRTTIScope> top = TopScope(); top && SameObject(top.get(), ContextClass.get())) PopScope();
  ContextClass = nullptr;
}

IRTTIScope* Gello_rev2a_norwYaccClass::DeclarationScope() const {
  return CurrentPackage ? static_cast<IRTTIScope*>(CurrentPackage.get()) : MainPackage.get();
}

}  // namespace gello
