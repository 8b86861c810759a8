// Driver: the command line of gello-tablegen.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tablegen {

// gello-tablegen --out-dir DIR --include-dir DIR
//                --language NAME LEX_FILE GRM_FILE LEX_RESOURCE YACC_RESOURCE ...
// For each language (NAME an identifier) writes DIR/NAME.dfa, DIR/NAME.llr, DIR/NAMETables.cpp
// (the two tables embedded under their resource names) and INCLUDE_DIR/grammar/NAME.h (its grammar
// facts), and prints its counts. Answers the exit status: 0, or 1 after printing the error (a
// grammar conflict among them) to `err`.
int RunTablegen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tablegen
