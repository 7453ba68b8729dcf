#pragma once

#include "startup/forms/Program.h"

// What the program consists of and how it starts: handed to the forms runtime
// by the entry.
extern const forms::StartupDescription startupDescription;
