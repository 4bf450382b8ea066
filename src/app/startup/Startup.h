#pragma once

class App;

// What the process needs before anything else: a write beyond the file-size limit (ulimit -f)
// fails with "File too large", which every write reports, instead of ending the program.
void PrepareProcess();

// Runs the program: start-up, the event loop, shut-down. Returns the exit code.
int runApplication(int argc, char **argv);

// Hands the application object what it reaches above itself: the splash it shows while it
// opens, the opening of documents in the main window, and the application's and the main
// window's File commands on the menu bar. runApplication does this once; tests that start an
// application the same way call it too.
void ConnectApplication(App &application);
