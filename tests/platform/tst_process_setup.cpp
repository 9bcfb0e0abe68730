// SPDX-License-Identifier: GPL-3.0-or-later
// The process as the program starts it, in a process of its own: the settings it makes, the
// user's own values kept, and the designed fonts after it.
#include "platform/Fonts.h"
#include "platform/ProcessSetup.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>

namespace {

// The environment's values before the start, null where unset.
QByteArray usersOrc, usersSharedMemory;

QByteArray valueOrNull(const char* name) { return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray(); }

} // namespace

class TestProcessSetup : public QObject {
    Q_OBJECT
private slots:
    void generatedCodeStaysOffDiskUnlessTheUserChose();
    void sharedMemoryChoiceIsNotInherited();
    void designedDialogFontsDrawWithTheStandIn_data();
    void designedDialogFontsDrawWithTheStandIn();
};

void TestProcessSetup::generatedCodeStaysOffDiskUnlessTheUserChose()
{
    QCOMPARE(valueOrNull("ORC_CODE"), usersOrc.isNull() ? QByteArray("backup") : usersOrc);
}

// Qt reads it only while it connects; processes started later see the user's environment.
void TestProcessSetup::sharedMemoryChoiceIsNotInherited()
{
    QCOMPARE(valueOrNull("QT_XCB_NO_MITSHM"), usersSharedMemory);
}

void TestProcessSetup::designedDialogFontsDrawWithTheStandIn_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("style");
    QTest::newRow("regular") << false << QStringLiteral("Regular");
    QTest::newRow("bold") << true << QStringLiteral("Bold");
}

void TestProcessSetup::designedDialogFontsDrawWithTheStandIn()
{
    QFETCH(bool, bold);
    QFETCH(QString, style);
    const QFontInfo drawn(platform::designFont(QStringLiteral("MS Sans Serif"), 8.25, bold));
    QCOMPARE(drawn.family(), QStringLiteral("Tahoma"));
    QCOMPARE(drawn.styleName(), style);
}

int main(int argc, char** argv)
{
    usersOrc = valueOrNull("ORC_CODE");
    usersSharedMemory = valueOrNull("QT_XCB_NO_MITSHM");
    const std::unique_ptr<QApplication> app = platform::startProcess(argc, argv);
    platform::installDesignLook();
    TestProcessSetup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_process_setup.moc"
