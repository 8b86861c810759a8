// Gello_rev2a_norwReduce: the GELLO parser class, whose Reduce dispatches on the production number.
#pragma once

#include "parser/SSYacc.h"

#include <array>
#include <cstdint>

namespace gello {

// The GELLO parser over the GELLO parser table. Reduce looks the production up in a table of
// action functions (one entry per production of the GELLO grammar); every entry currently builds
// a parse-tree element.
class Gello_rev2a_norwYaccClass : public parser::SSYacc {
public:
  static constexpr std::int32_t kProductionCount = 227;

  Gello_rev2a_norwYaccClass(parser::SSLex* lexer, parser::SSYaccTable* table);

  // "SSYacc0102e: Parse failed, invalid table" for a production outside the GELLO grammar.
  parser::SSYaccStackElement* Reduce(std::int32_t production, std::int32_t length) override;

private:
  using ReduceAction = parser::SSYaccStackElement* (Gello_rev2a_norwYaccClass::*)();

  // The default action: a tree element with the right-side elements as its children.
  parser::SSYaccStackElement* BuildTreeElement();

  static const std::array<ReduceAction, kProductionCount> kReduceActions;
};

}  // namespace gello
