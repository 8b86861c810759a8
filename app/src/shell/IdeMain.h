// IdeMain: the IDE program's start-up, shared by gello-ide's main and nothing else.
#pragma once

namespace ide {

// Creates the application and the main window, opens the command line's files and runs the
// event loop. "--screenshot FILE" saves a picture of the window to FILE a moment after start-up
// and quits (exit status 1 when the picture cannot be written). "--run-with DATA" runs the
// opened document on the test data file DATA (as Read Test Data and Execute do) once it is open.
int RunIde(int argc, char** argv);

}  // namespace ide
