// Gello_rev2a_norwReduce: the GELLO parser class — its stack element, compiler state and semantic actions.
//
// Gello_rev2a_norwYaccClass is the compiler: Reduce runs the semantic action of each production
// (a table indexed by production number), which resolves names against the model, checks types,
// builds value nodes and declares variables, classes and packages. Errors are counted message
// lines ("Error: line L offset O TOKEN --> message"), each also kept as data (TDiagnostic); only
// the engine's own failures and the model's exceptions end a compile. Packages are found and
// loaded by the compiler's package loader (PackageLoader.h), which asks the compiler back for its
// settings and reports through it.
//
// Ownership: the compiler owns its global scope (Globals) and everything declared in it; Reset
// and destruction clear it (ClearReferences), which breaks the model's cycles. Stack elements hold
// counted references to the model objects they carry.
#pragma once

#include "gello/compiler/Diagnostic.h"
#include "gello/compiler/PackageLoader.h"
#include "gello/model/Interfaces.h"
#include "gello/model/Values.h"
#include "grammar/Gello_rev2a_norw.h"
#include "parser/SSLexLexeme.h"
#include "parser/SSYacc.h"
#include "parser/SSYaccStackElement.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gello {

// A parse-stack element with the semantic results of its symbol. All fields start empty.
class TGelloStackElement : public parser::SSYaccStackElement {
public:
  util::Ref<IRTTIElement> Element;   // a declared or resolved element
  util::Ref<IRTTIElementList> List;  // a list being collected (arguments, declarations, parts, ...)
  util::Ref<IRTTIClass> Type;        // the static type of the symbol
  util::Ref<IRTTIValue> Value;       // the expression tree of the symbol

  // A name or spelling (dotted names, generic names, names without quotes).
  std::string Text() const override { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  // Bookkeeping of the actions themselves (not copied by the default action unless noted):
  // an unqualified method name found in a class scope: the class and the reference to the
  // object the call goes to ("Self" or the implicit iterator).
  util::Ref<IRTTIClass> ReceiverType;
  util::Ref<IRTTIValue> ReceiverValue;
  // A reduction inside an operation body, made without its action while the declarations around
  // it are collected: its number among the compile's reductions, its production (-1: none) and
  // the scanner position then, by which it is replayed once they are complete.
  std::uint64_t Serial = 0;
  std::int32_t DeferredProduction = -1;
  std::int32_t ScanLine = 0;
  std::int32_t ScanColumn = 0;
  // How deeply the expression or type the symbol stands for nests (see kMaxNestingDepth).
  std::int32_t Depth = 0;
  // An operation name pushed an entry on the iterator stack (copied, so the collection call that
  // carries the name knows it). The fields are in this order to leave no padding between them:
  // a kept parse tree holds dozens of elements per line.
  bool IteratorPushed = false;

private:
  std::string text_;
};

class Gello_rev2a_norwYaccClass : public parser::SSYacc, private IPackageLoaderHost {
public:
  // The productions of the GELLO grammar, the accept production 0 included.
  static constexpr std::int32_t kProductionCount = grammar::Gello_rev2a_norw::kProductionCount;

  // Completion flags: offer classes, the members of one object, collection operations.
  static constexpr std::uint8_t kOfferClasses = 1;
  static constexpr std::uint8_t kOfferMembers = 2;
  static constexpr std::uint8_t kOfferCollectionOps = 4;

  // The deepest an expression or type may nest (parentheses count as a level too): the value
  // trees' limit. Beyond it the compile reports "expression nested too deeply (limit N)" instead
  // of running the program's stack out; hand-written and generated scripts stay far below it.
  static constexpr std::int32_t kMaxNestingDepth = kMaxValueNesting;
  // The highest the parse stack may grow: a level of nesting holds a handful of entries on it
  // (`let v : T = ... in` the most), so only nesting far past kMaxNestingDepth reaches this.
  static constexpr std::size_t kMaxParseStack = 8 * kMaxNestingDepth;

  // Attaches the shared error handler to the parser's OnSyntaxError and the lexer's OnError
  // (the lexer may be absent); the package loader is a TPackageLoader.
  Gello_rev2a_norwYaccClass(parser::SSLex* lexer, parser::SSYaccTable* table);
  ~Gello_rev2a_norwYaccClass() override;

  // ---- settings (set before a compile) ----
  std::string DefaultModel;  // package loaded and imported into Main at the start; empty: none
  std::string SearchPath;    // folders separated by ";" (quote names with blanks)
  std::string FileName;      // where the text comes from: decides output files and model sources
  std::uint8_t RebuildAll = 0;  // 1: recompile model sources even when their model is newer
  std::uint8_t TreeMode = 0;    // 1: keep the whole parse tree
  std::uint8_t NoOutput = 0;    // 1: never write ".model" or ".gello_output" files
  std::uint8_t SortMembers = 0;  // set by Init; sorts a package's members at its end
  // Receives every message line; cleared by Init. Not owned; null: none.
  std::vector<std::string>* Messages = nullptr;
  // Receives every message line and the status texts "rebuilding package " / "loading package ".
  std::function<void(const std::string&)> OnStatus;

  // ---- results ----
  std::int32_t ErrorCount = 0;
  // Every message reported since Init, as data; Messages receives the same as lines.
  std::vector<TDiagnostic> Diagnostics;
  std::int32_t PackageCount = 0;
  util::Ref<IRTTIGlobals> Globals;
  util::Ref<IRTTIPackage> MainPackage;
  util::Ref<IRTTIPackage> CurrentPackage;  // the package being declared; back to the enclosing one (or Main) at its end
  util::Ref<IRTTIPackage> LastDeclaredPackage;  // the package whose declaration ended last, or none
  util::Ref<IRTTIClass> ContextClass;
  util::Ref<IRTTIClass> FactoryClass;
  util::Ref<IRTTIProperty> FactoryProperty;
  std::vector<util::Ref<IRTTILineInfo>> LineInfos;  // filled by the compiled program
  // Completion hints read by the editor after a parse up to the caret.
  util::Ref<IRTTIElement> CompletionContext;
  util::Ref<IRTTIClass> CompletionFilter;
  std::uint8_t CompletionFlags = 0;

  IRTTIElementStack* ScopeStack() const { return scopeStack_.get(); }
  IRTTIElementStack* IteratorStack() const { return iteratorStack_.get(); }

  // ---- SSYacc ----
  // The base reset, then a fresh compiler state (the old global scope cleared) through Init.
  void Reset() override;
  // "SSYacc0102e: Parse failed, invalid table" for a production outside the GELLO grammar.
  parser::SSYaccStackElement* Reduce(std::int32_t production, std::int32_t length) override;

  // ---- the compiler driver ----
  // A fresh global scope sharing the registry's System classes, a fresh Main, the Factory class
  // and property, the default model loaded (not for a ".gello_model" file), the scope stack
  // [Globals, Main]. Runs at creation and at every Reset; may be called alone to show the model.
  void Init() override;
  // The package loader's ResolveFile and LoadPackage (IPackageLoader) on the current settings.
  std::string ResolveFile(const std::string& name, const std::string& extensions) const;
  bool LoadPackage(IRTTIPackage* package, bool rebuildAllowed);
  // Replaces the package loader (owned); the loader's host is LoaderHost().
  void SetPackageLoader(std::unique_ptr<IPackageLoader> loader) { loader_ = std::move(loader); }
  IPackageLoaderHost& LoaderHost() { return *this; }

  // Reports a message at the first token of `element` (or at the scanner position).
  void ReportAt(parser::SSYaccStackElement* element, const std::string& message, bool warning = false);
  // A remark of the code generator about a source line: "Warning: line L offset 0 - " + message.
  void ReportCodeWarning(std::int32_t line, const std::string& message);

protected:
  parser::SSYaccStackElement* NewElement() override;
  // Notes the tokens that open an operation body (DeferredBodies.cpp).
  parser::SSYaccStackElement* NewShiftElement() override;

private:
  // The semantic actions and their production-numbered table (src/GelloActions.h): an action is
  // the specialisation of Act for the tag that names it.
  struct Actions;
  template <class Action>
  void Act(TGelloStackElement& result);

  // Names the compiler gives: the context object, the implicit iterator of a collection
  // operation, and the operations behind iterate and indexing.
  static constexpr const char* kSelfName = "Self";
  static constexpr const char* kImplicitIteratorName = "$ITERATOR$";
  static constexpr const char* kIterateOperation = "iterate";
  static constexpr const char* kIndexOperation = "at";

  // $n: the element of the n-th (1-based) right-side symbol (of the replayed reduction while bodies
  // are compiled at the end of their package or context).
  TGelloStackElement& Rhs(std::int32_t n) const;
  // The production being reduced or replayed (hides the driver's, which knows only the former).
  std::int32_t Production() const;
  // The default action (Text, Type, Value, List, Element from the first symbol), then the action.
  void RunAction(std::int32_t production, std::int32_t length, TGelloStackElement& result);
  // Gives `result` its nesting depth; past kMaxNestingDepth reports it once and lets the result go.
  void CheckNesting(std::int32_t length, TGelloStackElement& result);
  parser::SSYaccStackElement* WrappingToken(std::int32_t length) const;
  static std::string NestedTooDeeply();
  void ReportNestedTooDeeply(parser::SSYaccStackElement* at);
  // Reports the nesting error at the look-ahead token and answers null, which ends the parse.
  parser::SSYaccStackElement* StopNestedTooDeeply();

  // ---- reporting and completion ----
  // Records the diagnostic and sends its message line to Messages and OnStatus.
  void Emit(TDiagnostic diagnostic, const std::string& linePrefix = "");
  void ReportEngineError(parser::SSLexLexeme& lexeme);
  void SendStatus(const std::string& text);
  void SetCompletion(IRTTIElement* context, IRTTIClass* filter, std::uint8_t flags);
  void SetCompletionKeepFilter(IRTTIElement* context, std::uint8_t flags);

  // ---- scopes ----
  struct Lookup {
    util::Ref<IRTTIElement> element;
    util::Ref<IRTTIScope> scope;  // the scope in which the element was found
  };
  void PushScope(IRTTIElement* scope);
  void PopScope();
  util::Ref<IRTTIScope> TopScope() const;
  // From the top of the scope stack down, the first scope whose FindMember finds `name`.
  Lookup FindInScopes(const std::string& name, const util::Guid& iid) const;
  util::Ref<IRTTIScope> OwnerScope(IRTTIScope* scope, IRTTIElement* member) const;
  template <class I>
  util::Ref<I> FindInScopesAs(const std::string& name) const {
    return util::Query<I>(FindInScopes(name, I::IID).element);
  }
  // Ends an open context whose class is on top of the scope stack.
  void CloseContext();
  // The scope that receives the classes a declaration makes: the current package.
  IRTTIScope* DeclarationScope() const;
  // The object through which a member of class `scope` named alone is reached.
  util::Ref<IRTTIValue> ImplicitObject(IRTTIClass* scope);

  // ---- types ----
  // The collection class base(element), found through the scopes or made once in the current package.
  util::Ref<IRTTIClass> CollectionClass(IRTTIClass* base, IRTTIClass* elementType);
  // Set(T), Sequence(T) or Bag(T) by a collection kind's spelling ("Set", "Sequence", else Bag).
  util::Ref<IRTTIClass> CollectionBaseForKind(const std::string& kind) const;
  util::Ref<IRTTIClass> CollectResultType(IRTTIClass* receiver, IRTTIClass* collectedType);
  util::Ref<IRTTIClass> NewTupleClass();
  // a->product(b): Set(Tuple(first: the element type of a, second: that of b)).
  util::Ref<IRTTIClass> ProductType(IRTTIClass* receiverType, IRTTIValue* argument);
  util::Ref<IRTTIClass> LookUpClassReference(TGelloStackElement& qualifiedName);
  void DefaultToAny(TGelloStackElement& reference, const std::string& message);

  // ---- shared steps of several actions ----
  void CheckMethodHasArguments(TGelloStackElement& operand);
  void AddLetVariable(IRTTIScope* scope, TGelloStackElement& declaration);
  // The argument's value, or a value node of its type when it has none.
  util::Ref<IRTTIValue> ArgumentValue(TGelloStackElement& argument) const;
  void CollectProperty(TGelloStackElement& result, TGelloStackElement& receiver, const std::string& name);
  bool IsBuiltinFunction(const TGelloStackElement& callee) const;
  util::Ref<IRTTIClass> CastResult(IRTTIMethod* method, IRTTIElementList* arguments) const;
  void CallBuiltinFunction(TGelloStackElement& result, TGelloStackElement& callee, TGelloStackElement& arguments,
                           TGelloStackElement& closing);
  void CallMethod(TGelloStackElement& result, IRTTIClass* receiverType, IRTTIValue* receiver,
                  const std::string& name, TGelloStackElement& arguments, TGelloStackElement& callee,
                  TGelloStackElement& closing);
  bool MethodAccepts(IRTTIMethod* method, IRTTIElementList* arguments) const;
  // The method `name` a call with `arguments` reaches: the nearest class on the receiver's
  // ancestor chain with one that accepts them decides (an override hides what it overrides),
  // the last accepting one of that class wins. None when no class has one.
  util::Ref<IRTTIMethod> NearestAcceptingMethod(IRTTIClass* receiverType, const std::string& name,
                                                IRTTIElementList* arguments) const;
  void Negate(TGelloStackElement& result);
  void CheckEnumArguments(IRTTIMethod* method, IRTTIElementList* arguments, TGelloStackElement& at);
  void CompileCollectionCall(TGelloStackElement& result, TGelloStackElement& receiver, TGelloStackElement& call,
                             const std::string& op);
  void CompileIterate(TGelloStackElement& result, TGelloStackElement& receiver, TGelloStackElement& call);
  util::Ref<IRTTIMethod> MatchCollectionOperation(IRTTIClass* receiver, IRTTIElementList* candidates,
                                                  IRTTIElementList* arguments) const;
  util::Ref<IRTTIClass> CollectionOperationResult(IRTTIClass* receiver, IRTTIMethod* method,
                                                  const std::string& op, IRTTIElementList* arguments);
  util::Ref<IRTTIProperty> NewIteratorVariable(const std::string& name, IRTTIClass* type);
  void PushIteratorScope(TGelloStackElement& result, const std::string& name, IRTTIClass* type);
  util::Ref<IRTTIPackage> FindOrLoadPackage(TGelloStackElement& nameElement, const std::string& name);
  bool LoadImportedPackage(TGelloStackElement& nameElement, IRTTIPackage* package);
  void PushParameterScope(IRTTIElementList* parameters);
  void SetExtendsAncestor(IRTTIClass* ancestor, TGelloStackElement& reference);
  void ReplaceGlobalScope();
  // Clears the compiled model (breaking its cycles) without touching shared classes.
  void ClearModel();
  // Adds `element` to `scope`'s members; when the scope refuses it (a member of that name exists)
  // it is kept for clearing with the model. False when refused.
  bool AttachOrKeep(IRTTIScope* scope, IRTTIElement* element);
  void DetachDerivedContexts();
  util::Ref<IRTTIClass> DerivedContextOf(IRTTIClass* context) const;
  bool IsDerivedContext(IRTTIClass* context) const;
  void ReportUndefinedClasses(IRTTIPackage* package);
  void WriteScriptOutput();
  void WritePackageOutput(IRTTIPackage* package, const std::string& name);
  // Saves `package` as the compiled model file `path`; a path that names the file being compiled
  // is refused (util::FileError) and nothing is written.
  void SaveCompiledOutput(IRTTIPackage* package, const std::string& path);

  // ---- declarations before bodies (DeferredBodies.cpp) ----
  // The declarations of a package (classes, attributes, operations) and of a context (its
  // definitions) are known in every body of it, whatever their order: an operation body is parsed
  // without actions, then its reductions are replayed when the package (or the context outside a
  // package) ends. Message lines of a package or context wait for its end and keep the order of
  // the reductions that made them.
  struct DeferredBody {
    parser::SSRef<parser::SSYaccStackElement> root;  // the body's expression as parsed
    std::int32_t end = -1;                           // the production that closed it
    util::Ref<IRTTIElement> member;                  // the operation or attribute it belongs to
    std::vector<util::Ref<IRTTIElement>> scopes;     // the scope stack around the member
    util::Ref<IRTTIClass> context;                   // the context class then
    util::Ref<IRTTIPackage> package;                 // the current package then
  };
  // The reduction being replayed: its right-side elements, production, number and scanner position.
  struct ReplayFrame {
    const parser::SSRef<parser::SSYaccStackElement>* rhs = nullptr;
    std::size_t length = 0;
    std::int32_t production = -1;
    std::uint64_t serial = 0;
    std::int32_t line = -1;
    std::int32_t column = 0;
  };
  enum class BodyState : std::uint8_t { Outside, Expected, Inside };
  // Before the action of `production`: a body opened or closed, a package or context ends.
  void BeforeAction(std::int32_t production);
  // After it: a member with a closed body is recorded, a package or context begins.
  void AfterAction(std::int32_t production);
  bool DeferringReduction(std::int32_t production) const;
  void MarkDeferred(TGelloStackElement& element, std::int32_t production) const;
  void CloseRegion(bool package);
  void CompileDeferredBodies(std::size_t from);
  void CompileDeferredBody(DeferredBody& body);
  // Replays the reductions of the tree at `root` in the order the parser made them; the replayed root.
  parser::SSRef<parser::SSYaccStackElement> Replay(TGelloStackElement* root);
  // Replays one reduction on its replayed right side (`length` elements at `rhs`).
  parser::SSRef<parser::SSYaccStackElement> ReplayReduction(TGelloStackElement& node,
                                                            const parser::SSRef<parser::SSYaccStackElement>* rhs,
                                                            std::size_t length);
  // A syntax error or a failure: what waits is compiled as far as it was read and every waiting line sent.
  void AbandonDeferral(bool compileWaiting);
  void SendWaitingMessages();
  void ClearDeferral();
  std::uint64_t MessageSerial() const;

  // ---- the driver's steps ----
  void CreateGlobalScope();
  void CreateFactory();
  void CreateBuiltinFunctions();
  util::Ref<IRTTIMethod> BuiltinFunctionNamed(const std::string& name) const;
  void LoadDefaultModel();

  // ---- IPackageLoaderHost: the loader's events as message lines and status texts ----
  TPackageLoadSettings LoaderSettings() const override;
  void Loading(const std::string& name) override;
  void Rebuilding(const std::string& name, bool forced) override;
  void LoadFailed(const std::string& name, const util::Exception& failure) override;
  // Said nothing of: a text that names the package itself reports it.
  void ImportNotFound(const std::string&) override {}
  // Each of the source's messages, its line prefixed with the source's file name.
  void SourceFailed(const std::string& name, const std::string& source,
                    const std::vector<TDiagnostic>& diagnostics) override;

  util::Ref<IRTTIElementStack> scopeStack_;
  util::Ref<IRTTIElementStack> iteratorStack_;
  // The script's own let variables (outside any expression): operation and definition bodies do not
  // see them, as they run in a frame of their own.
  std::vector<util::Ref<IRTTIElement>> scriptLets_;
  bool compilingMemberBody_ = false;  // a deferred body is being replayed
  // The built-in functions (BuiltinFunctions.h), made by Init.
  std::vector<util::Ref<IRTTIMethod>> builtinFunctions_;
  // The "Derived_Context_" classes this compile made (cleared by Init).
  std::vector<util::Ref<IRTTIClass>> derivedContexts_;
  // Elements of this compile in no package, cleared with the model (ClearModel).
  std::vector<util::Ref<IRTTIElement>> orphans_;
  // The "none" entry of the iterator stack (a list holds no empty entries).
  util::Ref<IRTTIElement> noIterator_;
  // An imported package could not be loaded: the errors that follow (classes and members it
  // would have declared) are not reported, so one missing package gives one error (the compile
  // has failed already).
  bool importFailed_ = false;
  // The package name of the import being loaded: the loader's messages point at it.
  parser::SSYaccStackElement* importing_ = nullptr;
  bool compilingModelSource_ = false;  // FileName is a ".gello_model"
  bool nestingReported_ = false;       // this compile passed kMaxNestingDepth somewhere
  // Declarations before bodies: the reductions so far, where a body stands, the bodies waiting, the
  // start of each open package or context among them, the message lines waiting with their
  // reduction, and the reduction being replayed.
  std::uint64_t reductionSerial_ = 0;
  BodyState bodyState_ = BodyState::Outside;
  std::size_t bodyStackStart_ = 0;
  std::int32_t closedBodyEnd_ = -1;
  parser::SSRef<parser::SSYaccStackElement> closedBody_;
  std::vector<DeferredBody> deferredBodies_;
  std::vector<std::pair<std::size_t, bool>> openRegions_;  // (first body, is a package)
  std::vector<std::pair<std::uint64_t, TDiagnostic>> waitingMessages_;
  const ReplayFrame* replay_ = nullptr;
  std::unique_ptr<IPackageLoader> loader_;
};

}  // namespace gello
