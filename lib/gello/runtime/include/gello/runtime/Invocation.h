// Invocation: calling an interface operation by its position number, the way the VM's native
// method instruction and the native property binding do.
//
// An operation is addressed by its position in the interface through which it is called. The
// call is an indexed read of the interface's position table and one indirect call of the
// operation's thunk; the thunk checks that the receiver implements the operation's interface, so
// a receiver of another kind is refused with EOCLException and never reaches an unrelated
// operation. Prepare once, call often:
//
//   const TInterfaceDescription& intf = *OCLRegistry().DescriptionForIdentity(InterfaceIdentityOf(type));
//   util::Ref<IOCLAny> args[] = {receiver, argument};
//   util::Ref<IOCLAny> result = InvokeOperation(intf, args, 1, position);
//
// Without an interface at hand, InvokeOperation(args, count, position) addresses the position in
// the receiver's own value interface (TOCLAny::ValueInterface: IOCLInteger for an Integer, IOCLSet
// for a Set-typed collection, ...); on a single inheritance line positions agree, so this is the
// same operation whenever the receiver implements the caller's interface.
#pragma once

#include "gello/runtime/InterfaceDescription.h"
#include "gello/runtime/ValueInterfaces.h"
#include "util/RefCounted.h"

#include <cstdint>
#include <string>

namespace gello {

// `ref` when it implements the interface of that identity, else no reference (also for none).
util::Ref<util::IInterface> QueryByIdentity(util::IInterface* ref, const util::Guid& iid);

// The object implementing `ref`, or none when it cannot be determined.
util::Ref<IImplementingObject> ObjectOfInterface(util::IInterface* ref);

// args[0] is the receiver, args[1..count] the arguments in declaration order. Answers the
// operation's result (no value for a procedure). EOCLException when the interface has no
// operation with a thunk at `position`, when count is not its number of parameters, or when the
// receiver does not implement the operation's interface. Without a receiver (args[0] is no
// value) the operations that have a result for no value answer it (oclIsDefined false, `=` true
// exactly for no value, `<>` the opposite); every other call yields no value.
util::Ref<IOCLAny> InvokeOperation(const TInterfaceDescription& intf, const util::Ref<IOCLAny>* args,
                                   std::int32_t count, std::int32_t position);
// The same with the position addressed in the receiver's own value interface; without a receiver,
// in IOCLAny's (the positions every value interface shares).
util::Ref<IOCLAny> InvokeOperation(const util::Ref<IOCLAny>* args, std::int32_t count, std::int32_t position);

// Calls a parameterless function answering a value.
util::Ref<IOCLAny> InvokeGetter(const TInterfaceDescription& intf, IOCLAny* ref, std::int32_t position);
// Calls a procedure with one value argument.
void InvokeSetter(const TInterfaceDescription& intf, IOCLAny* ref, IOCLAny* value, std::int32_t position);

// Typed native accessors (host form): a getter answering a 32-bit integer, an extended real, a
// Boolean, a text or an interface reference, and a setter taking one; `ref` is the native object
// as the interface `intf`. EOCLException when there is no host operation at `position`.
THostValue InvokeNativeGetter(const TInterfaceDescription& intf, util::IInterface* ref, std::int32_t position);
void InvokeNativeSetter(const TInterfaceDescription& intf, util::IInterface* ref, const THostValue& value,
                        std::int32_t position);

}  // namespace gello
