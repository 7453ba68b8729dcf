// The quiz with one fault put in: the first read of Option5's Value fails,
// which the first press of "Подвести итоги" reaches in rule 4. The run-time
// error is reported as the real program would report it.

#include "startup/StartupDescription.h"
#include "startup/forms/TestSeam.h"

#include <string>

namespace {

class FirstReadOfOption5Fails final : public forms::testing::Observer {
public:
    forms::HResult beforeCall(std::string_view object, std::string_view member) override
    {
        if (!m_failed && object == "Option5" && member == "Value") {
            m_failed = true;
            return forms::statusUnspecifiedFailure;
        }
        return forms::statusOk;
    }
    bool report(const std::u16string &, const std::string &) override { return false; }

private:
    bool m_failed = false;
};

} // namespace

int main()
{
    static FirstReadOfOption5Fails fault;
    forms::testing::install(&fault);
    forms::start(startupDescription);
}
