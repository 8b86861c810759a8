// ModelFile: the compiled model file (".model") — its root, its namespace and the document a package is written as.
#pragma once

#include "gello/model/Interfaces.h"
#include "XML/XMLLite.h"

#include <memory>

namespace gello {

// The root element of a model file is the package itself, under this name.
inline constexpr const char* kModelFileRoot = "GELLO";
// The namespace written as the root's first attribute (xmlns). Readers check neither the root's
// name nor the namespace.
inline constexpr const char* kModelFileNamespace = "http://model.gello.dev/gello/1.1";

// The document SaveModelFile writes: the declaration, then the root "GELLO" with xmlns followed
// by the package's element form.
std::unique_ptr<xml::TXMLDoc> ModelFileDocument(IRTTIPackage* package);

}  // namespace gello
