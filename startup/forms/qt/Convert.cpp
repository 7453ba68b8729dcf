#include "Convert.h"

#include <array>

namespace forms::detail {

QRect toPixels(const Rect &rect)
{
    return {toPixels(rect.left), toPixels(rect.top), toPixels(rect.width), toPixels(rect.height)};
}

QSize toPixels(const Size &size) { return {toPixels(size.width), toPixels(size.height)}; }

QColor toQColor(Colour colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

namespace {

// Faces the layouts were drawn with that Linux desktops do not ship, and the
// installed faces with Cyrillic that stand in for them. The named face comes
// first, so a machine that has it uses it.
struct StandIn {
    std::string_view face;
    std::array<const char *, 1> families;
};

constexpr auto standIns = std::to_array<StandIn>({
    {"MS Sans Serif", {"Liberation Sans"}},
    {"Times New Roman", {"Liberation Serif"}},
    {"Mistral", {"Z003"}},
});

} // namespace

QStringList familiesFor(std::string_view face)
{
    QStringList families{toQString(face)};
    for (const StandIn &standIn : standIns)
        if (standIn.face == face)
            for (const char *family : standIn.families)
                families << QString::fromLatin1(family);
    return families;
}

QFont toQFont(const Font &font)
{
    QFont qfont;
    qfont.setFamilies(familiesFor(font.face));
    qfont.setPixelSize(pointsToPixels(font.points));
    qfont.setWeight(font.weight >= fontWeightBold ? QFont::Bold : QFont::Normal);
    qfont.setItalic(font.italic);
    qfont.setUnderline(false);
    qfont.setStrikeOut(false);
    return qfont;
}

QString toQString(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

QString toQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

} // namespace forms::detail
