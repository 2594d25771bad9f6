// The GUI launcher: starts the application framework with the system's document class and runs
// its event loop.
#ifndef ZYD_MAIN_H
#define ZYD_MAIN_H

// Runs the GUI with the program's arguments: the event loop's result, or 1 when the framework
// could not open the main window (it has said why); the event loop does not run then.
int zyd_main(int argc, const char** argv);

#endif
