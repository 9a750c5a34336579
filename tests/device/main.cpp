/*
 * Entry point of the device test binary, which passes its arguments to RunAllTests.
 */
#include "common/TestMain.h"

int main(int argc, char** argv) { return RunAllTests(argc, argv); }
