// Forward: forward declarations of the symbol model and of the types its operations mention.
#pragma once

// The XML document model and the JSON values are read and written by the persistence operations;
// the model only names them here.
namespace xml {
class TXMLNode;
}

namespace json {
class IJSONValue;
class IJSONObject;
class IJSONArray;
}  // namespace json

namespace gello {

// Interfaces (Interfaces.h).
class IRTTIJSONPersist;
class IRTTIXMIPersist;
class IRTTIXMLPersist;
class IRTTIElement;
class IRTTIElementList;
class IRTTIElementStack;
class IRTTILineInfo;
class IRTTIScope;
class IRTTIClass;
class IRTTIClassAlias;
class IRTTIGeneric;
class IRTTIProperty;
class IRTTIMethod;
class IRTTIPackage;
class IRTTIGlobals;
class IRTTIValue;
class IRTTILiteral;
class IRTTIMethodCall;
class IRTTIPropertyRef;
class IRTTICollectionMethod;
class IRTTIConditional;
class IRTTIStatements;
class IRTTITupleValue;
class IRTTICollectionValue;
class IRTTICollectionRange;

// Implementations.
class TRTTIElement;
class TRTTIElementList;
class TRTTIElementStack;
class TRTTILineInfo;
class TRTTIScope;
class TRTTIClass;
class TRTTIGeneric;
class TRTTIClassAlias;
class TRTTIProperty;
class TRTTIMethod;
class TRTTIPackage;
class TRTTIGlobals;
class TRTTIValue;
class TRTTILiteral;
class TRTTIStringLiteral;
class TRTTIIntegerLiteral;
class TRTTIRealLiteral;
class TRTTIBooleanLiteral;
class TRTTINullLiteral;
class TRTTIClassLiteral;
class TRTTIEnumLiteral;
class TRTTIMethodCall;
class TRTTIPropertyRef;
class TRTTICollectionMethod;
class TRTTIConditional;
class TRTTIStatements;
class TRTTITupleValue;
class TRTTICollectionValue;
class TRTTICollectionRange;
class TMethodTimer;
class TModelFileReader;

// Descriptors the runtime's class registry attaches to classes and properties. The model never
// looks inside them; it stores non-owning pointers to the registry's static descriptor tables.
struct TNativeTypeInfo;
struct TReflectiveHandle;

}  // namespace gello
