// XSDImport: reads W3C XML Schema files into a package of the symbol model: complex and simple
// types become classes, elements and attributes their properties, enumerations their literals.
#pragma once

#include "gello/model/Interfaces.h"

#include <string>

namespace gello {

// Imports the schema in `fileName` into `package`, then resolves the package against `globals`
// (against the package itself when there is none) and sorts its members by name.
// Includes: with `mergeIncludes` each included file is imported once into the same package
// (base names compared without regard to case); without it each included file becomes a package
// of its own in `globals`, imported by this one, whose GELLO package text is written to
// "<name>.gello_model" in the current directory.
void ImportXSDFile(IRTTIPackage* package, const std::string& fileName, IRTTIGlobals* globals, bool mergeIncludes);

}  // namespace gello
