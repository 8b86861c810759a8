// GelloActions: the semantic actions of the GELLO parser class and their production-numbered table (private to the compiler library).
//
// An action is the specialisation of Gello_rev2a_norwYaccClass::Act for the tag that names it: a
// member of the parser class (with its access) that its public header does not list. Tags and
// actions are declared here and defined in the Actions*.cpp file of their part of the grammar; the
// table in Gello_rev2a_norwReduce.cpp gives each production its action, one line per production
// with the rule it serves.
#pragma once

#include "gello/compiler/Gello_rev2a_norwReduce.h"

#include <array>
#include <cstdint>

namespace gello {

// Gathers what Reduce needs to run a production's own action. RunAction first copies Text, Type,
// Value, List, Element and IteratorPushed from the first right-side symbol into the result. It
// then calls the production's entry, if it has one, on that same result, so an action starts from
// this default and changes only what differs. OperatorOf dereferences the entry without a check,
// so it may only be asked about a production that has one.
struct Gello_rev2a_norwYaccClass::Actions {
  using Action = void (Gello_rev2a_norwYaccClass::*)(TGelloStackElement& result);

  // One row of kTable. kByProduction is filled by walking kTable and storing each row's address at
  // its production number, so when two rows share a production only the last stays reachable.
  struct Entry {
    // Must lie in 0 to kProductionCount - 1. Otherwise the std::array::at in the kByProduction
    // initializer throws during static initialization, before any parse. Reduce raises
    // kYaccInvalidTable for a number outside that range before it reaches the table.
    std::int32_t production;
    // Called as (this->*action)(result). A reduction deferred inside an operation body returns
    // from Reduce before RunAction, so its action runs later, in the replay, where Rhs and
    // Production read the replay record instead of the parse stack.
    Action action;
    // The operator of an operator production, by which its method is found ("+", "and", "not").
    const char* op = nullptr;
  };

  // The productions that have an action of their own, in production order.
  static const Entry kTable[];
  // The entry of each production; null for one with only the default action.
  static const std::array<const Entry*, kProductionCount> kByProduction;

  // The operator of an operator production.
  static const char* OperatorOf(std::int32_t production) { return kByProduction[std::size_t(production)]->op; }
};

// The tags naming the actions, by the file that defines them.
namespace act {
// ActionsScript.cpp: scripts, let declarations, imports, the conditional, literals and tuple literals
struct Start; struct FirstDeclaration; struct NextDeclaration; struct SecondTypeAndValue;
// The tags stay incomplete: they only select an Act specialization and are never created. A new
// action thus needs a name here, a declaration below, a definition in its file and a table row.
struct ScriptWithDeclarations; struct ScriptLet; struct ScriptImports; struct FirstLet; struct NextLet;
// OfferClasses serves productions 20, 51, 52 and 201 (the LET keyword, both type_expression forms
// and an ID member name), so one definition acts at all four places.
struct LetExpression; struct LetHead; struct OfferClasses; struct LetDeclaration; struct FirstImport;
// If serves production 25 alone. When it sets a Value or Type other than the IF token's,
// CheckNesting counts the conditional one level deeper than its deepest part.
struct NextImport; struct ImportedPackage; struct If; struct StringLiteral; struct IntegerLiteral;
// True, False, Unknown and Null each serve one single-token production (29 to 32). CheckNesting
// adds a level only for more than one symbol, so their depth stays the token's.
struct RealLiteral; struct True; struct False; struct Unknown; struct Null; struct EnumLiteral;
// NewList serves the empty productions 39, 46, 63, 207 and 224: with length 0 both the default
// copy and CheckNesting do nothing, so the action alone makes the result. AppendThirdElement
// extends the left-recursive lists 40, 45, 62 and 66, whose new item is the third symbol after the
// list and the comma. ListOfFirstElement starts the lists of 41 and 67.
struct NewList; struct ListOfFirstElement; struct AppendThirdElement; struct CollectionItem;
// SecondType serves 48 and 53, and SecondTypeAndValue serves 5, 16 and 108. In each the first
// symbol is ":", "(" or IN, and the part wanted is the second.
struct CollectionRange; struct CollectionLiteral; struct TupleLiteral; struct TupleLiteralPart; struct SecondType;
// ActionsTypes.cpp: types, qualified names and class references
struct CollectionType; struct NamedType; struct TupleType; struct TupleTypePart; struct EnumType;
// PathPrefix (72) and PathName (73) take each other's results in turn: path_name -> path_prefix
// dotted_name, path_prefix -> path_name "::". DottedName is tied only to the left-recursive
// production 75.
struct EnumValueId; struct EnumValueString; struct PathPrefix; struct PathName; struct DottedName;
struct ClassReference; struct CollectionClassReference; struct StringClassReference;
// TupleClassReference serves the bare TUPLE form (200), a one-symbol right side, so nesting never
// adds a level there.
struct GenericClassReference; struct TupleClassReference;
// ActionsExpressions.cpp: operators, names, navigation, calls and arguments
struct BinaryOperator; struct UnaryOperator; struct PrimaryPostfix; struct RestrictedPrimary;
// Name, Navigation, MethodCall and Index serve the postfix productions 140 to 143. NullNavigation
// serves 227, the last row of the table and the NULL "." ID form.
struct RestrictedPostfix; struct Name; struct Navigation; struct NullNavigation; struct MethodCall; struct Index; struct Factory;
// ArgumentsFirst starts the argument list at 226 and ArgumentsNext extends it at 225, while an
// empty list (224) uses NewList instead.
struct Self; struct ArgumentsFirst; struct ArgumentsNext;
// ActionsCollections.cpp: collection operations, iterators and iterate
struct Arrow; struct OperationName; struct CollectionCallArguments; struct CollectionCallIterator;
// IteratorBody serves both bodies 213 and 214; the variable before "|" comes from IteratorVariable
// (215) or TypedIteratorVariable (216).
struct IteratorVariable; struct TypedIteratorVariable; struct IteratorBody; struct IterateVariable;
struct TypedIterateVariable; struct Accumulator; struct IterateBody; struct IterateCall;
struct CollectionOperation;
// ActionsDeclarations.cpp: contexts, definitions, packages, classes and members
struct ContextWithoutDefinitions; struct ContextHead; struct NamedContextHead; struct ContextType;
struct CollectionContextType; struct FirstDefinition; struct NextDefinition; struct StripQuotes;
// AttributeDefinition (172) and OperationDefinition (173) are the two definition forms, each
// ending in a let_expression.
struct OptionalParameters; struct NoParameters; struct AttributeDefinition; struct OperationDefinition;
struct Parameters; struct LastParameter; struct PackageImports; struct FirstPackageImports;
// PackageName (187) and PackageEnd (186) frame a package. ClassName, Extends and NoExtends serve
// 188 to 190.
struct PackageName; struct PackageEnd; struct ClassName; struct Extends; struct NoExtends; struct NoMembers;
// Member (191) grows a class's member list from the empty one NoMembers makes (192).
// ClassDeclaration, Alias and EnumClass are the three class_declaration forms 193 to 195.
struct Member; struct ClassDeclaration; struct Alias; struct EnumClass; struct StringMemberName;
struct MemberParameters; struct MemberBody; struct MemberDeclaration; struct MemberParameterList;
// LastMemberParameter (212) ends the right-recursive list that MemberParameterList (211) extends,
// the same shape as LastParameter and Parameters (175, 174).
struct LastMemberParameter;
}  // namespace act

// ActionsScript.cpp
template <> void Gello_rev2a_norwYaccClass::Act<act::Start>(TGelloStackElement& result);
// Each explicit specialization is declared before use because the table takes its address in
// another file. Without a visible declaration, that use would instantiate the primary template
// instead, which C++ makes ill-formed.
template <> void Gello_rev2a_norwYaccClass::Act<act::FirstDeclaration>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::NextDeclaration>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::SecondTypeAndValue>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::ScriptWithDeclarations>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::ScriptLet>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::ScriptImports>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::FirstLet>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::NextLet>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::LetExpression>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::LetHead>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::OfferClasses>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::LetDeclaration>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::FirstImport>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::NextImport>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::ImportedPackage>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::If>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::StringLiteral>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::IntegerLiteral>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::RealLiteral>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::True>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::False>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::Unknown>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::Null>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::EnumLiteral>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::NewList>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::ListOfFirstElement>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::AppendThirdElement>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::CollectionItem>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::CollectionRange>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::CollectionLiteral>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::TupleLiteral>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::TupleLiteralPart>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::SecondType>(TGelloStackElement& result);

// ActionsTypes.cpp
template <> void Gello_rev2a_norwYaccClass::Act<act::CollectionType>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::NamedType>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::TupleType>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::TupleTypePart>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::EnumType>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::EnumValueId>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::EnumValueString>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::PathPrefix>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::PathName>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::DottedName>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::ClassReference>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::CollectionClassReference>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::StringClassReference>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::GenericClassReference>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::TupleClassReference>(TGelloStackElement& result);

// ActionsExpressions.cpp
template <> void Gello_rev2a_norwYaccClass::Act<act::BinaryOperator>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::UnaryOperator>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::PrimaryPostfix>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::RestrictedPrimary>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::RestrictedPostfix>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::Name>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::Navigation>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::NullNavigation>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::MethodCall>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::Index>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::Factory>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::Self>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::ArgumentsFirst>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::ArgumentsNext>(TGelloStackElement& result);

// ActionsCollections.cpp
template <> void Gello_rev2a_norwYaccClass::Act<act::Arrow>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::OperationName>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::CollectionCallArguments>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::CollectionCallIterator>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::IteratorVariable>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::TypedIteratorVariable>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::IteratorBody>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::IterateVariable>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::TypedIterateVariable>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::Accumulator>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::IterateBody>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::IterateCall>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::CollectionOperation>(TGelloStackElement& result);

// ActionsDeclarations.cpp
template <> void Gello_rev2a_norwYaccClass::Act<act::ContextWithoutDefinitions>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::ContextHead>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::NamedContextHead>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::ContextType>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::CollectionContextType>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::FirstDefinition>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::NextDefinition>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::StripQuotes>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::OptionalParameters>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::NoParameters>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::AttributeDefinition>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::OperationDefinition>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::Parameters>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::LastParameter>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::PackageImports>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::FirstPackageImports>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::PackageName>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::PackageEnd>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::ClassName>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::Extends>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::NoExtends>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::NoMembers>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::Member>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::ClassDeclaration>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::Alias>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::EnumClass>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::StringMemberName>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::MemberParameters>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::MemberBody>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::MemberDeclaration>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::MemberParameterList>(TGelloStackElement& result);
template <> void Gello_rev2a_norwYaccClass::Act<act::LastMemberParameter>(TGelloStackElement& result);

}  // namespace gello
