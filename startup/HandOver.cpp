#include "HandOver.h"

#include "Form2.h"
#include "quiz/Form1.h"

namespace splash {

void handOver(Form2 &form)
{
    // The timer goes first, so the hand-over runs once even if showing the
    // quiz window lets the message loop run.
    forms::checked(form.Timer1.putEnabled(forms::vbFalse), form.Timer1, "Enabled");

    Form2 &splashWindow = forms::defaultInstance<Form2>();
    forms::checked(splashWindow.Hide(), splashWindow, "Hide");

    Form1 &quizWindow = forms::defaultInstance<Form1>();
    forms::checked(quizWindow.Show(), quizWindow, "Show");
}

} // namespace splash
