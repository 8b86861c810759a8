// Error: the one exception type of the table generator (bad input files, conflicts, limits).
#pragma once

#include <stdexcept>
#include <string>

namespace tablegen {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tablegen
