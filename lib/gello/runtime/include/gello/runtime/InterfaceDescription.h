// InterfaceDescription: the static description of an interface (its operations in declaration
// order, with parameters, results, call forms, position numbers and the thunks that call them).
//
// One description per interface serves three users: the class registry builds the System classes'
// methods and properties from it, LogInterfaceList prints it, and the invocation by position
// (Invocation.h) calls an operation through its thunk. Positions follow one rule: 0 to 2 are the
// reference-management operations of the root, then the operations of each ancestor from the root
// down, then the interface's own operations in declaration order; indexed properties (entries
// without Self) come last and take no position. `slots` holds, for every position of the
// interface, the operation there (null for the root's three and for interfaces described by their
// count only), so finding an operation by position is one indexed read.
//
// The runtime's own descriptions are constant tables (Descriptions.cpp). Descriptions made at run
// time (native registrations, tests) are built with TDynamicInterface, which fills the position
// table from the parent's.
#pragma once

#include "gello/runtime/ValueInterfaces.h"
#include "util/Guid.h"
#include "util/RefCounted.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace gello {

// The kind of a native value type.
enum class TNativeKind : std::uint8_t {
  Integer32,    // 32-bit integer
  Float,        // extended real
  Text,         // long string
  Enumeration,  // enumerations, "Boolean" among them
  Interface,    // interface reference
  Other,        // character, short string, set, class, method, wide string, variant, array, record, 64-bit integer
};

// Describes a native value type: the type of an operation's parameter or result, or the type that
// values of a model class have in a native implementation (IRTTIClass::GetNativeTypeInfo).
struct TNativeTypeInfo {
  TNativeKind kind;
  const char* name;
  const TInterfaceDescription* intf;  // the described interface, for interface references
};

// The descriptors of the host types the runtime's descriptions use.
inline constexpr TNativeTypeInfo kTypeString{TNativeKind::Text, "string", nullptr};
inline constexpr TNativeTypeInfo kTypeBoolean{TNativeKind::Enumeration, "Boolean", nullptr};
inline constexpr TNativeTypeInfo kTypeExtendedBoolean{TNativeKind::Enumeration, "TRTTIExtendedBoolean", nullptr};
inline constexpr TNativeTypeInfo kTypeInteger{TNativeKind::Integer32, "Integer", nullptr};
inline constexpr TNativeTypeInfo kTypeInt64{TNativeKind::Other, "Int64", nullptr};
inline constexpr TNativeTypeInfo kTypeExtended{TNativeKind::Float, "Extended", nullptr};
inline constexpr TNativeTypeInfo kTypeJSONValue{TNativeKind::Interface, "IJSONValue", nullptr};
inline constexpr TNativeTypeInfo kTypeJSONObject{TNativeKind::Interface, "IJSONObject", nullptr};
inline constexpr TNativeTypeInfo kTypeRTTIClass{TNativeKind::Interface, "IRTTIClass", nullptr};
inline constexpr TNativeTypeInfo kTypeExecutor{TNativeKind::Other, "TGelloVM", nullptr};

// Kind and call form numbers as the interface listing prints them.
enum class TMethodKind : std::uint8_t { Procedure = 0, Function = 1 };
enum class TCallForm : std::uint8_t {
  Host = 0,      // host-side accessors; never a method of a System class
  Standard = 3,  // GELLO-visible
};

// Parameter flags.
inline constexpr std::uint8_t kParamVar = 0x01;
inline constexpr std::uint8_t kParamConst = 0x02;
inline constexpr std::uint8_t kParamOut = 0x20;

struct TParamDescription {
  std::uint8_t flags = 0;
  const char* name = nullptr;
  // The type by descriptor; when that is absent, by name (the registry's FindInterface).
  const TNativeTypeInfo* type = nullptr;
  const char* typeName = nullptr;

  const char* TypeName() const { return type ? type->name : typeName; }
};

// Calls an operation whose parameters and result are values: `self` is the receiver, args[0..]
// the arguments in declaration order. Answers the result (no value for a procedure). A receiver
// that does not implement the operation's interface is refused with EOCLException.
using TValueThunk = util::Ref<IOCLAny> (*)(IOCLAny* self, const util::Ref<IOCLAny>* args);
// The result of an operation that has one for no receiver (oclIsDefined is false on no value).
using TNoValueThunk = util::Ref<IOCLAny> (*)(const util::Ref<IOCLAny>* args);

// Host values: the typed native accessors' arguments and results.
using THostValue = std::variant<std::monostate, std::int32_t, long double, bool, std::string, util::Ref<util::IInterface>>;
// Calls a host-form operation on a native object (typed native accessors).
using THostThunk = THostValue (*)(util::IInterface* self, const THostValue* args);

inline constexpr int kMaxParams = 4;

struct TOperationDescription {
  const char* name = nullptr;
  TMethodKind kind = TMethodKind::Procedure;
  TCallForm callForm = TCallForm::Host;
  // False for indexed properties, which take no position.
  bool hasSelf = true;
  std::uint8_t paramCount = 0;  // not counting Self
  std::array<TParamDescription, kMaxParams> params{};
  // Functions: the result type by descriptor or, when that is absent, by name.
  const TNativeTypeInfo* result = nullptr;
  const char* resultTypeName = nullptr;
  TValueThunk thunk = nullptr;
  THostThunk hostThunk = nullptr;
  // Called instead of `thunk` when there is no receiver; none: the call yields no value.
  TNoValueThunk noValueThunk = nullptr;

  const char* ResultTypeName() const { return result ? result->name : resultTypeName; }
  std::span<const TParamDescription> Params() const { return {params.data(), paramCount}; }
};

// Positions from kLaterPositionBase on hold the operations an interface gained after interfaces
// descending from it had taken the positions that follow its own: each descendant lists them at
// the same positions, above its own operations, so that a position addresses one operation in an
// interface and in every interface descending from it, and no position given before moves.
inline constexpr std::size_t kLaterPositionBase = 128;

struct TInterfaceDescription {
  const char* name;
  const TInterfaceDescription* parent;  // none for the root
  util::Guid iid;
  std::int32_t declaredCount;
  // False for the roots, which are described by their count only.
  bool hasOperationInfo;
  std::span<const TOperationDescription> entries;  // operations, then indexed properties
  std::span<const TOperationDescription* const> slots;  // position -> operation
  TNativeTypeInfo typeInfo;  // this interface as a parameter or result type
  // The operations added later (all with Self), at the last positions of `slots`.
  std::span<const TOperationDescription> later{};

  // The entries with Self, or the declared count without operation information.
  std::int32_t OperationCount() const;
  // The position of the first own operation: the operation counts of all ancestors.
  std::int32_t BasePosition() const;
  // The position of the first operation added later (the end of the slots when there is none).
  std::int32_t LaterPosition() const { return static_cast<std::int32_t>(slots.size() - later.size()); }
  // The operation at `position`, or null (none there, or beyond the interface).
  const TOperationDescription* OperationAt(std::int32_t position) const {
    return position >= 0 && static_cast<std::size_t>(position) < slots.size() ? slots[position] : nullptr;
  }
  // This interface or one of its ancestors is `other` (by identity).
  bool DescendsFrom(const TInterfaceDescription& other) const;
};

// The reference-management root (3 operations) and the invokable root (0), described by count only.
extern const TInterfaceDescription kIInterfaceDescription;
extern const TInterfaceDescription kIInvokableDescription;

// ---- building descriptions --------------------------------------------------------------------
namespace detail {

template <class M>
struct MemberTraits;
template <class C, class R, class... P>
struct MemberTraits<R (C::*)(P...)> {
  using Class = C;
  static constexpr std::size_t arity = sizeof...(P);
};

// The receiver as interface I; EOCLException when it does not implement I.
[[noreturn]] void RefuseReceiver(IOCLAny* self, const TInterfaceDescription& intf);
template <class I>
I* ReceiverAs(IOCLAny* self) {
  void* p = nullptr;
  if (!self->QueryInterface(I::IID, &p)) RefuseReceiver(self, I::Description);
  return static_cast<I*>(p);
}

// An argument as the parameter's interface; no value when absent or of another interface.
template <class P>
P* ArgumentAs(const util::Ref<IOCLAny>& arg) {
  if constexpr (std::is_same_v<P, IOCLAny>) {
    return arg.get();
  } else {
    void* p = nullptr;
    return arg && arg->QueryInterface(P::IID, &p) ? static_cast<P*>(p) : nullptr;
  }
}

template <class C, class R, class... P, std::size_t... N>
util::Ref<IOCLAny> CallWithValues(C* receiver, R (C::*method)(P*...), const util::Ref<IOCLAny>* args,
                                  std::index_sequence<N...>) {
  if constexpr (std::is_void_v<R>) {
    (receiver->*method)(ArgumentAs<P>(args[N])...);
    return {};
  } else {
    return util::Ref<IOCLAny>((receiver->*method)(ArgumentAs<P>(args[N])...));
  }
}

// Host values to and from the native accessors' parameter and result types.
[[noreturn]] void RefuseHostReceiver(const util::Guid& iid);
[[noreturn]] void RefuseHostValue(const char* expected);
template <class T>
constexpr const char* HostTypeName() {
  if constexpr (std::is_same_v<T, std::int32_t>) return "32-bit integer";
  else if constexpr (std::is_same_v<T, long double>) return "extended real";
  else if constexpr (std::is_same_v<T, bool>) return "Boolean";
  else return "text";
}
template <class P>
P HostArgument(const THostValue& value) {
  using T = std::remove_cvref_t<P>;
  if constexpr (std::is_pointer_v<T>) {
    using I = std::remove_pointer_t<T>;
    const auto* ref = std::get_if<util::Ref<util::IInterface>>(&value);
    void* p = nullptr;
    return ref && *ref && (*ref)->QueryInterface(I::IID, &p) ? static_cast<T>(p) : nullptr;
  } else {
    const T* v = std::get_if<T>(&value);
    if (!v) RefuseHostValue(HostTypeName<T>());
    return *v;
  }
}
template <class R>
THostValue HostResult(R&& result) {
  using T = std::remove_cvref_t<R>;
  if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, long double> || std::is_same_v<T, bool> ||
                std::is_same_v<T, std::string>) {
    return THostValue(std::forward<R>(result));
  } else {
    // an interface reference
    return THostValue(util::Ref<util::IInterface>(result.get()));
  }
}
template <class C, class R, class... P, std::size_t... N>
THostValue CallWithHostValues(C* receiver, R (C::*method)(P...), const THostValue* args, std::index_sequence<N...>) {
  if constexpr (std::is_void_v<R>) {
    (receiver->*method)(HostArgument<P>(args[N])...);
    return {};
  } else {
    return HostResult((receiver->*method)(HostArgument<P>(args[N])...));
  }
}

}  // namespace detail

// The thunk of an operation whose parameters and result are values: `&IOCLReal::abs` gives a
// function that checks the receiver implements IOCLReal and calls its abs.
template <auto Method>
util::Ref<IOCLAny> ValueThunk(IOCLAny* self, const util::Ref<IOCLAny>* args) {
  using Traits = detail::MemberTraits<decltype(Method)>;
  return detail::CallWithValues(detail::ReceiverAs<typename Traits::Class>(self), Method, args,
                                std::make_index_sequence<Traits::arity>());
}

// The thunk of a host-form operation of a native interface (typed accessors).
template <auto Method>
THostValue HostThunk(util::IInterface* self, const THostValue* args) {
  using Traits = detail::MemberTraits<decltype(Method)>;
  using Class = typename Traits::Class;
  void* p = nullptr;
  if (!self || !self->QueryInterface(Class::IID, &p)) detail::RefuseHostReceiver(Class::IID);
  return detail::CallWithHostValues(static_cast<Class*>(p), Method, args, std::make_index_sequence<Traits::arity>());
}

constexpr TParamDescription Param(const char* name, const TNativeTypeInfo& type, std::uint8_t flags = 0) {
  return TParamDescription{flags, name, &type, nullptr};
}
// A parameter whose type is known by name only.
constexpr TParamDescription ParamNamed(const char* name, const char* typeName) {
  return TParamDescription{0, name, nullptr, typeName};
}

constexpr TOperationDescription Function(const char* name, TCallForm callForm,
                                         std::initializer_list<TParamDescription> params,
                                         const TNativeTypeInfo& result, TValueThunk thunk = nullptr,
                                         THostThunk hostThunk = nullptr) {
  TOperationDescription op;
  op.name = name;
  op.kind = TMethodKind::Function;
  op.callForm = callForm;
  for (const TParamDescription& p : params) op.params[op.paramCount++] = p;
  op.result = &result;
  op.thunk = thunk;
  op.hostThunk = hostThunk;
  return op;
}
// A function whose result type is known by name only.
constexpr TOperationDescription FunctionNamed(const char* name, TCallForm callForm,
                                              std::initializer_list<TParamDescription> params,
                                              const char* resultTypeName) {
  TOperationDescription op;
  op.name = name;
  op.kind = TMethodKind::Function;
  op.callForm = callForm;
  for (const TParamDescription& p : params) op.params[op.paramCount++] = p;
  op.resultTypeName = resultTypeName;
  return op;
}
constexpr TOperationDescription Procedure(const char* name, TCallForm callForm,
                                          std::initializer_list<TParamDescription> params,
                                          TValueThunk thunk = nullptr, THostThunk hostThunk = nullptr) {
  TOperationDescription op;
  op.name = name;
  op.kind = TMethodKind::Procedure;
  op.callForm = callForm;
  for (const TParamDescription& p : params) op.params[op.paramCount++] = p;
  op.thunk = thunk;
  op.hostThunk = hostThunk;
  return op;
}
// The operation with its result for no receiver.
constexpr TOperationDescription AnsweringNoValue(TOperationDescription op, TNoValueThunk noValueThunk) {
  op.noValueThunk = noValueThunk;
  return op;
}
// An indexed property over accessors (no Self, no position).
constexpr TOperationDescription IndexedProperty(const char* name, std::initializer_list<TParamDescription> params,
                                                const TNativeTypeInfo& result) {
  TOperationDescription op = Function(name, TCallForm::Host, params, result);
  op.hasSelf = false;
  return op;
}

template <std::size_t M>
constexpr std::size_t CountOperations(const TOperationDescription (&entries)[M]) {
  std::size_t n = 0;
  for (const TOperationDescription& e : entries) n += e.hasSelf ? 1 : 0;
  return n;
}

// The end of the positions of the operations as first declared in a position table: the table's
// size, or when it holds operations added later, the end of the positions taken below them.
constexpr std::size_t FirstFreePosition(std::span<const TOperationDescription* const> slots) {
  if (slots.size() <= kLaterPositionBase) return slots.size();
  std::size_t end = kLaterPositionBase;
  while (end > 0 && !slots[end - 1]) --end;
  return end;
}

// The size of the position table of an interface with `own` operations and `later` operations
// added later, below a parent with the table `inherited`.
constexpr std::size_t PositionCount(std::span<const TOperationDescription* const> inherited, std::size_t own,
                                    std::size_t later = 0) {
  std::size_t early = FirstFreePosition(inherited) + own;
  if (inherited.size() <= kLaterPositionBase && later == 0) return early;
  return std::max(inherited.size(), kLaterPositionBase) + later;
}

// The position table of an interface: the parent's table with the own operations at the positions
// that follow the parent's own, then the operations added later after the parent's.
template <std::size_t Total, std::size_t M>
constexpr std::array<const TOperationDescription*, Total> PositionTable(
    std::span<const TOperationDescription* const> inherited, const TOperationDescription (&own)[M],
    std::span<const TOperationDescription> later = {}) {
  std::array<const TOperationDescription*, Total> slots{};
  std::size_t n = 0;
  for (const TOperationDescription* op : inherited) slots[n++] = op;
  n = FirstFreePosition(inherited);
  for (std::size_t k = 0; k < M; ++k)
    if (own[k].hasSelf) slots[n++] = &own[k];
  if (n > kLaterPositionBase)
    throw "the own operations reach the positions of the operations added later";
  n = std::max(inherited.size(), later.empty() ? n : kLaterPositionBase);
  for (const TOperationDescription& op : later) slots[n++] = &op;
  return slots;
}

// A description made at run time, owning its entries and its position table.
class TDynamicInterface {
public:
  TDynamicInterface(const char* name, const TInterfaceDescription& parent, const util::Guid& iid,
                    std::int32_t declaredCount, std::vector<TOperationDescription> entries);
  TDynamicInterface(const TDynamicInterface&) = delete;
  TDynamicInterface& operator=(const TDynamicInterface&) = delete;

  const TInterfaceDescription& Description() const { return description_; }

private:
  std::vector<TOperationDescription> entries_;
  std::vector<const TOperationDescription*> slots_;
  TInterfaceDescription description_;
};

}  // namespace gello
