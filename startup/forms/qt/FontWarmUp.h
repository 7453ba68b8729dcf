#pragma once

#include "../Description.h"

namespace forms::detail {

// Opening a face and drawing its first glyphs is the slowest part of a
// window's first paint; done ahead, while nothing waits for it, the window
// later paints without that cost.
void openFonts(const FormSpec &stored);                 // the faces only
void openFontsAndDrawGlyphs(const FormSpec &stored);    // and their glyphs too

} // namespace forms::detail
