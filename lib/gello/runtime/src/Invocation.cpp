// Invocation: operations called by position through the interfaces' position tables, and the
// typed native accessors.
#include "gello/runtime/Invocation.h"

#include "gello/model/Interfaces.h"
#include "gello/runtime/Values.h"

namespace gello {

namespace {

// Off the hot path: why an operation cannot be called at this position.
[[noreturn]] void RefuseOperation(const TInterfaceDescription& intf, const TOperationDescription* op,
                                  std::int32_t position, std::int32_t count, bool host) {
  // The reasons are checked in order: a missing operation first, before `op` is used, then a
  // missing thunk, and only then the argument count. A caller that gets past the first two checks
  // must therefore have failed on the count.
  std::string where = std::string(intf.name) + " at position " + std::to_string(position);
  if (!op) throw EOCLException("no operation of " + where);
  std::string name = std::string(intf.name) + "." + op->name;
  // `host` picks which thunk must exist: `hostThunk` for the native accessors and `thunk` for
  // value calls. The other one may be absent without any error.
  if (host ? !op->hostThunk : !op->thunk)
    throw EOCLException("operation " + name + " cannot be invoked by position" + (host ? " as a native accessor" : ""));
  throw EOCLException("operation " + name + " takes " + std::to_string(op->paramCount) + " argument(s), not " +
                      std::to_string(count));
}

// The operation's result for no receiver, or no value when it has none.
util::Ref<IOCLAny> AnswerForNoValue(const TOperationDescription* op, const util::Ref<IOCLAny>* args,
                                    std::int32_t count) {
  // An empty reference is returned unless the operation exists, has a `noValueThunk` and takes
  // exactly `count` arguments. `args + 1` skips the null receiver slot, so with count 1 the thunk
  // sees `args[1]`.
  return op && op->noValueThunk && op->paramCount == count ? op->noValueThunk(args + 1) : util::Ref<IOCLAny>();
}

}  // namespace

// On success the result is `ref` itself, not a pointer obtained by querying. Identity is therefore
// kept even when the interface is supported through delegation.
util::Ref<util::IInterface> QueryByIdentity(util::IInterface* ref, const util::Guid& iid) {
  return SupportsInterface(ref, iid) ? util::Ref<util::IInterface>(ref) : util::Ref<util::IInterface>();
}

util::Ref<IImplementingObject> ObjectOfInterface(util::IInterface* ref) { return util::Query<IImplementingObject>(ref); }

// `args[0]` is the receiver and `args[1..count]` are the arguments, so the array must hold `count
// + 1` entries.
util::Ref<IOCLAny> InvokeOperation(const TInterfaceDescription& intf, const util::Ref<IOCLAny>* args,
                                   std::int32_t count, std::int32_t position) {
  IOCLAny* receiver = args[0].get();
  const TOperationDescription* op = intf.OperationAt(position);
  // A null receiver never raises an error here. It gets the operation's no-value answer or an
  // empty reference.
  if (!receiver) return AnswerForNoValue(op, args, count);
  if (!op || !op->thunk || op->paramCount != count) RefuseOperation(intf, op, position, count, false);
  return op->thunk(receiver, args + 1);
}

util::Ref<IOCLAny> InvokeOperation(const util::Ref<IOCLAny>* args, std::int32_t count, std::int32_t position) {
  // every value interface starts with IOCLAny's operations, the ones that answer no value
  if (!args[0]) return AnswerForNoValue(IOCLAny::Description.OperationAt(position), args, count);
  // Only `TOCLAny` receivers carry a value interface. Any other receiver is refused, and the error
  // names its class.
  auto value = util::Query<TOCLAny>(args[0]);
  if (!value) throw EOCLException("operation at position " + std::to_string(position) + " refused: the receiver (" +
                                  ValueClassName(args[0].get()) + ") has no value interface");
  return InvokeOperation(value->ValueInterface(), args, count, position);
}

// A getter is a zero-argument call whose array holds only the receiver.
util::Ref<IOCLAny> InvokeGetter(const TInterfaceDescription& intf, IOCLAny* ref, std::int32_t position) {
  util::Ref<IOCLAny> args[] = {util::Ref<IOCLAny>(ref)};
  return InvokeOperation(intf, args, 0, position);
}

// A setter is a one-argument call. Any result of the operation is discarded.
void InvokeSetter(const TInterfaceDescription& intf, IOCLAny* ref, IOCLAny* value, std::int32_t position) {
  util::Ref<IOCLAny> args[] = {util::Ref<IOCLAny>(ref), util::Ref<IOCLAny>(value)};
  InvokeOperation(intf, args, 1, position);
}

// Unlike `InvokeOperation`, there is no path for a null receiver. The thunk gets `ref` as it is,
// with a null argument pointer.
THostValue InvokeNativeGetter(const TInterfaceDescription& intf, util::IInterface* ref, std::int32_t position) {
  const TOperationDescription* op = intf.OperationAt(position);
  if (!op || !op->hostThunk || op->paramCount != 0) RefuseOperation(intf, op, position, 0, true);
  return op->hostThunk(ref, nullptr);
}

void InvokeNativeSetter(const TInterfaceDescription& intf, util::IInterface* ref, const THostValue& value,
                        std::int32_t position) {
  const TOperationDescription* op = intf.OperationAt(position);
  if (!op || !op->hostThunk || op->paramCount != 1) RefuseOperation(intf, op, position, 1, true);
  // The thunk receives the address of the caller's `value`, which is valid only for the duration
  // of this call.
  op->hostThunk(ref, &value);
}

}  // namespace gello
