// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in pictures: the kind, size and colour depth of every file the windows load, the
// relations between picture pairs that lie on top of each other, and the sets that must differ.

#include "info/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QtTest>
#include <optional>

namespace {

// Selects the extra checks storedKind() makes on a picture's header. Format, size and transparency
// are compared whichever value a row carries.
enum class Depth {
    Any,       // whatever the file holds
    Indexed16, // palette PNG with at most 16 entries
    Rgb24,     // 24 bits a pixel, no alpha channel
    Rgba,      // PNG with an alpha channel
};

// The ":/" prefix reads from the Qt resources compiled into the test program, so the working
// directory has no influence.
QString picture(const QString& path) { return QStringLiteral(":/pictures/") + path; }

// A file that cannot be opened gives an empty array, which byteAt() must not index. storedKind()
// calls this only after the same picture has been decoded.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The cast to quint8 matters where char is signed: a byte of 0x80 or more would turn negative and
// spoil the value when two bytes are joined. The offset must lie inside the array.
int byteAt(const QByteArray& bytes, int offset) { return static_cast<quint8>(bytes.at(offset)); }

// QImage widens 24-bit BMPs and RGB PNGs to 32 bits, so the stored depth is read from the header.
int bmpBitsPerPixel(const QByteArray& bytes) { return byteAt(bytes, 28) | byteAt(bytes, 29) << 8; }
// In a PNG the colour type follows the 8-byte signature, 4 bytes of chunk length, 4 of chunk type,
// 4 each of width and height and 1 of bit depth: 8 + 4 + 4 + 4 + 4 + 1 = 25.
int pngColourType(const QByteArray& bytes) { return byteAt(bytes, 25); }
constexpr int pngPalette = 3;
constexpr int pngRgb = 2;
constexpr int pngRgba = 6;

// One common pixel format lets palette, RGB and RGBA pictures be compared pixel by pixel, and
// gives pixelData() the same layout for each.
QImage load(const QString& path) { return QImage(picture(path)).convertToFormat(QImage::Format_ARGB32); }

// Counts only alpha 0; a half-transparent pixel is not included.
int transparentPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 0;
    return count;
}

// Every opaque pixel's colour, or fails if a pixel is neither opaque nor fully transparent.
QSet<QRgb> opaqueColours(const QImage& image)
{
    // An empty set stands for both a partly transparent pixel and a picture with no opaque pixel.
    // Callers compare with a non-empty set or a size of 2, so either case fails their test.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255)
                colours.insert(pixel);
            else if (qAlpha(pixel) != 0)
                return {};
        }
    return colours;
}

QByteArray pixelData(const QImage& image)
{
    // The constructor copies the bytes, so the result outlives a temporary image. At 4 bytes a
    // pixel the rows have no padding: a 32 by 32 picture gives 4096 bytes.
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
}

} // namespace

// The slots share no state; each loads the pictures it needs, so they can be run singly. Qt Test
// calls the slot with the _data suffix first and then runs its partner once for each row.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void storedKind_data();
    void storedKind();
    void redBannerIsTheBlackOneShiftedOnePixelRight();
    void letteringPicturesExchangeTheirColours();
    void imageListPicturesLieOnTheListsTransparentColour();
    void picturesOfASetAreDistinct_data();
    void picturesOfASetAreDistinct();
};

void TestPictures::storedKind_data()
{
    // The columns must keep the order and types in which the add lambda streams its values.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Depth>("depth");
    QTest::addColumn<bool>("seeThrough");

    const auto add = [](const QString& path, const char* format, QSize size, Depth depth, bool seeThrough) {
        // The path doubles as the row name, so a failure report names the picture.
        QTest::newRow(qPrintable(path)) << path << QByteArray(format) << size << depth << seeThrough;
    };
    add("alarm/app_icon.png", "png", {32, 32}, Depth::Indexed16, false);
    add("alarm/logo.bmp", "bmp", {27, 38}, Depth::Rgb24, false);
    add("alarm/banner_black.png", "png", {197, 14}, Depth::Rgba, true);
    add("alarm/banner_red.png", "png", {197, 14}, Depth::Rgba, true);
    add("info/window_icon.png", "png", {32, 32}, Depth::Indexed16, true);
    add("info/guide.bmp", "bmp", {45, 60}, Depth::Rgb24, false);
    add("info/author1.bmp", "bmp", {45, 60}, Depth::Rgb24, false);
    // Any is the only value that suits a JPEG, as the other branches of storedKind() read a BMP or
    // PNG header.
    add("info/author2.jpg", "jpeg", {45, 61}, Depth::Any, false);
    add("info/lettering_normal.png", "png", {32, 32}, Depth::Rgba, true);
    add("info/lettering_hover.png", "png", {32, 32}, Depth::Rgba, true);
    add("info/logo.bmp", "bmp", {97, 73}, Depth::Rgb24, false);
    add("info/image200.png", "png", {32, 32}, Depth::Any, true);
    add("info/product2_icon.png", "png", {32, 32}, Depth::Any, true);
    add("info/module1.png", "png", {40, 40}, Depth::Rgb24, false);
    add("info/module2.png", "png", {32, 32}, Depth::Any, true);
    add("info/module3.png", "png", {32, 32}, Depth::Any, true);
    add("info/module4.png", "png", {16, 16}, Depth::Any, true);
    // The number is padded to two digits: frame 1 gives emblem_01.png and frame 15 gives
    // emblem_15.png.
    for (int frame = 1; frame <= 15; ++frame)
        add(QString("info/emblem_%1.png").arg(frame, 2, 10, QChar('0')), "png", {32, 32}, Depth::Indexed16, true);
    for (int entry = 1; entry <= catalogue::kEntries; ++entry) {
        // Entry 3 is 40 pixels square, entry 7 is 30 and the rest are 32.
        const int side = entry == 3 ? 40 : entry == 7 ? 30 : 32;
        add(QString("info/catalogue/entry_%1.png").arg(entry, 2, 10, QChar('0')), "png", {side, side}, Depth::Any,
            true);
    }
    for (int item = 1; item <= 24; ++item)
        add(QString("info/imagelist/%1.bmp").arg(item, 2, 10, QChar('0')), "bmp", {16, 16}, Depth::Rgb24, false);
}

void TestPictures::storedKind()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(Depth, depth);
    QFETCH(bool, seeThrough);

    QImageReader reader(picture(path));
    // Detection goes by the file's content, so a PNG saved under a .bmp name is reported as png
    // and fails the comparison.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);

    const QByteArray bytes = fileBytes(picture(path));
    switch (depth) {
    case Depth::Indexed16:
        QCOMPARE(pngColourType(bytes), pngPalette);
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        // This counts the palette's entries, not the colours the pixels use.
        QVERIFY2(image.colorCount() <= 16, qPrintable(QString::number(image.colorCount())));
        break;
    case Depth::Rgb24:
        if (format == "bmp")
            QCOMPARE(bmpBitsPerPixel(bytes), 24);
        else
            QCOMPARE(pngColourType(bytes), pngRgb);
        QVERIFY(!image.hasAlphaChannel());
        break;
    case Depth::Rgba:
        QCOMPARE(pngColourType(bytes), pngRgba);
        break;
    case Depth::Any:
        break;
    }
    // Converting first turns a transparent palette entry into alpha 0. The test works both ways:
    // true needs at least one fully transparent pixel, false allows none.
    QCOMPARE(transparentPixels(image.convertToFormat(QImage::Format_ARGB32)) > 0, seeThrough);
}

void TestPictures::redBannerIsTheBlackOneShiftedOnePixelRight()
{
    const QImage black = load("alarm/banner_black.png");
    const QImage red = load("alarm/banner_red.png");
    // Comparing the whole set also rules out soft edges, since one partly transparent pixel makes
    // opaqueColours() return an empty set.
    QCOMPARE(opaqueColours(black), QSet<QRgb>{qRgb(4, 4, 4)});
    QCOMPARE(opaqueColours(red), QSet<QRgb>{qRgb(255, 4, 4)});

    int glyphPixels = 0;
    for (int y = 0; y < black.height(); ++y) {
        // Red's first column and black's last have no partner in the shifted comparison, so both
        // must be empty. With a width of 197, black columns 0 to 195 are matched with red columns
        // 1 to 196.
        QCOMPARE(qAlpha(red.pixel(0, y)), 0);
        QCOMPARE(qAlpha(black.pixel(black.width() - 1, y)), 0);
        for (int x = 0; x + 1 < black.width(); ++x) {
            QCOMPARE(qAlpha(red.pixel(x + 1, y)), qAlpha(black.pixel(x, y)));
            glyphPixels += qAlpha(black.pixel(x, y)) == 255;
        }
    }
    // The shift check would also hold for an almost blank pair, so a minimum of opaque pixels is
    // required.
    QVERIFY2(glyphPixels > 100, qPrintable(QString::number(glyphPixels)));
}

void TestPictures::letteringPicturesExchangeTheirColours()
{
    const QImage normal = load("info/lettering_normal.png");
    const QImage hover = load("info/lettering_hover.png");
    const QSet<QRgb> colours = opaqueColours(normal);
    QCOMPARE(colours.size(), 2);
    QCOMPARE(opaqueColours(hover), colours);
    // The leading channel must be more than twice each other one: (80, 90, 200) counts as blue
    // because 200 exceeds 160 and 180.
    const auto isBlue = [](QRgb c) { return qBlue(c) > 2 * qRed(c) && qBlue(c) > 2 * qGreen(c); };
    const auto isRed = [](QRgb c) { return qRed(c) > 2 * qBlue(c) && qRed(c) > 2 * qGreen(c); };
    // Zero is neither blue nor red by these tests, so a colour that is never assigned fails the
    // checks after the loop.
    QRgb blue = 0;
    QRgb red = 0;
    for (const QRgb colour : colours)
        (isBlue(colour) ? blue : red) = colour;
    QVERIFY(isBlue(blue));
    QVERIFY(isRed(red));

    // Scanned column by column, the first opaque pixel belongs to the first part, the last to the second.
    std::optional<QRgb> first;
    QRgb last = 0;
    for (int x = 0; x < normal.width(); ++x)
        for (int y = 0; y < normal.height(); ++y) {
            const QRgb pixel = normal.pixel(x, y);
            // Transparent pixels are expected unchanged, so the two pictures must share the same
            // outline.
            const QRgb exchanged = pixel == blue ? red : pixel == red ? blue : pixel;
            QCOMPARE(hover.pixel(x, y), exchanged);
            if (qAlpha(pixel) == 0)
                continue;
            if (!first)
                first = pixel;
            last = pixel;
        }
    // Without any opaque pixel, 0 is compared and cannot equal the blue found above.
    QCOMPARE(first.value_or(0), blue);
    QCOMPARE(last, red);
}

void TestPictures::imageListPicturesLieOnTheListsTransparentColour()
{
    // qRgb() sets alpha to 255, which matches the opaque pixels load() gives for a BMP without
    // alpha.
    const QRgb ground = qRgb(0xC0, 0xC0, 0xC0);
    for (int item = 1; item <= 24; ++item) {
        const QString path = QString("info/imagelist/%1.bmp").arg(item, 2, 10, QChar('0'));
        const QImage image = load(path);
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            QVERIFY2(image.pixel(corner) == ground, qPrintable(path));
    }
}

void TestPictures::picturesOfASetAreDistinct_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("pattern");
    // The count serves twice: as the number of files matching the pattern and as the number of
    // different designs among them.
    QTest::addColumn<int>("count");
    QTest::newRow("emblem frames") << "info"
                                   << "emblem_*.png" << 15;
    QTest::newRow("catalogue pictures") << "info/catalogue"
                                        << "entry_*.png" << catalogue::kEntries;
    QTest::newRow("image list") << "info/imagelist"
                                << "*.bmp" << 24;
}

void TestPictures::picturesOfASetAreDistinct()
{
    QFETCH(QString, folder);
    QFETCH(QString, pattern);
    QFETCH(int, count);

    // A missing or surplus file fails here, before any picture is compared.
    const QStringList names = QDir(picture(folder)).entryList({pattern}, QDir::Files, QDir::Name);
    QCOMPARE(names.size(), count);
    QSet<QByteArray> designs;
    for (const QString& name : names)
        designs.insert(pixelData(load(folder + "/" + name)));
    // Identical pictures collapse into one set element: two equal frames among 15 leave 14
    // designs.
    QCOMPARE(designs.size(), count);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
