// SPDX-License-Identifier: GPL-3.0-or-later
// The process as the program starts it, in a process of its own: the settings it makes, the
// user's own values kept, and the designed fonts after it, fontconfig read on its own thread.
#include "platform/Fonts.h"
#include "platform/ProcessSetup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>
#include <unistd.h>

namespace {

// The environment's values before the start, null where unset.
QByteArray usersOrc, usersSharedMemory;
// The environment's last entry once the start is done.
QByteArray lastAfterStart;

QByteArray valueOrNull(const char* name) { return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray(); }

} // namespace

class TestProcessSetup : public QObject {
    Q_OBJECT
private slots:
    void generatedCodeStaysOffDiskUnlessTheUserChose();
    void sharedMemoryChoiceIsNotInherited();
    void startupIdIsLastInTheEnvironment();
    void standInFilesAreReadOnFontconfigsThread();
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

// Qt removes the launcher's startup id while fontconfig reads the environment on its thread:
// from the end, where its removal moves no other variable. (Offscreen, Qt leaves it.)
void TestProcessSetup::startupIdIsLastInTheEnvironment()
{
    if (!qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"))
        QSKIP("started without a startup id");
    QCOMPARE(lastAfterStart, "DESKTOP_STARTUP_ID=" + qgetenv("DESKTOP_STARTUP_ID"));
}

// Qt itself read no font file: the stand-ins came with the installed fonts.
void TestProcessSetup::standInFilesAreReadOnFontconfigsThread()
{
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Tahoma")));
    QVERIFY(QFontDatabase::applicationFontFamilies(0).isEmpty());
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
    char** last = environ;
    while (last[1])
        ++last;
    lastAfterStart = *last;
    platform::installDesignLook();
    TestProcessSetup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_process_setup.moc"
