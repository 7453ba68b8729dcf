#include "QuizHandlers.h"

#include "Form1.h"
#include "VerdictTable.h"

namespace quiz {

namespace {

// Reads all three Values, every time: nothing is carried from rule to rule.
bool allChosen(const Form1 &form, const std::array<std::string_view, 3> &answers)
{
    bool all = true;
    for (std::string_view name : answers) {
        forms::OptionButton &option = form.control<forms::OptionButton>(name);
        forms::VbBool value = forms::vbFalse;
        forms::checked(option.getValue(value), option, "Value");
        all = all && value == forms::vbTrue;
    }
    return all;
}

} // namespace

void showVerdict(Form1 &form)
{
    for (const VerdictRule &rule : verdictTable)
        if (allChosen(form, rule.answers))
            forms::checked(form.Label4.putCaption(rule.verdict), form.Label4, "Caption");
}

void endProgram(Form1 &) { forms::vbaEnd(); }

} // namespace quiz
