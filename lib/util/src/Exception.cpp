// Exception: out-of-line anchor for the exception classes.
#include "util/Exception.h"
