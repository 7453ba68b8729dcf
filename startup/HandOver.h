#pragma once

class Form2;

namespace splash {

// Timer of Timer1: the splash has been up for its time; hide it for good and
// open the quiz window.
void handOver(Form2 &form);

} // namespace splash
