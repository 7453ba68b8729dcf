/*
 * Builds the splash from its description, then binds its controls by name.
 */
#include "Form2.h"

Form2::Form2()
    : Form(description)
    , Timer1(control<forms::Timer>("Timer1"))
    , Label1(control<forms::Label>("Label1"))
{
}
