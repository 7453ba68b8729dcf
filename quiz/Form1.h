/*
 * Gives handlers typed access to the quiz controls: the members are references bound once in the
 * constructor, so they cannot be reseated and own nothing.
 */
#pragma once

#include "quiz/Form1Layout.h"
#include "startup/forms/Form.h"

// The quiz window.
class Form1 final : public forms::Form {
public:
    // Another name for the layout's description, not a copy of it.
    static constexpr const forms::FormSpec &description = quiz::form1Description;

    Form1();

    forms::Frame &Frame1;
    forms::Label &Label1;
    forms::OptionButton &Option1;
    forms::OptionButton &Option2;
    forms::OptionButton &Option3;
    forms::Frame &Frame2;
    forms::Label &Label2;
    forms::OptionButton &Option4;
    forms::OptionButton &Option5;
    forms::OptionButton &Option6;
    forms::Frame &Frame3;
    forms::Label &Label3;
    forms::OptionButton &Option7;
    forms::OptionButton &Option8;
    forms::OptionButton &Option9;
    forms::CommandButton &Command1;
    forms::Label &Label4;
    forms::Label &Label5;
};
