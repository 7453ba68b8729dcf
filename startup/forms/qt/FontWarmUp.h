#pragma once

#include "../Description.h"

namespace forms::detail {

// Opening a face and drawing its first glyphs is the slowest part of a
// window's first paint; done ahead, while nothing waits for it, the window
// later paints without that cost.
void openFontsAndDrawGlyphs(const FormSpec &stored);

} // namespace forms::detail
