#pragma once

// Runs the program: start-up, the event loop, shut-down. Returns the exit code.
int runApplication(int argc, char **argv);
