// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts as the program starts them: fontconfig on its thread while the application object
// connects, then the designed look.
#include "platform/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class TestStartFonts : public QObject {
    Q_OBJECT
private slots:
    void standInFilesAreReadOnFontconfigsThread();
    void designedDialogFontsDrawWithTheStandIn_data();
    void designedDialogFontsDrawWithTheStandIn();
};

// Qt itself read no font file: the stand-ins came with the installed fonts.
void TestStartFonts::standInFilesAreReadOnFontconfigsThread()
{
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Tahoma")));
    QVERIFY(QFontDatabase::applicationFontFamilies(0).isEmpty());
}

void TestStartFonts::designedDialogFontsDrawWithTheStandIn_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("style");
    QTest::newRow("regular") << false << QStringLiteral("Regular");
    QTest::newRow("bold") << true << QStringLiteral("Bold");
}

void TestStartFonts::designedDialogFontsDrawWithTheStandIn()
{
    QFETCH(bool, bold);
    QFETCH(QString, style);
    const QFontInfo drawn(platform::designFont(QStringLiteral("MS Sans Serif"), 8.25, bold));
    QCOMPARE(drawn.family(), QStringLiteral("Tahoma"));
    QCOMPARE(drawn.styleName(), style);
}

int main(int argc, char** argv)
{
    std::future<void> fontconfig = platform::startFontconfig();
    QApplication app(argc, argv);
    fontconfig.wait();
    platform::installDesignLook();
    TestStartFonts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_start_fonts.moc"
