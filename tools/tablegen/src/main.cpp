// main: entry point of gello-tablegen, the build-time scanner and parser table generator.
#include "tablegen/Driver.h"

#include <iostream>

int main(int argc, char** argv) { return tablegen::RunTablegen({argv + 1, argv + argc}, std::cout, std::cerr); }
