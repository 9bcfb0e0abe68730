// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm window as screen readers get it through Qt's accessible interfaces: a window read
// in the order the eye reads it, the clock row as one item.

#include "AlarmFixture.h"

#include "platform/Accessibility.h"

#include <QAccessible>
#include <QtTest>

namespace {

// Qt keeps the returned interface in its own cache, so callers use it without deleting it.
QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

QString nameOf(QObject* object) { return accessible(object)->text(QAccessible::Name); }

// Walks the children by index and asks the parent for the index of each one again. A mismatch adds
// a null entry, which makes the list longer than the expected one, so the caller's comparison
// fails.
QList<QObject*> childrenOf(QObject* container)
{
    QAccessibleInterface* iface = accessible(container);
    QList<QObject*> children;
    for (int i = 0; i < iface->childCount(); ++i) {
        children.append(iface->child(i)->object());
        if (iface->indexOfChild(iface->child(i)) != i)
            children.append(nullptr); // a child that its parent does not find again
    }
    return children;
}

} // namespace

class TestAlarmReading : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installLookOnce(); }
    void windowIsReadInReadingOrder();
    void clockAndCountsReadWithTheirMeaning();
};

void TestAlarmReading::windowIsReadInReadingOrder()
{
    AlarmFixture f;
    AlarmMain& w = *f.w;
    QCOMPARE(accessible(&w)->role(), QAccessible::Window);
    QCOMPARE(nameOf(&w), QStringLiteral("Harnwick Alarm"));
    QCOMPARE(childrenOf(&w), (QList<QObject*>{w.Frame2, w.Frame1, w.Label6[2], w.Label7, w.Label8}));
    QCOMPARE(childrenOf(w.Frame2),
             (QList<QObject*>{w.Label5,    w.Label4,    w.Text2[0],  w.Label9[0], w.Text2[1],  w.Label9[2],
                              w.Text2[2],  w.Label9[4], w.Orr,       w.Label1,    w.Label3,    w.Text1[0],
                              w.Label9[1], w.Text1[1],  w.Label9[3], w.Text1[2],  w.Label9[5], w.Picture1,
                              w.Label10,   w.OK,        w.Stopp,     w.Image1[1], w.Image1[0]}));
    QCOMPARE(childrenOf(w.Frame1), (QList<QObject*>{w.Option1.begin(), w.Option1.end()}));
    QCOMPARE(accessible(w.Frame1)->role(), QAccessible::Grouping);
    QCOMPARE(nameOf(w.Frame1), QStringLiteral("Select Alarm Sound"));
    QCOMPARE(accessible(w.Frame2)->parent()->object(), &w);
}

void TestAlarmReading::clockAndCountsReadWithTheirMeaning()
{
    // The duration is armed at 08:49:56 for 7 seconds and so rings at 08:50:03. One second later 6
    // are left, and at 08:50:07 the alarm has been ringing for 4.
    AlarmFixture f(QDateTime(QDate(2026, 12, 18), QTime(8, 49, 55)));
    f.tickAt(8, 49, 56);
    QCOMPARE(nameOf(f.clockTitle()), QStringLiteral("Time now 08:49:56"));
    f.armDuration(0, 0, 7);
    f.tickAt(8, 49, 57);
    QCOMPARE(nameOf(f.countdownLabel()), QStringLiteral("Seconds left 6"));
    for (int s = 58; s <= 59; ++s)
        f.tickAt(8, 49, s);
    for (int s = 0; s <= 7; ++s)
        f.tickAt(8, 50, s);
    QVERIFY(f.ringing());
    QCOMPARE(nameOf(f.ringingSecondsLabel()), QStringLiteral("Seconds since the alarm rang 4"));
    QCOMPARE(nameOf(f.clockTitle()), QStringLiteral("Time now 08:50:07"));
}

QTEST_MAIN(TestAlarmReading)
#include "tst_alarm_reading.moc"
