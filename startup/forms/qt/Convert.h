#pragma once

// The one place where the description's units become the toolkit's:
// twips to pixels, 0x00BBGGRR to QColor, points at 96 dpi to pixel fonts.

#include "../Description.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

namespace forms::detail {

constexpr int toPixels(Twips twips) { return twips / twipsPerPixel; }

QRect toPixels(const Rect &rect);
QSize toPixels(const Size &size);

QColor toQColor(Colour colour);

// Points at 96 dpi: 1 pt = 4/3 px. Fonts are set in pixels so that nothing
// drifts with the screen's dpi.
constexpr int pointsToPixels(double points) { return int(points * 4.0 / 3.0 + 0.5); }

QFont toQFont(const Font &font);

// What controls without a font of their own are drawn in.
inline constexpr Font defaultFont{.face = "MS Sans Serif", .points = 8.25};

// The faces asked for, in order, for a face the layouts name.
QStringList familiesFor(std::string_view face);

QString toQString(std::u16string_view text);
QString toQString(std::string_view utf8);

} // namespace forms::detail
