#pragma once

class Form1;

namespace quiz {

// Click of Command1: puts the verdict for the chosen answers into Label4.
void showVerdict(Form1 &form);

// Click of Label5, the hidden exit: ends the program.
void endProgram(Form1 &form);

} // namespace quiz
