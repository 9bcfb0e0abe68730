/*
 * Renders the window's five pages to PNG files, page0.png to page4.png, for viewing. The window is
 * loaded once, then each page is selected before it is grabbed. A test failure means a picture
 * could not be saved, as the images are not compared with anything.
 */
#include "info/TabControl.h"
#include "info/prginfo.h"
#include "platform/Fonts.h"
#include "support/Fakes.h"

#include <QDir>
#include <QTabBar>
#include <QtTest>

class InfoWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::installDesignFonts(); }
    void screenshots();
};

void InfoWindowTest::screenshots()
{
    fakes::TestPlatform tp;
    auto* w = new prginfo(tp.platform);
    w->Form_Load();
    QDir().mkpath(QStringLiteral(HARNWICK_ARTIFACTS));
    for (int page = 0; page < 5; ++page) {
        w->SSTab1->tabBar()->setCurrentIndex(page);
        QVERIFY(w->grab().save(QStringLiteral(HARNWICK_ARTIFACTS "/page%1.png").arg(page)));
    }
    delete w;
}

QTEST_MAIN(InfoWindowTest)
#include "InfoWindowTest.moc"
