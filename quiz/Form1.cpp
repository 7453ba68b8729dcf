/*
 * Builds the quiz window from its stored description and binds a typed reference to each control
 * the description names.
 */
#include "Form1.h"

// The base class is constructed before the members, so the lookups run only after
// Form(description) has finished. The strings must match the names in form1Controls, so renaming a
// control means changing both.
Form1::Form1()
    : Form(description)
    , Frame1(control<forms::Frame>("Frame1"))
    , Label1(control<forms::Label>("Label1"))
    , Option1(control<forms::OptionButton>("Option1"))
    , Option2(control<forms::OptionButton>("Option2"))
    , Option3(control<forms::OptionButton>("Option3"))
    , Frame2(control<forms::Frame>("Frame2"))
    , Label2(control<forms::Label>("Label2"))
    , Option4(control<forms::OptionButton>("Option4"))
    , Option5(control<forms::OptionButton>("Option5"))
    , Option6(control<forms::OptionButton>("Option6"))
    , Frame3(control<forms::Frame>("Frame3"))
    , Label3(control<forms::Label>("Label3"))
    , Option7(control<forms::OptionButton>("Option7"))
    , Option8(control<forms::OptionButton>("Option8"))
    , Option9(control<forms::OptionButton>("Option9"))
    , Command1(control<forms::CommandButton>("Command1"))
    , Label4(control<forms::Label>("Label4"))
    , Label5(control<forms::Label>("Label5"))
{
}
