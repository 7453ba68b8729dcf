#include "FontWarmUp.h"

#include "Convert.h"

#include <QImage>
#include <QPainter>

namespace forms::detail {

void openFontsAndDrawGlyphs(const FormSpec &stored)
{
    // Labels written at run time get their text later; the alphabet stands in.
    const QString alphabet = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя!,.");
    QImage scratch(8, 8, QImage::Format_RGB32);
    QPainter painter(&scratch);
    for (const ControlSpec &control : stored.controls) {
        if (control.kind == Kind::Timer)
            continue;
        painter.setFont(toQFont(control.font.value_or(defaultFont)));
        painter.drawText(0, 0, control.caption.empty() ? alphabet : toQString(control.caption));
    }
}

} // namespace forms::detail
