// ParseTree: queries on parse trees built in tree mode (texts, leaves, the leaf at an editor position).
#pragma once

#include "parser/SSYaccStackElement.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace parser {

// The text of the element's lexeme, or the element's own text when it has no lexeme.
std::string ElementText(const SSYaccStackElement* element);

// Follows last children down to a leaf (used to place diagnostics at the end of a construct).
SSYaccStackElement* LastLeaf(SSYaccStackElement* element);

// The leaf whose token covers the 0-based editor position (column, line), or null. On success
// `path` holds the leaf first and the root last; on failure it is left as it was.
SSYaccStackElement* FindLeafAt(SSYaccStackElement* element, std::int32_t column, std::int32_t line,
                               std::vector<SSYaccStackElement*>& path);

// Removes one pair of enclosing double or single quotes; any other text is returned unchanged.
std::string StripQuotes(std::string_view text);

}  // namespace parser
