// Gello_rev2a_norwReduce: the action table, Reduce with its default action, reporting, completion hints and the scope stack.
#include "gello/compiler/Gello_rev2a_norwReduce.h"

#include "ActionSupport.h"
#include "gello/model/ElementList.h"
#include "parser/EngineErrors.h"
#include "parser/ParseTree.h"

namespace gello {

using Y = Gello_rev2a_norwYaccClass;

// The semantic action of each production, by production number; productions not listed have
// only the default action (copy Text, Type, Value, List and Element from the first symbol).
const Y::ActionEntry Y::kActionTable[] = {
    // ---- script ----
    {1, &Y::ActStart},                     // start -> script
    {2, &Y::ActNextDeclaration},           // declarations -> declarations declaration
    {3, &Y::ActFirstDeclaration},          // declarations -> declaration
    {5, &Y::ActSecondTypeAndValue},        // script_result -> IN expression
    {8, &Y::ActScriptWithDeclarations},    // script -> declarations script_result
    {10, &Y::ActScriptLet},                // declaration -> let_declaration
    {12, &Y::ActScriptImports},            // declaration -> imports_declaration
    // ---- let ----
    {13, &Y::ActNextLet},                  // let_declarations -> let_declarations let_declaration
    {14, &Y::ActFirstLet},                 // let_declarations -> let_declaration
    {16, &Y::ActSecondTypeAndValue},       // let_body -> IN expression
    {17, &Y::ActLetExpression},            // let_expression -> let_declarations let_body
    {19, &Y::ActLetHead},                  // let_head -> let_keyword ID ":" type_expression
    {20, &Y::ActOfferClasses},             // let_keyword -> LET
    {21, &Y::ActLetDeclaration},           // let_declaration -> let_head EQUAL expression
    // ---- imports ----
    {22, &Y::ActNextImport},               // imports_declaration -> imports_declaration "," imported_package
    {23, &Y::ActFirstImport},              // imports_declaration -> IMPORTS imported_package
    {24, &Y::ActImportedPackage},          // imported_package -> ID
    // ---- conditional and literals ----
    {25, &Y::ActIf},                       // if_expression -> IF expression THEN let_expression ELSE let_expression ENDIF
    {26, &Y::ActStringLiteral},            // literal -> STRING_LITERAL
    {27, &Y::ActIntegerLiteral},           // literal -> INTEGER_LITERAL
    {28, &Y::ActRealLiteral},              // literal -> REAL_LITERAL
    {29, &Y::ActTrue},                     // literal -> TRUE
    {30, &Y::ActFalse},                    // literal -> FALSE
    {31, &Y::ActUnknown},                  // literal -> UNKNOWN
    {32, &Y::ActNull},                     // literal -> NULL
    {35, &Y::ActEnumLiteral},              // literal -> "#" ID
    {39, &Y::ActNewList},                  // optional_collection_items -> (empty)
    {40, &Y::ActAppendThirdElement},       // collection_items -> collection_items "," collection_item
    {41, &Y::ActListOfFirstElement},       // collection_items -> collection_item
    {42, &Y::ActCollectionLiteral},        // collection_literal -> optional_collection_kind "{" optional_collection_items "}"
    {43, &Y::ActCollectionItem},           // collection_item -> expression ".." expression
    {44, &Y::ActCollectionItem},           // collection_item -> expression
    {45, &Y::ActAppendThirdElement},       // tuple_literal_parts -> tuple_literal_parts "," tuple_literal_part
    {46, &Y::ActNewList},                  // tuple_literal_parts -> (empty)
    {47, &Y::ActTupleLiteral},             // tuple_literal -> TUPLE "{" tuple_literal_part tuple_literal_parts "}"
    {48, &Y::ActSecondType},               // optional_part_type -> ":" type_expression
    {50, &Y::ActTupleLiteralPart},         // tuple_literal_part -> ID optional_part_type EQUAL expression
    // ---- types ----
    {51, &Y::ActOfferClasses},             // type_expression -> structured_type
    {52, &Y::ActOfferClasses},             // type_expression -> named_type
    {53, &Y::ActSecondType},               // optional_element_type -> "(" type_expression ")"
    {55, &Y::ActCollectionType},           // structured_type -> collection_kind optional_element_type
    {58, &Y::ActNamedType},                // named_type -> qualified_name
    {62, &Y::ActAppendThirdElement},       // tuple_type_parts -> tuple_type_parts "," tuple_type_part
    {63, &Y::ActNewList},                  // tuple_type_parts -> (empty)
    {64, &Y::ActTupleType},                // tuple_type -> TUPLE "(" tuple_type_part tuple_type_parts ")"
    {65, &Y::ActTupleTypePart},            // tuple_type_part -> ID ":" type_expression
    {66, &Y::ActAppendThirdElement},       // enum_values -> enum_values "," enum_value
    {67, &Y::ActListOfFirstElement},       // enum_values -> enum_value
    {68, &Y::ActEnumType},                 // enum_type -> ENUM "(" enum_values ")"
    {69, &Y::ActEnumValueId},              // enum_value -> ID
    {70, &Y::ActEnumValueString},          // enum_value -> STRING_LITERAL
    {72, &Y::ActPathPrefix},               // path_prefix -> path_name "::"
    {73, &Y::ActPathName},                 // path_name -> path_prefix dotted_name
    {75, &Y::ActDottedName},               // dotted_name -> dotted_name "." ID
    // ---- operators ----
    {79, &Y::ActOr},                       // or_level -> or_level OR and_level
    {80, &Y::ActXor},                      // or_level -> or_level XOR and_level
    {82, &Y::ActAnd},                      // and_level -> and_level AND relational
    {84, &Y::ActEqual},                    // relational -> relational EQUAL additive
    {85, &Y::ActNotEqual},                 // relational -> relational NEQ additive
    {86, &Y::ActLess},                     // relational -> relational LT additive
    {87, &Y::ActLessOrEqual},              // relational -> relational LEQ additive
    {88, &Y::ActGreater},                  // relational -> relational GT additive
    {89, &Y::ActGreaterOrEqual},           // relational -> relational GEQ additive
    {91, &Y::ActMinus},                    // additive -> additive MINUS multiplicative
    {92, &Y::ActPlus},                     // additive -> additive PLUS multiplicative
    {94, &Y::ActTimes},                    // multiplicative -> multiplicative TIMES unary
    {95, &Y::ActDivide},                   // multiplicative -> multiplicative DIVIDE unary
    {96, &Y::ActMax},                      // multiplicative -> multiplicative MAX unary
    {97, &Y::ActMin},                      // multiplicative -> multiplicative MIN unary
    {98, &Y::ActIntDiv},                   // multiplicative -> multiplicative INTDIV unary
    {99, &Y::ActMod},                      // multiplicative -> multiplicative MOD unary
    {102, &Y::ActNot},                     // unary -> NOT unary
    {103, &Y::ActNegate},                  // unary -> MINUS unary
    {104, &Y::ActUnaryPlus},               // unary -> PLUS unary
    {106, &Y::ActPrimaryPostfix},          // primary -> postfix
    {108, &Y::ActSecondTypeAndValue},      // primary -> "(" expression ")"
    {111, &Y::ActOr},                      // restricted_or_level -> restricted_or_level OR and_level
    {112, &Y::ActXor},                     // restricted_or_level -> restricted_or_level XOR and_level
    {114, &Y::ActAnd},                     // restricted_and_level -> restricted_and_level AND relational
    {116, &Y::ActEqual},                   // restricted_relational -> restricted_relational EQUAL additive
    {117, &Y::ActNotEqual},                // restricted_relational -> restricted_relational NEQ additive
    {118, &Y::ActLess},                    // restricted_relational -> restricted_relational LT additive
    {119, &Y::ActLessOrEqual},             // restricted_relational -> restricted_relational LEQ additive
    {120, &Y::ActGreater},                 // restricted_relational -> restricted_relational GT additive
    {121, &Y::ActGreaterOrEqual},          // restricted_relational -> restricted_relational GEQ additive
    {123, &Y::ActMinus},                   // restricted_additive -> restricted_additive MINUS multiplicative
    {124, &Y::ActPlus},                    // restricted_additive -> restricted_additive PLUS multiplicative
    {126, &Y::ActTimes},                   // restricted_multiplicative -> restricted_multiplicative TIMES unary
    {127, &Y::ActDivide},                  // restricted_multiplicative -> restricted_multiplicative DIVIDE unary
    {128, &Y::ActMax},                     // restricted_multiplicative -> restricted_multiplicative MAX unary
    {129, &Y::ActMin},                     // restricted_multiplicative -> restricted_multiplicative MIN unary
    {130, &Y::ActIntDiv},                  // restricted_multiplicative -> restricted_multiplicative INTDIV unary
    {131, &Y::ActMod},                     // restricted_multiplicative -> restricted_multiplicative MOD unary
    {134, &Y::ActNot},                     // restricted_unary -> NOT unary
    {135, &Y::ActRestrictedPrimary},       // restricted_primary -> literal
    {136, &Y::ActRestrictedPostfix},       // restricted_primary -> postfix
    {137, &Y::ActRestrictedPrimary},       // restricted_primary -> if_expression
    // ---- navigation and calls ----
    {138, &Y::ActArrow},                   // postfix_arrow -> postfix ARROW
    {139, &Y::ActArrow},                   // literal_arrow -> collection_literal ARROW
    {140, &Y::ActName},                    // postfix -> ID
    {141, &Y::ActNavigation},              // postfix -> postfix "." ID
    {142, &Y::ActMethodCall},              // postfix -> postfix "(" optional_arguments ")"
    {143, &Y::ActIndex},                   // postfix -> postfix "[" arguments "]"
    {144, &Y::ActCollectionOperation},     // postfix -> postfix_arrow collection_call
    {145, &Y::ActCollectionOperation},     // postfix -> literal_arrow collection_call
    {148, &Y::ActFactory},                 // factory_ref -> FACTORY
    {149, &Y::ActSelf},                    // self_ref -> SELF
    // ---- collection operations ----
    {150, &Y::ActCollectionCallArguments}, // collection_call -> collection_operation "(" optional_arguments ")"
    {151, &Y::ActCollectionCallIterator},  // collection_call -> collection_operation "(" iterator_body ")"
    {152, &Y::ActCollectionCallIterator},  // collection_call -> collection_operation "(" typed_iterator_body ")"
    {155, &Y::ActOperationName},           // collection_operation -> ID
    {156, &Y::ActOperationName},           // collection_operation -> MIN
    {157, &Y::ActOperationName},           // collection_operation -> MAX
    // ---- contexts and definitions ----
    {161, &Y::ActContextWithoutDefinitions}, // context_declaration -> CONTEXT context_head
    {162, &Y::ActContextHead},             // context_head -> context_type
    {163, &Y::ActNamedContextHead},        // context_head -> context_name ":" context_type
    {164, &Y::ActContextType},             // context_type -> qualified_name
    {165, &Y::ActCollectionContextType},   // context_type -> collection_kind "(" context_type ")"
    {166, &Y::ActFirstDefinition},         // definitions -> definition
    {167, &Y::ActNextDefinition},          // definitions -> definitions definition
    {169, &Y::ActStripQuotes},             // operation_name -> STRING_LITERAL
    {170, &Y::ActOptionalParameters},      // optional_parameters -> parameters
    {171, &Y::ActNoParameters},            // optional_parameters -> (empty)
    {172, &Y::ActAttributeDefinition},     // definition -> DEF ":" ID ":" type_expression EQUAL let_expression
    {173, &Y::ActOperationDefinition},     // definition -> DEF ":" operation_name "(" optional_parameters ")" ":" type_expression EQUAL let_expression
    {174, &Y::ActParameters},              // parameters -> ID ":" type_expression "," parameters
    {175, &Y::ActLastParameter},           // parameters -> ID ":" type_expression
    // ---- packages and classes ----
    {180, &Y::ActPackageImports},          // package_contents -> package_contents imports_declaration
    {184, &Y::ActFirstPackageImports},     // package_contents -> imports_declaration
    {186, &Y::ActPackageEnd},              // package_declaration -> PACKAGE package_name package_contents ENDPACKAGE
    {187, &Y::ActPackageName},             // package_name -> dotted_name
    {188, &Y::ActClassName},               // class_name -> class_reference
    {189, &Y::ActExtends},                 // optional_extends -> EXTENDS class_reference
    {190, &Y::ActNoExtends},               // optional_extends -> (empty)
    {191, &Y::ActMember},                  // members -> members member
    {192, &Y::ActNoMembers},               // members -> (empty)
    {193, &Y::ActClassDeclaration},        // class_declaration -> CLASS class_name optional_extends members
    {194, &Y::ActAlias},                   // class_declaration -> CLASS class_reference EQUAL class_reference
    {195, &Y::ActEnumClass},               // class_declaration -> CLASS qualified_name enum_type
    {196, &Y::ActClassReference},          // class_reference -> qualified_name
    {197, &Y::ActCollectionClassReference}, // class_reference -> collection_kind "(" class_reference ")"
    {198, &Y::ActStringClassReference},    // class_reference -> STRING_LITERAL
    {199, &Y::ActGenericClassReference},   // class_reference -> qualified_name "(" class_reference ")"
    {200, &Y::ActTupleClassReference},     // class_reference -> TUPLE
    {201, &Y::ActOfferClasses},            // member_name -> ID
    {202, &Y::ActStringMemberName},        // member_name -> STRING_LITERAL
    {205, &Y::ActMemberParameters},        // member_parameters -> "(" optional_member_parameter_list ")"
    {207, &Y::ActNewList},                 // optional_member_parameter_list -> (empty)
    {208, &Y::ActMemberBody},              // optional_member_body -> EQUAL expression
    {210, &Y::ActMemberDeclaration},       // member -> member_name optional_member_parameters ":" class_reference optional_member_body
    {211, &Y::ActMemberParameterList},     // member_parameter_list -> ID ":" class_reference "," member_parameter_list
    {212, &Y::ActLastMemberParameter},     // member_parameter_list -> ID ":" class_reference
    // ---- iterators and iterate ----
    {213, &Y::ActIteratorBody},            // iterator_body -> iterator_variable "|" plain_expression
    {214, &Y::ActIteratorBody},            // typed_iterator_body -> typed_iterator_variable "|" plain_expression
    {215, &Y::ActIteratorVariable},        // iterator_variable -> ID
    {216, &Y::ActTypedIteratorVariable},   // typed_iterator_variable -> ID ":" type_expression
    {217, &Y::ActIterateCall},             // iterate_call -> ITERATE "(" iterate_body ")"
    {219, &Y::ActIterateBody},             // iterate_body -> iterate_variable ";" accumulator "|" expression
    {220, &Y::ActIterateVariable},         // iterate_variable -> ID
    {221, &Y::ActTypedIterateVariable},    // iterate_variable -> ID ":" type_expression
    {222, &Y::ActAccumulator},             // accumulator -> ID ":" type_expression EQUAL expression
    // ---- arguments ----
    {224, &Y::ActNewList},                 // optional_arguments -> (empty)
    {225, &Y::ActArgumentsNext},           // arguments -> arguments "," expression
    {226, &Y::ActArgumentsFirst},          // arguments -> expression
};

std::array<Y::Action, Y::kProductionCount> Y::BuildReduceActions() {
  std::array<Action, kProductionCount> actions{};
  for (const ActionEntry& entry : kActionTable) actions[std::size_t(entry.production)] = entry.action;
  return actions;
}

const std::array<Y::Action, Y::kProductionCount> Y::kReduceActions = Y::BuildReduceActions();

// ---- creation ----

Gello_rev2a_norwYaccClass::Gello_rev2a_norwYaccClass(parser::SSLex* lexer, parser::SSYaccTable* table)
    : parser::SSYacc(lexer, table) {
  auto report = [this](parser::SSLexLexeme& lexeme) { ReportEngineError(lexeme); };
  OnSyntaxError = report;
  if (lexer) lexer->OnError = report;
}

Gello_rev2a_norwYaccClass::~Gello_rev2a_norwYaccClass() { ClearModel(); }

parser::SSYaccStackElement* Gello_rev2a_norwYaccClass::NewElement() { return new TGelloStackElement; }

void Gello_rev2a_norwYaccClass::Reset() {
  parser::SSYacc::Reset();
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
  return static_cast<TGelloStackElement&>(*ElementFromRhs(n - 1));
}

parser::SSYaccStackElement* Gello_rev2a_norwYaccClass::Reduce(std::int32_t production, std::int32_t length) {
  if (production < 0 || production >= kProductionCount) parser::Raise(parser::errors::kYaccInvalidTable);
  parser::SSRef<parser::SSYaccStackElement> element(TreeMode ? NewTreeElement() : NewElement());
  auto& result = static_cast<TGelloStackElement&>(*element);
  if (length > 0) {
    TGelloStackElement& first = Rhs(1);
    result.SetText(parser::ElementText(&first));
    result.Type = first.Type;
    result.Value = first.Value;
    result.List = first.List;
    result.Element = first.Element;
    result.IteratorPushed = first.IteratorPushed;
  }
  if (Action action = kReduceActions[std::size_t(production)]) (this->*action)(result);
  return element.Detach();
}

// ---- reporting ----


void Gello_rev2a_norwYaccClass::EmitLine(bool warning, std::int32_t line, std::int32_t column,
                                         const std::string& text) {
  std::string message = (warning ? "Warning: line " : "Error: line ") + std::to_string(line) + " offset " +
                        std::to_string(column) + " " + text;
  if (Messages) Messages->push_back(message);
  if (OnStatus) OnStatus(message);
}

void Gello_rev2a_norwYaccClass::ReportAt(parser::SSYaccStackElement* element, const std::string& message,
                                         bool warning) {
  if (parser::SSLexLexeme* lexeme = FirstLexeme(element)) {
    EmitLine(warning, lexeme->Line(), lexeme->Column(), lexeme->TextString() + " --> " + message);
  } else if (Lexer() && Lexer()->Consumer()) {
    const parser::SSLexConsumer& consumer = *Lexer()->Consumer();
    EmitLine(warning, consumer.StartLine(), consumer.StartColumn() - 1, "- " + message);
  }
  if (!warning) ++ErrorCount;
}

void Gello_rev2a_norwYaccClass::ReportCodeWarning(std::int32_t line, const std::string& message) {
  EmitLine(true, line, 0, "- " + message);
}

void Gello_rev2a_norwYaccClass::ReportEngineError(parser::SSLexLexeme& lexeme) {
  EmitLine(false, lexeme.Line(), lexeme.Column(), lexeme.TextString());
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
    if (found) return {found, scope};
  }
  return {};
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
