// XMLError: EXMLError, the failures of the XML library ("No value present", "Adding nil node", ...).
#pragma once

#include "util/Exception.h"

namespace xml {

class EXMLError : public util::Exception {
public:
  using util::Exception::Exception;
  const char* ClassName() const noexcept override { return "EXMLError"; }
};

}  // namespace xml
