#pragma once

// The runtime's own state: the program it runs, the windows it owns, and how
// a handler's run ends.

#include "../Program.h"
#include "../TestSeam.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forms::detail {

// Thrown by vbaHresultCheckObj and caught where the runtime called the handler.
struct RunTimeError {
    long number;
    HResult status;
    std::string description;
};

inline constexpr long internalErrorNumber = 51;
inline constexpr long invalidPictureNumber = 481;

// Thrown by vbaEnd.
struct ProgramEnd {};

class Runtime {
public:
    static Runtime &the();

    void useProgram(const StartupDescription &program);
    const StartupDescription &program() const;
    std::u16string_view title() const;

    void adopt(std::unique_ptr<Form> form, std::function<void()> forget);
    void connectEvents(Form &form);

    // Every operation that answers a status asks here first.
    HResult beforeCall(const Object &object, std::string_view member);

    // Runs program code, turning a run-time error or the program's end into
    // the end of the run.
    void guarded(const std::function<void()> &code);
    void windowClosedFromOutside();

    bool ending() const { return m_exitStatus >= 0; }
    int exitStatus() const { return m_exitStatus; }
    void destroyWindows();

    void install(testing::Observer *observer) { m_observer = observer; }
    void reset();

private:
    void stopTimers();
    void fail(const RunTimeError &error);
    void end(int status);

    struct Owned {
        std::unique_ptr<Form> form;
        std::function<void()> forget;
    };

    const StartupDescription *m_program = nullptr;
    std::vector<Owned> m_forms;
    testing::Observer *m_observer = nullptr;
    int m_exitStatus = -1;
};

// The application-wide settings every window is built against.
void applyApplicationDefaults();

} // namespace forms::detail
