#pragma once

// For tests linked against the runtime only: watch every operation that answers
// a status, make a chosen one fail, take run-time error reports in place of the
// message box, and run windows without the start routine. Nothing outside the
// linked code can reach this.

#include "Program.h"
#include "Status.h"

#include <string>
#include <string_view>

namespace forms::testing {

class Observer {
public:
    virtual ~Observer() = default;
    // Before each operation on `object` (a window or control name); `member`
    // is the property or method, e.g. "Value", "Caption", "Enabled", "Show".
    // A failure status makes the operation fail without effect.
    virtual HResult beforeCall(std::string_view object, std::string_view member) = 0;
    // A run-time error report; return true to take it in place of the message box.
    virtual bool report(const std::u16string &title, const std::string &text) = 0;
};

void install(Observer *observer); // nullptr removes it

// Lets a test build windows and dispatch their events without start().
void useProgram(const StartupDescription &program);
// Destroys every window and forgets every default instance.
void reset();
// The status the program asked to end with, or -1 while it runs.
int exitStatus();

} // namespace forms::testing
