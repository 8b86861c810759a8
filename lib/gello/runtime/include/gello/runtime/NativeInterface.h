// NativeInterface: TOCLNativeInterface, the value that wraps an object of a natively implemented
// model class and reads and writes its properties through typed native accessors.
#pragma once

#include "gello/runtime/Registry.h"
#include "gello/runtime/Values.h"

#include <string>

namespace gello {

class TOCLNativeInterface : public TOCLAny {
public:
  static const TOCLAnyClass kClass;

  // Makes the native object from the native class of the registry entry of `type` and keeps it
  // as the entry's interface.
  explicit TOCLNativeInterface(IRTTIClass* type);
  // Wraps an existing native interface reference; there is no native object.
  TOCLNativeInterface(IRTTIClass* type, util::IInterface* nativeRef);
  static util::Ref<TOCLNativeInterface> Create(IRTTIClass* type);

  bool QueryInterface(const util::Guid& iid, void** object) override;
  const TOCLAnyClass& ClassType() const override { return kClass; }

  // "(" + native object's class + ")"; without one "[" + class of the native reference's object
  // + "]" or "[UnknownInterface]"; with neither, the TOCLAny form.
  std::string GetasString() override;
  util::Ref<IRTTIClass> GetInstanceType() override { return type_; }
  void SetInstanceType(IRTTIClass* value) override { type_ = util::Ref<IRTTIClass>(value); }

  // Properties whose type carries a native type descriptor go through the typed accessors of the
  // native reference; the others as TOCLAny reads and writes them.
  util::Ref<IOCLAny> ReadProperty(IRTTIProperty* property) override;
  void WriteProperty(IRTTIProperty* property, IOCLAny* value) override;

  util::IInterface* NativeReference() const { return nativeRef_.get(); }

protected:
  util::IInterface* ImplementingObject() override;

private:
  // The description of the interface of the native reference.
  const TInterfaceDescription* NativeDescription() const;

  util::Ref<IRTTIClass> type_;
  util::Ref<util::IInterface> nativeObject_;
  const TNativeClass* nativeClass_ = nullptr;
  util::Ref<util::IInterface> nativeRef_;
  util::Guid nativeIdentity_;
};

}  // namespace gello
