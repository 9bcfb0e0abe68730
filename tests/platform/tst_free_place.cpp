// SPDX-License-Identifier: GPL-3.0-or-later
// Where a later alarm window goes among those already open.

#include "platform/FreePlace.h"

#include <QtTest>

// Checks the choice of a rectangle for a new window from a designed rectangle, the rectangles
// already open and a screen that may be unknown. Rows feed one test function through Qt Test's
// data table, and the two metatype declarations let its columns carry a vector and an optional.
// Expected places come from one helper that counts whole steps right and down, so a row reads as a
// position in a grid.
Q_DECLARE_METATYPE(std::vector<QRect>)
Q_DECLARE_METATYPE(std::optional<QRect>)

class TestFreePlace : public QObject {
    Q_OBJECT
private slots:
    void firstFreePlace_data();
    void firstFreePlace();
};

namespace {
const QRect kDesigned(180, 110, 398, 211);
const std::optional<QRect> kScreen = QRect(0, 0, 1024, 768);
// The places in the order they are taken: down by 211, then right by 398.
QRect place(int right, int down) { return kDesigned.translated(right * 398, down * 211); }
} // namespace

void TestFreePlace::firstFreePlace_data()
{
    QTest::addColumn<std::vector<QRect>>("open");
    QTest::addColumn<std::optional<QRect>>("screen");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("none open: the designed place") << std::vector<QRect>{} << kScreen << kDesigned;
    QTest::newRow("one at the designed place: below it") << std::vector<QRect>{kDesigned} << kScreen << place(0, 1);
    QTest::newRow("a window manager's smaller frame there")
        << std::vector<QRect>{{180, 110, 394, 207}} << kScreen << place(0, 1);
    QTest::newRow("no screen known") << std::vector<QRect>{kDesigned} << std::optional<QRect>{} << place(0, 1);
    QTest::newRow("the column full: the next one to the right")
        << std::vector<QRect>{place(0, 0), place(0, 1), place(0, 2)} << kScreen << place(1, 0);
    QTest::newRow("a place given up is taken again")
        << std::vector<QRect>{place(0, 0), place(0, 2), place(1, 0)} << kScreen << place(0, 1);
    // The designed place covers rows 110 to 320 and the next 321 to 531. Shifted down by one, the
    // open window covers 111 to 321, so it blocks both and the third place is expected.
    QTest::newRow("moved a pixel into the next place: that one is taken")
        << std::vector<QRect>{kDesigned.translated(0, 1)} << kScreen << place(0, 2);
    QTest::newRow("touching the one above is no overlap")
        << std::vector<QRect>{kDesigned, place(0, 2)} << kScreen << place(0, 1);
    QTest::newRow("a window elsewhere does not count")
        << std::vector<QRect>{{700, 600, 100, 100}} << kScreen << kDesigned;
    // The third place down would end at row 742 and the next column at x 975, both outside 800 x
    // 600, so the search falls back on the designed place although a window is there.
    QTest::newRow("the third place down off an 800 x 600 screen")
        << std::vector<QRect>{place(0, 0), place(0, 1)} << std::optional<QRect>{QRect(0, 0, 800, 600)} << kDesigned;
    QTest::newRow("every place taken: the designed place")
        << std::vector<QRect>{QRect(0, 0, 1024, 768)} << kScreen << kDesigned;
}

void TestFreePlace::firstFreePlace()
{
    QFETCH(std::vector<QRect>, open);
    QFETCH(std::optional<QRect>, screen);
    QFETCH(QRect, expected);
    QCOMPARE(platform::firstFreePlace(kDesigned, open, screen), expected);
}

// The test works on rectangles alone, so it runs without an application object.
QTEST_APPLESS_MAIN(TestFreePlace)
#include "tst_free_place.moc"
