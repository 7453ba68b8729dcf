// Writes the image of one size out of an icon file as a PNG, its masked pixels
// transparent, for the desktop's icon theme.
//
//     hrumzik-icon-to-png <icon file> <size> <PNG file>

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <optional>

namespace {

// Returns the first image whose width and height both equal size. The error text is set just when
// nothing is returned, and an image that cannot be read ends the search even if a later one would
// match.
std::optional<QImage> imageOfSize(const QString &iconFile, int size, QString &error)
{
    QImageReader reader(iconFile);
    if (!reader.canRead()) {
        error = reader.errorString();
        return std::nullopt;
    }
    for (int i = 0; i < reader.imageCount(); ++i) {
        const QImage image = reader.jumpToImage(i) ? reader.read() : QImage();
        if (image.isNull()) {
            error = reader.errorString();
            return std::nullopt;
        }
        if (image.width() == size && image.height() == size)
            return image;
    }
    // One arg call fills both places: for 48 the text reads "no 48 x 48 image in it".
    error = QStringLiteral("no %1 x %1 image in it").arg(size);
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = application.arguments();
    bool sizeIsNumber = false;
    // Four arguments include the program's name. With another count sizeIsNumber stays false, so
    // that case and a size like "abc" both end in the usage text and status 2.
    const int size = arguments.size() == 4 ? arguments[2].toInt(&sizeIsNumber) : 0;
    if (!sizeIsNumber || size <= 0) {
        err << "usage: hrumzik-icon-to-png <icon file> <size> <PNG file>\n";
        return 2;
    }
    const QString &iconFile = arguments[1], &pngFile = arguments[3];

    QString error;
    const std::optional<QImage> image = imageOfSize(iconFile, size, error);
    if (!image) {
        err << iconFile << ": " << error << '\n';
        return 1;
    }
    // ARGB32 has an alpha channel, which carries the transparent pixels into the PNG.
    if (!image->convertToFormat(QImage::Format_ARGB32).save(pngFile, "PNG")) {
        err << pngFile << ": cannot write it\n";
        return 1;
    }
    return 0;
}
