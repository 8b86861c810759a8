// IdeMain: the IDE program's start-up, shared by gello-ide's main and nothing else.
#pragma once

namespace ide {

// Creates the application and the main window, opens the command line's files and runs the
// event loop. "--screenshot FILE" saves a picture of the window to FILE a moment after start-up
// and quits (exit status 1 when the picture cannot be written).
int RunIde(int argc, char** argv);

}  // namespace ide
