// VMTestSupport: a fixture with a global scope built from the class registry, builders of value
// trees as the compiler front makes them, and helpers to compile, list and run a program.
#pragma once

#include "ModelTestSupport.h"

#include "gello/model/Class.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/Package.h"
#include "gello/model/Values.h"
#include "gello/runtime/Runtime.h"
#include "gello/vm/CodeGenerator.h"
#include "gello/vm/GelloVM.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace gello::test {

using util::Ref;

// A let variable, tuple part or accumulator: name, type and defining value.
struct Part {
  std::string name;
  IRTTIClass* type;
  Ref<IRTTIValue> value;
};

class VMTest : public ::testing::Test {
protected:
  VMTest() : g(TRTTIGlobals::Create(OCLRegistry().Globals())) {}
  ~VMTest() override {
    // methods whose bodies call them and classes typed by each other form cycles: break them
    for (auto& m : methods_) m->ClearReferences();
    for (auto& c : classes_) c->ClearReferences();
    g->ClearReferences();
  }

  IRTTIClass* Integer() { return g->GetInteger().get(); }
  IRTTIClass* String() { return g->GetString().get(); }
  IRTTIClass* Boolean() { return g->GetBoolean().get(); }
  IRTTIClass* Real() { return g->GetReal().get(); }

  // ---- types ----
  IRTTIClass* Keep(Ref<TRTTIClass> c) {
    classes_.push_back(c);
    return c.get();
  }
  // "Sequence(Integer)" under Sequence(T), as the compiler makes collection types.
  IRTTIClass* SequenceOf(IRTTIClass* element) {
    return Keep(TRTTIClass::Create("Sequence(" + element->GetName() + ")", g->GetSequence().get(), element));
  }
  IRTTIClass* SetOf(IRTTIClass* element) {
    return Keep(TRTTIClass::Create("Set(" + element->GetName() + ")", g->GetSet().get(), element));
  }
  IRTTIClass* ModelClass(const std::string& name, const PropertyList& properties, IRTTIClass* ancestor = nullptr) {
    return Keep(ClassWithProperties(name, ancestor, properties));
  }
  IRTTIClass* TupleType(std::vector<std::pair<std::string, IRTTIClass*>> properties) {
    std::string name = "Tuple(";
    for (auto& p : properties) name += p.first + ",";
    IRTTIClass* c = ModelClass(name + ")", std::move(properties), g->GetTuple().get());
    c->SetIsTuple(true);
    return c;
  }

  // ---- value nodes ----
  Ref<IRTTIValue> Int(std::int64_t v) { return Ref<IRTTIValue>(TRTTIIntegerLiteral::Create(Integer(), v)); }
  Ref<IRTTIValue> Str(const std::string& v) { return Ref<IRTTIValue>(TRTTIStringLiteral::Create(String(), v)); }
  Ref<IRTTIValue> Bool(TRTTIExtendedBoolean v) { return Ref<IRTTIValue>(TRTTIBooleanLiteral::Create(Boolean(), v)); }
  Ref<IRTTIValue> Null() { return Ref<IRTTIValue>(TRTTINullLiteral::Create(g->GetT().get())); }
  Ref<IRTTIValue> Var(const std::string& name, IRTTIClass* type) {
    return Ref<IRTTIValue>(TRTTIPropertyRef::Create(name, nullptr, type));
  }
  Ref<IRTTIValue> Prop(Ref<IRTTIValue> target, const std::string& name, IRTTIClass* type) {
    return Ref<IRTTIValue>(TRTTIPropertyRef::Create(name, target.get(), type));
  }
  // A call whose method the code generator chooses (by the target's type) unless one is given.
  Ref<IRTTIValue> Call(Ref<IRTTIValue> target, const std::string& name, std::vector<Ref<IRTTIValue>> args,
                       IRTTIClass* type, IRTTIMethod* method = nullptr) {
    return Ref<IRTTIValue>(TRTTIMethodCall::Create(name, method, ListOf(args).get(), target.get(), type));
  }
  Ref<IRTTIValue> Let(std::vector<Part> variables, Ref<IRTTIValue> result) {
    auto declaratives = TRTTIElementList::Create();
    for (Part& v : variables) declaratives->Add(MakePart(v).get());
    IRTTIClass* type = result ? result->GetValueType().get() : g->GetT().get();
    return Ref<IRTTIValue>(TRTTIStatements::Create(type, declaratives.get(), result.get()));
  }
  Ref<IRTTIValue> If(Ref<IRTTIValue> c, Ref<IRTTIValue> a, Ref<IRTTIValue> b) {
    return Ref<IRTTIValue>(TRTTIConditional::Create(a->GetValueType().get(), c.get(), a.get(), b.get()));
  }
  Ref<IRTTIValue> TupleLiteral(IRTTIClass* type, std::vector<Part> parts) {
    auto values = TRTTIElementList::Create();
    for (Part& p : parts) values->Add(MakePart(p).get());
    return Ref<IRTTIValue>(TRTTITupleValue::Create(type, values.get()));
  }
  Ref<IRTTIValue> Collection(IRTTIClass* type, std::vector<Ref<IRTTIValue>> elements) {
    return Ref<IRTTIValue>(TRTTICollectionValue::Create(type, ListOf(elements).get()));
  }
  Ref<IRTTIValue> Integers(std::vector<std::int64_t> values) {
    std::vector<Ref<IRTTIValue>> elements;
    for (auto v : values) elements.push_back(Int(v));
    return Collection(SequenceOf(Integer()), elements);
  }
  // target->name(iterator | body), with an accumulator for iterate.
  Ref<IRTTIValue> Iteration(const std::string& name, Ref<IRTTIValue> target, const std::string& iterator,
                            Ref<IRTTIValue> body, IRTTIClass* type, const Part* accumulator = nullptr) {
    IRTTIClass* elementType = target->GetValueType()->GetElementType().get();
    auto it = TRTTIProperty::Create(iterator, elementType);
    Ref<TRTTIProperty> acc = accumulator ? MakePart(*accumulator) : nullptr;
    return Ref<IRTTIValue>(
        TRTTICollectionMethod::Create(name, ListOf({body}).get(), acc.get(), it.get(), target.get(), type));
  }
  // target op argument with the operator method found by the code generator.
  Ref<IRTTIValue> Op(Ref<IRTTIValue> target, const std::string& op, Ref<IRTTIValue> argument, IRTTIClass* type) {
    return Call(target, op, {argument}, type);
  }
  // `node`, given a line record of `line`.
  static Ref<IRTTIValue> AtLine(Ref<IRTTIValue> node, std::int32_t line) {
    node->SetLineInfo(TRTTILineInfo::Create(line).get());
    return node;
  }
  // A GELLO-defined method with parameters (name, type); its body is set afterwards.
  Ref<TRTTIMethod> Method(const std::string& name, std::vector<std::pair<std::string, IRTTIClass*>> params,
                          IRTTIClass* returnType) {
    auto list = TRTTIElementList::Create();
    for (auto& [n, t] : params) list->Add(TRTTIProperty::Create(n, t).get());
    auto m = TRTTIMethod::Create(name, list.get(), returnType);
    methods_.push_back(m);
    return m;
  }

  // ---- programs ----
  // Compiles `main` as the main block of a fresh VM.
  Ref<TGelloVM> Compile(Ref<IRTTIValue> main, TLineRecords* lines = nullptr) {
    auto vm = TGelloVM::Create();
    CompileInto(*vm, main, lines);
    return vm;
  }
  void CompileInto(TGelloVM& vm, Ref<IRTTIValue> main, TLineRecords* lines = nullptr) {
    g->GetMain()->SetMainBlock(main.get());
    vm.Compile(g.get(), lines);
  }
  // Translates `main` as the main block, with a fresh code generator or with `generator`.
  TGelloProgram Translate(Ref<IRTTIValue> main) {
    TCodeGenerator generator;
    return Translate(generator, main);
  }
  TGelloProgram Translate(TCodeGenerator& generator, Ref<IRTTIValue> main, TLineRecords* lines = nullptr) {
    g->GetMain()->SetMainBlock(main.get());
    return generator.Translate(g.get(), lines);
  }
  // A fresh VM running `program`.
  static Ref<TGelloVM> Loaded(TGelloProgram program) {
    auto vm = TGelloVM::Create();
    vm->Load(std::move(program));
    return vm;
  }
  static std::vector<std::string> Listing(const TGelloProgram& program) {
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < program.Count(); ++i) texts.push_back(program.Instruction(i).ListingText());
    return texts;
  }
  // The instruction at `position` as its class, or null when it is another.
  template <class T>
  static const T* InstructionAs(const TGelloProgram& program, std::int32_t position) {
    return dynamic_cast<const T*>(&program.Instruction(position));
  }

  // A results tuple of a class of its own, as a run gets it.
  Ref<IRTTIClassInstance> NewResults() {
    IRTTIClass* resultsClass = ModelClass("GELLO_Results", {});
    return Ref<IRTTIClassInstance>(TOCLTuple::Create(resultsClass));
  }
  static std::string TextOf(IRTTIData* value) { return value ? value->GetasString() : "null"; }
  // The elements' texts of a collection result: "[2, 3]", "null" entries included.
  static std::string ElementsOf(IOCLAny* value) {
    auto collection = util::Query<IOCLCollection>(static_cast<util::IInterface*>(value));
    if (!collection) return "no collection: " + TextOf(value);
    std::string text = "[";
    for (std::int32_t i = 0; i < collection->GetCount(); ++i)
      text += (i ? ", " : "") + TextOf(collection->GetItems(i).get());
    return text + "]";
  }

  Ref<IRTTIGlobals> g;

private:
  static Ref<IRTTIElementList> ListOf(const std::vector<Ref<IRTTIValue>>& elements) {
    auto list = TRTTIElementList::Create();
    for (auto& e : elements) list->Add(e.get());
    return Ref<IRTTIElementList>(list);
  }
  static Ref<TRTTIProperty> MakePart(const Part& p) {
    auto property = TRTTIProperty::Create(p.name, p.type);
    property->SetValue(p.value.get());
    return property;
  }

  std::vector<Ref<TRTTIMethod>> methods_;
  std::vector<Ref<TRTTIClass>> classes_;
};

}  // namespace gello::test
