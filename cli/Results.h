// Results: what a run answers, printed — the results tuple (every top-level variable and "<Result>") or the part asked for, as compact JSON or as text.
#pragma once

#include "gello/runtime/ValueInterfaces.h"

#include <optional>
#include <string>
#include <vector>

namespace gello::cli {

// The name the run gives the final expression's value in the results.
inline constexpr const char* kResultName = "<Result>";

// The text form of a value: "null" for none; a collection as its elements in brackets
// ("[1, 2]"); a tuple as "{name = value, ...}" and a model object as "Class{name = value, ...}"
// (its properties that have values), recursively; a String inside them between single quotes,
// on its own as it is; any other value its text form. Nesting deeper than 32 levels is written "...".
std::string ValueText(IRTTIData* value);

// The part of the results to print: everything, only "<Result>", or the variables named.
struct ResultsSelection {
  bool resultOnly = false;
  std::vector<std::string> names;  // none: every variable
};

// The results in `format` ("json" or "text"): the whole as compact JSON, or one line
// "name = text" per variable; only "<Result>": its value alone; the names selected: a JSON
// object of those, or their lines. A name the results do not hold gives none, with `unknown` set
// to it.
std::optional<std::string> RenderResults(IRTTIClassInstance& results, const std::string& format,
                                         const ResultsSelection& selection, std::string& unknown);

}  // namespace gello::cli
