#include "FontWarmUp.h"

#include "Convert.h"

#include <QImage>
#include <QPainter>

#include <functional>

namespace forms::detail {

namespace {

void forEachText(const FormSpec &stored, const std::function<void(const QFont &, const QString &)> &use)
{
    // Labels written at run time get their text later; the alphabet stands in.
    const QString alphabet = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя!,.");
    for (const ControlSpec &control : stored.controls)
        if (control.kind != Kind::Timer)
            use(toQFont(control.font.value_or(defaultFont)),
                control.caption.empty() ? alphabet : toQString(control.caption));
}

} // namespace

void openFontsAndDrawGlyphs(const FormSpec &stored)
{
    QImage scratch(8, 8, QImage::Format_RGB32);
    QPainter painter(&scratch);
    forEachText(stored, [&](const QFont &font, const QString &text) {
        painter.setFont(font);
        painter.drawText(0, 0, text);
    });
}

} // namespace forms::detail
