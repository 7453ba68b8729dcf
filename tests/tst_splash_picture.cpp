// The splash picture as the program embeds it: the bitmap format the splash
// window draws unscaled, and the composition that its title is laid over.
// The headers are read byte by byte, so a field a decoder would forgive still fails here.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSet>
#include <QTest>
#include <QtEndian>

namespace {

constexpr int pictureWidth = 512;
constexpr int pictureHeight = 643;
constexpr qint64 fileHeaderSize = 14;
constexpr qint64 infoHeaderSize = 40;
// 14 + 40 = 54, the offset at which both the pixel decoding and the header checks expect the first
// stored row.
constexpr qint64 pixelDataOffset = fileHeaderSize + infoHeaderSize; // no colour table
// A stored row is padded to a multiple of four bytes; the integer division does the rounding, so
// the order of the operators matters. Here 512 * 3 = 1536 is already a multiple: (1536 + 3) / 4 =
// 384, and 384 * 4 = 1536, so no padding is stored.
constexpr qint64 rowStride = (pictureWidth * 3 + 3) / 4 * 4;
constexpr qint64 pixelDataSize = rowStride * pictureHeight;
constexpr qint64 pixelsPerMetre = 3780; // 96 dots per inch

// The picture's colours, #RRGGBB.
constexpr quint32 ground = 0xFFFF80;
// The top byte stays zero in each of these values, as it does in the decoded pixels, so the two
// can be compared as plain integers.
constexpr quint32 body = 0x80FFFF;
constexpr quint32 outline = 0x000000;
constexpr quint32 eyes = 0x4000FF;
constexpr quint32 noseAndGrin = 0xFF0000;

// Rows from the top of the picture.
constexpr int headLastRow = pictureHeight / 3 - 1;
constexpr int titleBandFirstRow = 232;
constexpr int titleBandLastRow = 416;
// 643 - 13 = 630, so the feet are looked for in rows 630 to 642.
constexpr int feetFirstRow = pictureHeight - 13;

// The creature stays clear of the right-most columns.
constexpr int firstBareColumn = pictureWidth - 76;

} // namespace

// Checks one embedded bitmap in two ways: the header tests read the raw bytes in m_file, the
// composition tests read the decoded m_pixels. Both are filled once by initTestCase, which Qt Test
// runs first; if it fails, no other test runs, so the rest can index without checking sizes again.
class TestSplashPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void signature();
    void headerField_data();
    void headerField();
    void fileEndsWithThePixels();

    void usesExactlySixColours();
    void containsColour_data();
    void containsColour();
    void groundIsAboutTwoThirds();
    void rightMostColumnsAreBareGround();
    void regionShowsColour_data();
    void regionShowsColour();

private:
    // Coordinates are not checked against the picture's width: an x of 512 or more would land in a
    // later row.
    quint32 pixel(int x, int y) const { return m_pixels.at(y * pictureWidth + x); }
    bool rowsHold(int firstRow, int lastRow, quint32 colour) const;
    bool columnIsBare(int x) const;

    QByteArray m_file;
    QList<quint32> m_pixels; // top row first, as the picture is seen
};

void TestSplashPicture::initTestCase()
{
    QFile file(QStringLiteral(":/assets/splash.bmp"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "the splash picture is not embedded");
    m_file = file.readAll();
    // Only a lower bound, enough to keep the decoding loop inside the buffer. Surplus bytes are
    // left for fileEndsWithThePixels to report under its own name.
    QVERIFY2(m_file.size() >= pixelDataOffset + pixelDataSize,
             qPrintable(QStringLiteral("only %1 bytes").arg(m_file.size())));

    // Rows are stored bottom-up, each pixel as blue, green, red.
    m_pixels.resize(pictureWidth * pictureHeight);
    for (int stored = 0; stored < pictureHeight; ++stored) {
        // The first stored row (0) becomes y = 642 and the last (642) becomes y = 0, which lets
        // the other tests count rows from the top.
        const int y = pictureHeight - 1 - stored;
        // Read as unsigned bytes: where char is signed, 0xFF would widen to a negative number and
        // its set high bits would spoil the combined colour. The offset and stride come from the
        // constants, not from the file's header; headerField checks that the header's offset
        // agrees.
        const auto *row = reinterpret_cast<const uchar *>(m_file.constData() + pixelDataOffset
                                                          + stored * rowStride);
        for (int x = 0; x < pictureWidth; ++x) {
            const uchar *bgr = row + x * 3;
            // For example, the stored bytes 80 FF FF give 0xFF0000 | 0xFF00 | 0x80 = 0xFFFF80, the
            // ground colour.
            m_pixels[y * pictureWidth + x] = quint32(bgr[2]) << 16 | quint32(bgr[1]) << 8 | bgr[0];
        }
    }
}

void TestSplashPicture::signature()
{
    QCOMPARE(m_file.left(2), QByteArray("BM"));
}

void TestSplashPicture::headerField_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    // Streamed values must have exactly the column's type, hence the qint64 casts on the plain
    // numbers below.
    QTest::addColumn<qint64>("expected");

    // 54 + 987648 = 987702 bytes.
    QTest::newRow("file size") << 2 << 4 << pixelDataOffset + pixelDataSize;
    QTest::newRow("reserved") << 6 << 4 << qint64(0);
    QTest::newRow("pixel data offset") << 10 << 4 << pixelDataOffset;
    QTest::newRow("info header size") << 14 << 4 << infoHeaderSize;
    QTest::newRow("width") << 18 << 4 << qint64(pictureWidth);
    QTest::newRow("height, positive for bottom-up") << 22 << 4 << qint64(pictureHeight);
    QTest::newRow("planes") << 26 << 2 << qint64(1);
    QTest::newRow("bits per pixel") << 28 << 2 << qint64(24);
    QTest::newRow("compression: none") << 30 << 4 << qint64(0);
    QTest::newRow("image size") << 34 << 4 << pixelDataSize;
    QTest::newRow("horizontal resolution") << 38 << 4 << pixelsPerMetre;
    QTest::newRow("vertical resolution") << 42 << 4 << pixelsPerMetre;
    QTest::newRow("colours used: no colour table") << 46 << 4 << qint64(0);
    QTest::newRow("important colours") << 50 << 4 << qint64(0);
}

void TestSplashPicture::headerField()
{
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(qint64, expected);

    // The last field in the table ends at 50 + 4 = 54, within the length initTestCase has already
    // verified. Fields such as the one at offset 2 are not aligned for their size;
    // qFromLittleEndian accepts that and gives the same value on any host byte order.
    const char *field = m_file.constData() + offset;
    // Signed, so that a top-down height of -643 does not pass as a large number.
    const qint64 value = size == 2 ? qint64(qFromLittleEndian<qint16>(field))
                                   : qint64(qFromLittleEndian<qint32>(field));
    QCOMPARE(value, expected);
}

void TestSplashPicture::fileEndsWithThePixels()
{
    QCOMPARE(qint64(m_file.size()), pixelDataOffset + pixelDataSize);
}

void TestSplashPicture::usesExactlySixColours()
{
    // The set drops repeated colours. Five colours are named above and checked by containsColour,
    // so exactly one further colour is allowed, whatever its value.
    const QSet<quint32> colours(m_pixels.cbegin(), m_pixels.cend());
    QCOMPARE(colours.size(), 6);
}

void TestSplashPicture::containsColour_data()
{
    QTest::addColumn<quint32>("colour");

    QTest::newRow("ground") << ground;
    QTest::newRow("body") << body;
    QTest::newRow("outline") << outline;
    QTest::newRow("eyes") << eyes;
    QTest::newRow("nose and grin") << noseAndGrin;
}

void TestSplashPicture::containsColour()
{
    QFETCH(quint32, colour);
    QVERIFY(m_pixels.contains(colour));
}

void TestSplashPicture::groundIsAboutTwoThirds()
{
    // The cast comes before the division, which would otherwise be an integer one and give 0. Of
    // 512 * 643 = 329216 pixels, the limits below accept 197530 to 237035 as ground.
    const double share = double(m_pixels.count(ground)) / m_pixels.size();
    QVERIFY2(share >= 0.60 && share <= 0.72, qPrintable(QString::number(share)));
}

void TestSplashPicture::rightMostColumnsAreBareGround()
{
    // Columns 436 to 511. QVERIFY2 leaves the test at the first failure, so the message names the
    // left-most column that is not bare.
    for (int x = firstBareColumn; x < pictureWidth; ++x)
        QVERIFY2(columnIsBare(x), qPrintable(QStringLiteral("column %1").arg(x)));
    // Column 435 must hold something other than ground. This pins the edge from the other side: a
    // creature drawn narrower would pass the loop above but fail here.
    QVERIFY2(!columnIsBare(firstBareColumn - 1),
             "the creature should reach the column next to the bare ones");
}

void TestSplashPicture::regionShowsColour_data()
{
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<quint32>("colour");

    // Both row limits are inclusive; the head is rows 0 to 213, since 643 / 3 - 1 = 213.
    QTest::newRow("head: body") << 0 << headLastRow << body;
    QTest::newRow("head: outline") << 0 << headLastRow << outline;
    QTest::newRow("head: eyes") << 0 << headLastRow << eyes;
    QTest::newRow("head: nose and grin") << 0 << headLastRow << noseAndGrin;
    QTest::newRow("title band: shoulders and arms") << titleBandFirstRow << titleBandLastRow << body;
    QTest::newRow("title band: outline") << titleBandFirstRow << titleBandLastRow << outline;
    QTest::newRow("bottom rows: feet") << feetFirstRow << pictureHeight - 1 << body;
    QTest::newRow("bottom rows: outline") << feetFirstRow << pictureHeight - 1 << outline;
}

void TestSplashPicture::regionShowsColour()
{
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(quint32, colour);
    QVERIFY(rowsHold(firstRow, lastRow, colour));
}

// One matching pixel anywhere in the inclusive range is enough, so this shows that a colour is
// present, not how much of it. A range whose first row lies after its last holds nothing and gives
// false.
bool TestSplashPicture::rowsHold(int firstRow, int lastRow, quint32 colour) const
{
    for (int y = firstRow; y <= lastRow; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            if (pixel(x, y) == colour)
                return true;
    return false;
}

bool TestSplashPicture::columnIsBare(int x) const
{
    for (int y = 0; y < pictureHeight; ++y)
        if (pixel(x, y) != ground)
            return false;
    return true;
}

// No application object is created: the test reads the resource and decodes the bytes itself,
// without any GUI class. The moc include has to follow because the Q_OBJECT class is defined in
// this source file.
QTEST_APPLESS_MAIN(TestSplashPicture)
#include "tst_splash_picture.moc"
