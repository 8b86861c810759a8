// main: the gello-ide program.
#include "shell/IdeMain.h"

int main(int argc, char** argv) { return ide::RunIde(argc, argv); }
