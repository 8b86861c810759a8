// Driver: the command line of gello-tablegen.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tablegen {

// gello-tablegen --out-dir DIR --source FILE
//                --language NAME LEX_FILE GRM_FILE LEX_RESOURCE YACC_RESOURCE ...
// For each language writes DIR/NAME.dfa and DIR/NAME.llr and prints its counts; then
// writes FILE, the C++ source embedding every table under its resource name. Answers
// the exit status: 0, or 1 after printing the error (a grammar conflict among them)
// to `err`.
int RunTablegen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tablegen
