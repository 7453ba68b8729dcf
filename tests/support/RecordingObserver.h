#pragma once

// Watches the runtime's operations for a test, fails the one it is told to,
// and takes run-time error reports in place of the message box.

#include "startup/forms/TestSeam.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct RecordedCall {
    std::string object;
    std::string member;
    bool operator==(const RecordedCall &) const = default;
};

class RecordingObserver final : public forms::testing::Observer {
public:
    RecordingObserver() { forms::testing::install(this); }
    ~RecordingObserver() override { forms::testing::install(nullptr); }

    // Makes the `occurrence`-th call (counted from 1) of `member` on `object`
    // fail; an empty `object` counts that member on every object.
    void failAt(std::string object, std::string member, int occurrence = 1,
                forms::HResult status = forms::statusUnspecifiedFailure)
    {
        m_fault = Fault{{std::move(object), std::move(member)}, occurrence, status};
    }

    forms::HResult beforeCall(std::string_view object, std::string_view member) override
    {
        calls.push_back({std::string(object), std::string(member)});
        if (onCall)
            onCall(calls.back());
        if (m_fault && matches(m_fault->call, calls.back()) && --m_fault->occurrence == 0) {
            const forms::HResult status = m_fault->status;
            m_fault.reset();
            return status;
        }
        return forms::statusOk;
    }

    bool report(const std::u16string &title, const std::string &text) override
    {
        reports.push_back({title, text});
        return true;
    }

    int count(std::string_view member) const
    {
        int n = 0;
        for (const RecordedCall &call : calls)
            n += call.member == member;
        return n;
    }

    struct Report {
        std::u16string title;
        std::string text;
    };

    std::vector<RecordedCall> calls;
    std::vector<Report> reports;
    std::function<void(const RecordedCall &)> onCall;

private:
    static bool matches(const RecordedCall &wanted, const RecordedCall &call)
    {
        return (wanted.object.empty() || wanted.object == call.object) && wanted.member == call.member;
    }

    struct Fault {
        RecordedCall call;
        int occurrence;
        forms::HResult status;
    };
    std::optional<Fault> m_fault;
};
