/*
 * Hands the command line to RunTactora and returns its exit status.
 */
#include "app/tactora_app.h"

int main(int argc, char** argv) { return RunTactora(argc, argv); }
