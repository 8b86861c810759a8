// Gello_rev2a_norwReduce: the per-production action table of the GELLO parser.
#include "gello/compiler/Gello_rev2a_norwReduce.h"

#include "parser/EngineErrors.h"

namespace gello {

// Every production builds the tree element for now; an action of its own replaces its entry.
const std::array<Gello_rev2a_norwYaccClass::ReduceAction, Gello_rev2a_norwYaccClass::kProductionCount>
    Gello_rev2a_norwYaccClass::kReduceActions = [] {
      std::array<ReduceAction, kProductionCount> actions{};
      actions.fill(&Gello_rev2a_norwYaccClass::BuildTreeElement);
      return actions;
    }();

Gello_rev2a_norwYaccClass::Gello_rev2a_norwYaccClass(parser::SSLex* lexer, parser::SSYaccTable* table)
    : parser::SSYacc(lexer, table) {}

parser::SSYaccStackElement* Gello_rev2a_norwYaccClass::Reduce(std::int32_t production, std::int32_t) {
  if (production < 0 || production >= kProductionCount) parser::Raise(parser::errors::kYaccInvalidTable);
  return (this->*kReduceActions[std::size_t(production)])();
}

parser::SSYaccStackElement* Gello_rev2a_norwYaccClass::BuildTreeElement() { return NewTreeElement(); }

}  // namespace gello
