// SSStack: the failures of the engine's reference stack.
#include "parser/SSStack.h"

#include "parser/EngineErrors.h"

namespace parser::detail {

void RaiseStackNoTop() { Raise(errors::kStackNoTop); }
void RaiseStackEmptyPop() { Raise(errors::kStackEmptyPop); }

}  // namespace parser::detail
