// PackageImport: the package operations that import MIF and XML Schema files into a package.
#include "gello/interchange/MIFImport.h"
#include "gello/interchange/XSDImport.h"
#include "gello/model/Package.h"

namespace gello {

void TRTTIPackage::ImportMIFFile(const std::string& fileName) { gello::ImportMIFFile(this, fileName); }

void TRTTIPackage::ImportXSDFile(const std::string& fileName, IRTTIGlobals* globals, bool mergeIncludes) {
  gello::ImportXSDFile(this, fileName, globals, mergeIncludes);
}

}  // namespace gello
