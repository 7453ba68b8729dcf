/*
 * Hands the program's description to the runtime, which exits the process itself.
 */
#include "StartupDescription.h"

int main() { forms::start(startupDescription); }
