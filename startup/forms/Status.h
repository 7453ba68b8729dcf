#pragma once

// What every runtime operation on a window or control answers, and the two
// ways a handler leaves its window for good: a run-time error or the end of
// the program.

#include <cstdint>
#include <string_view>

namespace forms {

// Negative means failed; the operation then had no effect.
using HResult = std::int32_t;

inline constexpr HResult statusOk = 0;
inline constexpr HResult statusUnspecifiedFailure = static_cast<HResult>(0x80004005u);

constexpr bool failed(HResult status) { return status < 0; }

// Anything a failed call can be reported against: a window or a control.
class Object {
public:
    virtual ~Object() = default;
    virtual std::string_view name() const = 0;
    virtual std::string_view interfaceName() const = 0;
};

// Raises the run-time error for a failed call: the running handler stops here,
// the error is reported to the user and the program ends.
[[noreturn]] void vbaHresultCheckObj(HResult status, const Object &object, std::string_view interfaceName,
                                     std::string_view member);

// The test that follows every call whose status matters.
inline void checked(HResult status, const Object &object, std::string_view member)
{
    if (failed(status))
        vbaHresultCheckObj(status, object, object.interfaceName(), member);
}

// Ends the program at once: every window closes, hidden ones too, and the
// process exits with status 0. Nothing after the call runs.
[[noreturn]] void vbaEnd();

} // namespace forms
