// Checks the quiz window's icon as it is embedded in the program: the icon file's
// own structure, read byte by byte, and that Qt reads it as the two images the
// window hands to the window manager.

#include <QtCore/QFile>
#include <QtCore/QPoint>
#include <QtCore/QSet>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtTest/QTest>

#include <array>
#include <optional>
#include <utility>

namespace {

const QString iconPath = QStringLiteral(":/assets/form1.ico");

// The standard 16-colour palette, as #RRGGBB.
constexpr std::array<QRgb, 16> standardPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Indexes into standardPalette, for example 7 for 0xC0C0C0 and 8 for 0x808080.
constexpr int black = 0, silver = 7, grey = 8, white = 15;

// Sizes in bytes of the parts of an icon file: the directory's head, one directory entry, the
// bitmap header of an image, and its 16 palette entries of four bytes.
constexpr int dirSize = 6, entrySize = 16, headerSize = 40, paletteSize = 16 * 4;

// Little-endian fields, widened so that they compare with plain numbers.
int u8(const QByteArray &bytes, qsizetype at)
{
    // The cast matters where char is signed: a byte such as 0xC0 would otherwise come out
    // negative. Neither this nor the readers below check the range, so callers make sure of the
    // length first.
    return quint8(bytes[at]);
}

int u16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Returns 64 bits because a 32-bit unsigned field need not fit an int, and so that offset and
// length can be added without wrapping.
qint64 u32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

int i32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

// Four bits per pixel, each row padded to a multiple of four bytes. Size 32 gives 128 bits or 16
// bytes, size 16 gives 64 bits or 8 bytes.
int colourRowBytes(int size) { return (size * 4 + 31) / 32 * 4; }
// One bit per pixel with the same padding. Both sizes come to 4 bytes, so half of each mask row of
// the 16-pixel image is padding.
int maskRowBytes(int size) { return (size + 31) / 32 * 4; }

// One image of the icon file, decoded from its colour and mask bitmaps.
// Rows are top-down here; the file stores them bottom-up.
struct DecodedImage
{
    // Stays 0 when decoding failed, and both lists are then empty. The tests compare it with the
    // expected size before they read a pixel, since at and clear do not check their range.
    int size = 0;
    QList<int> index;         // palette index per pixel
    QList<bool> transparent;  // mask bit per pixel

    int at(int x, int y) const { return index[y * size + x]; }
    bool clear(int x, int y) const { return transparent[y * size + x]; }

    // The first opaque pixel from `from` onwards by `step`; none if the rest of the line is clear.
    std::optional<QPoint> firstOpaque(QPoint from, QPoint step) const
    {
        // The walk ends by leaving the square, so the step must not be zero: from a clear pixel it
        // would not end.
        for (QPoint p = from; p.x() >= 0 && p.y() >= 0 && p.x() < size && p.y() < size; p += step) {
            if (!clear(p.x(), p.y()))
                return p;
        }
        return std::nullopt;
    }
};

QByteArray iconBytes()
{
    QFile file(iconPath);
    // A missing resource looks the same as an empty file; initTestCase rejects both with one
    // message.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Where the directory says image `entry` lies; empty when it lies outside the file.
QByteArray imageBytes(const QByteArray &bytes, int entry)
{
    // Entry 1 starts at 6 + 16 = 22, so its length is read at 30 and its offset at 34.
    const qsizetype at = dirSize + entry * entrySize;
    if (bytes.size() < at + entrySize)
        return {};
    const qint64 length = u32(bytes, at + 8);
    const qint64 offset = u32(bytes, at + 12);
    // Both values are 64-bit here, so even two fields of 0xFFFFFFFF add up without wrapping and
    // are turned away.
    if (offset + length > bytes.size())
        return {};
    return bytes.mid(offset, length);
}

// An image too short for its bitmaps decodes to size 0.
DecodedImage decode(const QByteArray &image, int size)
{
    // The parts follow one another: header, palette, colour bitmap, mask. For size 32 the colours
    // start at 104 and the mask at 104 + 16 * 32 = 616, and the image needs 744 bytes.
    const qsizetype colourAt = headerSize + paletteSize;
    const qsizetype maskAt = colourAt + qsizetype(colourRowBytes(size)) * size;
    if (image.size() < maskAt + qsizetype(maskRowBytes(size)) * size)
        return {};
    DecodedImage decoded;
    decoded.size = size;
    for (int y = 0; y < size; ++y) {
        // Turns the picture upright: row 0 of the result is the last row in the file. Appending in
        // this order is what makes y * size + x the right index in at and clear.
        const int fileRow = size - 1 - y;
        for (int x = 0; x < size; ++x) {
            // Two pixels share a byte, the left one in the high half. Pixel x = 5 is the low half
            // of byte 2.
            const auto colourByte = quint8(image[colourAt + fileRow * colourRowBytes(size) + x / 2]);
            decoded.index << ((x % 2 == 0) ? colourByte >> 4 : colourByte & 0x0F);
            // Eight pixels share a byte, the leftmost in the top bit. Pixel x = 10 is bit 0x20 of
            // byte 1; a set bit means transparent.
            const auto maskByte = quint8(image[maskAt + fileRow * maskRowBytes(size) + x / 8]);
            decoded.transparent << bool(maskByte & (0x80 >> (x % 8)));
        }
    }
    return decoded;
}

QString where(int x, int y) { return QStringLiteral("pixel (%1, %2)").arg(x).arg(y); }

}  // namespace

// The file is read once, in initTestCase, and the tests only look at those bytes. If that step
// fails, Qt Test runs none of the tests, which is why directory can read its fields without
// checking the length again.
class TestIcon : public QObject
{
    Q_OBJECT

private:
    QByteArray m_bytes;

    void addImageRows();
    DecodedImage decodedImage(int entry, int size) const;

private slots:
    void initTestCase();

    void directory();
    // Qt Test finds the rows for a test by the _data suffix, so each of these names has to follow
    // that of its test.
    void header_data() { addImageRows(); }
    void header();
    void palette_data() { addImageRows(); }
    void palette();
    void fourColoursOnly_data() { addImageRows(); }
    void fourColoursOnly();
    void transparentPixelsUseIndexZero_data() { addImageRows(); }
    void transparentPixelsUseIndexZero();
    void silhouetteIsOutlinedInBlack_data() { addImageRows(); }
    void silhouetteIsOutlinedInBlack();
    void cornersAreTransparent_data() { addImageRows(); }
    void cornersAreTransparent();
    void smallImageIsOpaqueButForItsCorners();
    void largeImageShowsTheSheetAgainstTransparency();
    void qtReadsTheSameImages_data() { addImageRows(); }
    void qtReadsTheSameImages();
};

// The entry numbers follow the order in the file's directory, which the directory test pins down:
// the 32-pixel image first, then the 16-pixel one.
void TestIcon::addImageRows()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("size");
    QTest::newRow("32x32") << 0 << 32;
    QTest::newRow("16x16") << 1 << 16;
}

DecodedImage TestIcon::decodedImage(int entry, int size) const
{
    // A failure passes straight through: an entry outside the file gives empty bytes, and those
    // decode to size 0, which the callers' size comparison catches.
    return decode(imageBytes(m_bytes, entry), size);
}

void TestIcon::initTestCase()
{
    m_bytes = iconBytes();
    QVERIFY2(!m_bytes.isEmpty(), qPrintable(iconPath + " is missing or empty"));
    QVERIFY(m_bytes.size() >= dirSize + 2 * entrySize);
}

void TestIcon::directory()
{
    QCOMPARE(u16(m_bytes, 0), 0);  // reserved
    QCOMPARE(u16(m_bytes, 2), 1);  // an icon, not a cursor
    QCOMPARE(u16(m_bytes, 4), 2);

    const std::array<int, 2> sizes = {32, 16};
    // The images must lie back to back after the directory. The first starts at 6 + 2 * 16 = 38
    // and takes 744 bytes, the second starts at 782 and takes 296.
    qint64 expectedOffset = dirSize + 2 * entrySize;
    for (int entry = 0; entry < 2; ++entry) {
        const qsizetype at = dirSize + entry * entrySize;
        const int size = sizes[entry];
        QCOMPARE(u8(m_bytes, at + 0), size);  // width
        QCOMPARE(u8(m_bytes, at + 1), size);  // height
        QCOMPARE(u8(m_bytes, at + 2), 16);    // colours
        QCOMPARE(u8(m_bytes, at + 3), 0);     // reserved
        QCOMPARE(u16(m_bytes, at + 4), 1);    // planes
        QCOMPARE(u16(m_bytes, at + 6), 4);    // bits per pixel
        const qint64 expectedLength = headerSize + paletteSize
            + qint64(colourRowBytes(size) + maskRowBytes(size)) * size;
        QCOMPARE(u32(m_bytes, at + 8), expectedLength);
        QCOMPARE(u32(m_bytes, at + 12), expectedOffset);
        expectedOffset += expectedLength;
    }
    // The running offset ends at 1078, which must be the file's size: no gap between the images
    // and nothing after the last.
    QCOMPARE(qint64(m_bytes.size()), expectedOffset);
}

void TestIcon::header()
{
    QFETCH(int, entry);
    QFETCH(int, size);
    const QByteArray image = imageBytes(m_bytes, entry);
    // Guards the reads below, because imageBytes answers a bad directory entry with an empty
    // array.
    QVERIFY(image.size() >= headerSize + paletteSize);

    QCOMPARE(u32(image, 0), qint64(headerSize));
    QCOMPARE(i32(image, 4), size);
    QCOMPARE(i32(image, 8), 2 * size);  // colour bitmap and mask stacked
    QCOMPARE(u16(image, 12), 1);        // planes
    QCOMPARE(u16(image, 14), 4);        // bits per pixel
    QCOMPARE(u32(image, 16), qint64(0));  // uncompressed
    // The stored size covers colour bitmap and mask together: 640 bytes for size 32 and 192 for
    // size 16.
    QCOMPARE(u32(image, 20), qint64(image.size() - headerSize - paletteSize));
    // Zero is the header's way of saying that the full palette for the bit depth is in use, here
    // 16 colours.
    const qint64 coloursUsed = u32(image, 32);
    QVERIFY2(coloursUsed == 0 || coloursUsed == 16, qPrintable(QString::number(coloursUsed)));
}

void TestIcon::palette()
{
    QFETCH(int, entry);
    const QByteArray image = imageBytes(m_bytes, entry);
    QVERIFY(image.size() >= headerSize + paletteSize);

    for (int i = 0; i < 16; ++i) {
        const qsizetype at = headerSize + 4 * i;  // stored blue, green, red, 0
        // Reorders the bytes to match standardPalette: FF 00 00 in the file is blue and becomes
        // 0x0000FF.
        const QRgb stored = QRgb(u8(image, at + 2) << 16 | u8(image, at + 1) << 8 | u8(image, at));
        QVERIFY2(stored == standardPalette[i],
                 qPrintable(QStringLiteral("entry %1 is #%2").arg(i).arg(stored, 6, 16, QChar('0'))));
        QCOMPARE(u8(image, at + 3), 0);
    }
}

void TestIcon::fourColoursOnly()
{
    QFETCH(int, entry);
    QFETCH(int, size);
    const DecodedImage image = decodedImage(entry, size);
    QCOMPARE(image.size, size);

    // Only opaque pixels count, since transparent ones carry index 0 and would pass for black. The
    // sets must be equal, so each of the four colours has to appear and no fifth may.
    QSet<int> used;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (!image.clear(x, y))
                used.insert(image.at(x, y));
    QCOMPARE(used, (QSet<int>{black, silver, grey, white}));
}

void TestIcon::transparentPixelsUseIndexZero()
{
    QFETCH(int, entry);
    QFETCH(int, size);
    const DecodedImage image = decodedImage(entry, size);
    QCOMPARE(image.size, size);

    // An icon can be drawn by masking the background and then combining the colours with XOR.
    // Index 0 is black and leaves the background as it was; another colour would tint it.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (image.clear(x, y))
                QVERIFY2(image.at(x, y) == 0, qPrintable(where(x, y)));
}

// Walking in from any edge along any row or column, the first opaque pixel met is the black outline.
void TestIcon::silhouetteIsOutlinedInBlack()
{
    QFETCH(int, entry);
    QFETCH(int, size);
    const DecodedImage image = decodedImage(entry, size);
    QCOMPARE(image.size, size);

    const int last = size - 1;
    for (int line = 0; line < size; ++line) {
        // Each pair is a starting pixel and a step: from the left edge, the right edge, the top
        // and the bottom. A line that is clear all the way meets nothing and passes.
        const std::array<std::pair<QPoint, QPoint>, 4> walks = {{
            {{0, line}, {1, 0}}, {{last, line}, {-1, 0}}, {{line, 0}, {0, 1}}, {{line, last}, {0, -1}},
        }};
        for (const auto &[from, step] : walks) {
            if (const std::optional<QPoint> met = image.firstOpaque(from, step))
                QVERIFY2(image.at(met->x(), met->y()) == black, qPrintable(where(met->x(), met->y())));
        }
    }
}

void TestIcon::cornersAreTransparent()
{
    QFETCH(int, entry);
    QFETCH(int, size);
    const DecodedImage image = decodedImage(entry, size);
    QCOMPARE(image.size, size);

    const int last = size - 1;
    QVERIFY(image.clear(0, 0));
    QVERIFY(image.clear(last, 0));
    QVERIFY(image.clear(0, last));
    QVERIFY(image.clear(last, last));
}

void TestIcon::smallImageIsOpaqueButForItsCorners()
{
    const DecodedImage image = decodedImage(1, 16);
    QCOMPARE(image.size, 16);

    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Compared both ways: the four corners must be clear and the other 252 pixels opaque.
            const bool corner = (x == 0 || x == 15) && (y == 0 || y == 15);
            QVERIFY2(image.clear(x, y) == corner, qPrintable(where(x, y)));
        }
    }
}

// The sheet rises alone out of the top of the machine: in the top rows it is
// one opaque run with transparent space on either side, white inside its outline.
void TestIcon::largeImageShowsTheSheetAgainstTransparency()
{
    const DecodedImage image = decodedImage(0, 32);
    QCOMPARE(image.size, 32);

    for (int y = 0; y < 2; ++y) {
        QList<int> opaque;
        for (int x = 0; x < 32; ++x)
            if (!image.clear(x, y))
                opaque << x;
        // Three is the least that leaves a pixel between the two sides of the outline.
        QVERIFY2(opaque.size() >= 3, qPrintable(QStringLiteral("row %1 has no sheet").arg(y)));
        const int left = opaque.first(), right = opaque.last();
        QVERIFY2(left > 0 && right < 31, qPrintable(QStringLiteral("row %1 reaches the edge").arg(y)));
        // A run without gaps has as many pixels as its ends span: from 10 to 20 that is 11. A hole
        // or a second shape in the row makes the count smaller.
        QVERIFY2(right - left + 1 == opaque.size(),
                 qPrintable(QStringLiteral("row %1 has more than the sheet").arg(y)));
        // Row 0 is left out because each opaque pixel there is the first one met from above, so it
        // has to be black by the outline test.
        if (y == 1) {
            for (int x = left + 1; x < right; ++x)
                QVERIFY2(image.at(x, y) == white, qPrintable(where(x, y)));
        }
    }
}

void TestIcon::qtReadsTheSameImages()
{
    QFETCH(int, entry);
    QFETCH(int, size);

    QImageReader reader(iconPath);
    QCOMPARE(reader.imageCount(), 2);
    QVERIFY(reader.jumpToImage(entry));
    // Converting a null image gives a null image again, so a failed read is still caught by the
    // next check.
    const QImage shown = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!shown.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(shown.size(), QSize(size, size));

    const DecodedImage image = decodedImage(entry, size);
    QCOMPARE(image.size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = shown.pixel(x, y);
            if (image.clear(x, y)) {
                QVERIFY2(qAlpha(pixel) == 0, qPrintable(where(x, y)));
            } else {
                QVERIFY2(qAlpha(pixel) == 255, qPrintable(where(x, y)));
                // Qt's pixel carries alpha in its top byte and the palette table does not:
                // 0xFFC0C0C0 is compared as 0xC0C0C0.
                QVERIFY2((pixel & 0xFFFFFF) == standardPalette[image.at(x, y)], qPrintable(where(x, y)));
            }
        }
    }
}

// No application object is needed, as QImage and QImageReader work without one; a test using
// QPixmap or widgets could not use this macro.
QTEST_APPLESS_MAIN(TestIcon)

#include "tst_icon.moc"
