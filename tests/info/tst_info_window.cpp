// SPDX-License-Identifier: GPL-3.0-or-later
// The information window driven through real mouse events offscreen, with fake timers, files
// and player.
#include "InfoControls.h"
#include "info/Advert.h"
#include "info/Catalogue.h"
#include "info/ImageList.h"
#include "info/TabControl.h"
#include "info/prginfo.h"
#include "platform/DeferredPlayer.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "platform/Widgets.h"
#include "platform/WindowPlacement.h"
#include "support/ControlNames.h"
#include "support/Fakes.h"
#include "support/Heap.h"
#include "support/KeyBindings.h"
#include "support/Threads.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using Status = platform::FileLength::Status;

namespace {

// The one length at which the intro clip plays. The introClipDecision rows show that a file one
// byte shorter or longer keeps the logo on view and gets no player.
constexpr qint64 kClipLength = 1069056;

// One created and loaded information window over the given platform.
struct Opened {
    // There is no show() here: the wait for exposure relies on Form_Load having shown the window.
    // Flushing the posted events afterwards lets a test look at tp.media.created as soon as
    // construction ends.
    explicit Opened(platform::Platform& platform) : window(new prginfo(platform))
    {
        window->Form_Load();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        // The intro clip's player is made once the window has been painted.
        QCoreApplication::sendPostedEvents();
    }
    // A window closed by its close box has already deleted itself, and the QPointer is then null,
    // so this deletes nothing. A window that was only hidden is still alive and is destroyed here.
    ~Opened() { delete window.data(); }
    prginfo* operator->() const { return window.data(); }
    prginfo& operator*() const { return *window; }

    // Turns null by itself when the window is destroyed, which is how tests tell a destroyed
    // window from a hidden one. The two operators must not be used after that.
    QPointer<prginfo> window;
};

// Delivers a mouse event where the window system does: to the topmost control under the point,
// or to the window itself over its bare background.
void mouseAt(QWidget* window, QEvent::Type type, const QPoint& at, Qt::MouseButton button)
{
    // childAt passes over hidden children, so a point over a hidden control reaches whatever lies
    // beneath it, down to the window. The rows about hidden photographs and the swapped lettering
    // depend on this.
    QWidget* target = window->childAt(at);
    if (!target)
        target = window;
    // Qt reports the buttons held after the event took place: a press counts its own button as
    // held, while a release no longer does, and a plain move holds none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    // The position is given twice: in the target's own coordinates, as its handlers expect, and on
    // the screen. The point passed in is in window coordinates, hence the two mappings.
    QMouseEvent event(type, target->mapFrom(window, at), window->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Moves are sent with no button held, and Qt hands such moves only to widgets that track the
// mouse. A control without mouse tracking would not notice the pointer here, just as on a real
// screen.
void moveTo(QWidget* window, const QPoint& at) { mouseAt(window, QEvent::MouseMove, at, Qt::NoButton); }

// Press and release each look up their target afresh. If the press hides or uncovers a control,
// the release goes to what then lies under the point.
void clickAt(QWidget* window, const QPoint& at)
{
    mouseAt(window, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouseAt(window, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

// The control must be a descendant of the window, as mapTo requires. A hidden control keeps its
// geometry, so its centre can still be asked for, which the hover path LL uses.
QPoint centreIn(QWidget* window, QWidget* control) { return control->mapTo(window, control->rect().center()); }

// The frame of the emblem that is seen: the topmost one under the emblem's centre.
int seenEmblemFrame(prginfo& w)
{
    // Both the centre of frame 1 and the lookup are in the coordinates of page 0, so the frames
    // must be direct children of that page. Frame 1 serves as the place to look even once it is
    // hidden.
    QWidget* page = ui(w).tabs()->page(0);
    QWidget* top = page->childAt(ui(w).emblemFrame(1)->geometry().center());
    for (int i = 1; i <= 15; ++i) {
        if (top == ui(w).emblemFrame(i))
            return i;
    }
    // Zero means that something other than a frame, or nothing, lies on top. Frames count from 1,
    // so it cannot be mistaken for one.
    return 0;
}

QList<int> visibleEmblemFrames(prginfo& w)
{
    // isHidden asks about the frame's own flag, not whether it can be seen on the screen. The
    // answer therefore stays right while another page is selected or the whole window is hidden,
    // as in hiddenWindowKeepsItsStateAndKeepsTicking.
    QList<int> shown;
    for (int i = 1; i <= 15; ++i) {
        if (!ui(w).emblemFrame(i)->isHidden())
            shown << i;
    }
    return shown;
}

QColor titleColour(prginfo& w) { return ui(w).title()->palette().color(QPalette::WindowText); }

// The three photographs with their captions and the title line exclude each other, so there are
// two proper states. A mixture, such as photographs shown with the title still there, ends the
// whole run through qFatal, since QVERIFY returns no value and cannot be used in a function that
// returns bool.
bool authorsStripShown(prginfo& w)
{
    const bool photos = !ui(w).guidePhoto()->isHidden() && !ui(w).firstAuthorPhoto()->isHidden()
                        && !ui(w).secondAuthorPhoto()->isHidden() && !ui(w).guideCaption()->isHidden()
                        && !ui(w).firstAuthorCaption()->isHidden() && !ui(w).secondAuthorCaption()->isHidden();
    const bool none = ui(w).guidePhoto()->isHidden() && ui(w).firstAuthorPhoto()->isHidden()
                      && ui(w).secondAuthorPhoto()->isHidden() && ui(w).guideCaption()->isHidden()
                      && ui(w).firstAuthorCaption()->isHidden() && ui(w).secondAuthorCaption()->isHidden();
    if (photos && ui(w).title()->isHidden())
        return true;
    if (none && !ui(w).title()->isHidden())
        return false;
    qFatal("photographs, captions and title line out of step");
}

// Pages count from 0 to 4. The click goes through the tab bar, in whose coordinates tabRect
// answers, so the page changes by the same route as for a user.
void clickTab(prginfo& w, int page)
{
    QTabBar* tabs = ui(w).tabs()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

// Files in a real folder of the test's own, answered by the program's real file access.
class FolderFiles final : public platform::Files {
public:
    explicit FolderFiles(const QString& folder) : folder_(folder) {}
    QString programFolder() const override { return folder_; }
    // Real lengths come from the disk while the folder is the test's own. Nothing is recorded in
    // tp.files.asked on this route, so tests using it judge by the controls and the player.
    platform::FileLength fileLength(const QString& path) const override { return real_.fileLength(path); }

private:
    QString folder_;
    platform::RealFiles real_;
};

// One opening as a user makes it: every page drawn, the picker's list drawn, the next entry
// picked, then the close box. The fakes forget what they were asked, as the real platform keeps
// no such record.
void openLookAroundAndClose(fakes::TestPlatform& tp)
{
    Opened opened(tp.platform);
    // The window opens on page 0, so counting down from 4 makes each click a real change of page.
    // grab() renders the widgets into a pixmap, which forces the drawing even offscreen.
    for (int page = 4; page >= 0; --page) {
        clickTab(*opened, page);
        opened->grab();
    }
    ImageCombo* picker = ui(*opened).picker();
    picker->showPopup();
    picker->view()->window()->grab();
    picker->hidePopup();
    // The remainder wraps from the last entry to the first: with n entries, index n - 1 goes on to
    // 0. The pick thus stays in range wherever the picker starts.
    picker->setCurrentIndex((picker->currentIndex() + 1) % picker->count());
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
    // sent by hand after the index is set.
    emit picker->activated(picker->currentIndex());
    QVERIFY(opened->close());
    // close() leaves the destruction to a deferred delete event, which Qt handles on return to the
    // event loop or when asked for by type, as here. Without this line the window would outlive
    // the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(opened.window.isNull());
    // Records that grew with each opening would be counted as memory kept by the window in
    // openingsInARowAddNoMemory.
    tp.files.asked = {};
    tp.timers.created = {};
}

} // namespace

class TestInfoWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::installDesignLook(); }
    void opensAtItsPlaceWithPageZero();
    void controlsNamedAfterTheirMembers();
    void controlsStandInTheDesignedStacking();
    void authorsPageShowsThePhotographs();
    void hoverHighlightsUntilTheBareBackground_data();
    void hoverHighlightsUntilTheBareBackground();
    void onlyCloseAndBareBackgroundHide_data();
    void onlyCloseAndBareBackgroundHide();
    void focusMovesInTheDesignedOrder();
    void screenReadersGetNamesAndNoDecoration();
    void keysHideAsCloseDoes_data();
    void keysHideAsCloseDoes();
    void everyBoundKeyIsDescribed();
    void hiddenWindowKeepsItsStateAndKeepsTicking();
    void closeBoxDestroysAndNextOpeningStartsAfresh();
    void closeBoxLeavesNoPaintingThread();
    void openingsInARowAddNoMemory();
    void sloganWrapsOnlyBelowMinus3000();
    void emblemStepsThroughFifteenFrames();
    void introClipDecision_data();
    void introClipDecision();
    void introClipDecisionOnRealFiles_data();
    void introClipDecisionOnRealFiles();
    void clipPathAtTheRootKeepsBothSeparators();
    void playerMadeForTheClipFillsTheArea();
    void designedPicturesAreBuiltIn_data();
    void designedPicturesAreBuiltIn();
    void screenshotsOfAllPages();
};

void TestInfoWindow::opensAtItsPlaceWithPageZero()
{
    fakes::TestPlatform tp;
    prginfo info(tp.platform);
    QSignalSpy pageChanges(ui(info).tabs(), &TabControl::pageSelected);
    info.Form_Load();

    QCOMPARE(info.pos(), QPoint(150, 50));
    QCOMPARE(info.size(), QSize(436, 364)); // 442 x 389 less a 3-pixel frame and a 19-pixel caption
    QCOMPARE(info.minimumSize(), info.maximumSize());
    QVERIFY(info.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(info.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(info.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(info.windowTitle(), QStringLiteral(" Program Informations"));

    QCOMPARE(ui(info).tabs()->selectedPage(), 0);
    QVERIFY(ui(info).tabs()->page(0)->isVisible());
    QVERIFY(!ui(info).tabs()->page(1)->isVisible());
    QCOMPARE(pageChanges.count(), 0);
    QVERIFY(ui(info).title()->isVisible());
    QCOMPARE(ui(info).title()->text(), QStringLiteral("Informations About programs and Authors"));
    QCOMPARE(titleColour(info), QColor(0x00, 0x00, 0xFF));
    QVERIFY(!authorsStripShown(info));
    QCOMPARE(visibleEmblemFrames(info).size(), 15);
    QCOMPARE(seenEmblemFrame(info), 1);
    QCOMPARE(info.label12Left(), 4410.0f);
    QCOMPARE(ui(info).slogan()->x(), 294);
    QCOMPARE(tp.timers.created.size(), std::size_t(1));
    QCOMPARE(tp.timers.created[0]->period(), platform::kTimerPeriodMs);
    // The tab control's background and the text boxes take the window's colour.
    const QColor background = info.palette().color(QPalette::Window);
    QCOMPARE(ui(info).tabs()->palette().color(QPalette::Window), background);
    QCOMPARE(ui(info).entryDescription()->palette().color(QPalette::Base), background);
}

void TestInfoWindow::controlsNamedAfterTheirMembers()
{
    fakes::TestPlatform tp;
    // Form_Load is not called: the names must be in place once the constructor has run.
    prginfo info(tp.platform);
    verifyEveryControlNamedOnce(&info);
    QCOMPARE(info.findChild<QWidget*>(QStringLiteral("Image1[15]")), info.Image1[15]);
    QCOMPARE(info.findChild<QWidget*>(QStringLiteral("Label1[0]")), info.Label1[0]);
    QCOMPARE(info.findChild<QWidget*>(QStringLiteral("Image2_200")), info.Image2_200);
    // The arrays do not all start at 0: Label1 has an element 0 and Image2 has no control of that
    // name. The emblem's frames in Image1 run from 1 to 15.
    QVERIFY(!info.findChild<QWidget*>(QStringLiteral("Image2[0]")));
}

void TestInfoWindow::controlsStandInTheDesignedStacking()
{
    fakes::TestPlatform tp;
    // A file that exists with another length than the clip's leaves both the logo and the empty
    // player area shown. This is the state in which their stacking can be checked.
    tp.files.lengths[QStringLiteral("/opt/harnwick/harnwick.avi")] = {Status::Ok, 1000};
    Opened w(tp.platform);
    QWidget* page = ui(*w).tabs()->page(0);

    // Pages span the tab control, tab row included.
    QCOMPARE(ui(*w).modulesPanel()->mapTo(ui(*w).tabs(), QPoint(0, 0)), QPoint(7, 30));
    QCOMPARE(ui(*w).tabs()->geometry(), QRect(6, 64, 425, 297));
    // Auto-size labels keep their designed corner; the first letter stands above its frame.
    QCOMPARE(ui(*w).nameLetter(1)->pos(), QPoint(233, -8));
    QCOMPARE(ui(*w).title()->pos(), QPoint(52, 21));

    // The slogan is drawn over the clip length and over the second slogan.
    QVERIFY(ui(*w).slogan()->geometry().intersects(ui(*w).clipLength()->geometry()));
    QCOMPARE(page->childAt(ui(*w).clipLength()->geometry().center()), ui(*w).slogan());
    // Twenty ticks of 100 twips take the slogan from 4410 to 2410, about 160 pixels from the left,
    // where it crosses the second slogan.
    for (int tick = 0; tick < 20; ++tick)
        tp.timers.created[0]->fire();
    const QPoint overSecondSlogan(ui(*w).slogan()->x() + 10, ui(*w).secondSlogan()->geometry().center().y());
    // Makes sure that the chosen point lies within the second slogan. Otherwise finding the slogan
    // on top there would prove nothing about which of the two covers the other.
    QVERIFY(ui(*w).secondSlogan()->geometry().contains(overSecondSlogan));
    QCOMPARE(page->childAt(overSecondSlogan), ui(*w).slogan());

    // The empty player, a window of its own, covers the logo: a plain black area, for no real
    // player is made for a clip that does not play.
    QCOMPARE(page->childAt(ui(*w).logo()->geometry().center()), ui(*w).introPlayer());
    QCOMPARE(ui(*w).introPlayer()->geometry(), ui(*w).logo()->geometry());
    QVERIFY(tp.media.created.empty());
    // Opposite corners and the middle are sampled, so a border or a picture in the area would show
    // up as another colour.
    const QImage area = ui(*w).introPlayer()->grab().toImage();
    QCOMPARE(area.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(area.pixelColor(area.rect().center()), QColor(Qt::black));
    QCOMPARE(area.pixelColor(area.rect().bottomRight()), QColor(Qt::black));
    // The normal lettering lies over the hover lettering.
    QCOMPARE(w->childAt(ui(*w).lettering()->geometry().center()), ui(*w).lettering());
}

void TestInfoWindow::authorsPageShowsThePhotographs()
{
    fakes::TestPlatform tp;
    Opened w(tp.platform);
    // The photographs are the built-in pictures, decoded as Qt decodes them.
    const std::pair<platform::Image*, const char*> photos[] = {{ui(*w).guidePhoto(), "guide.bmp"},
                                                               {ui(*w).firstAuthorPhoto(), "author1.bmp"},
                                                               {ui(*w).secondAuthorPhoto(), "author2.jpg"}};
    for (const auto& [photo, file] : photos)
        QCOMPARE(photo->pixmap().toImage(), QImage(QStringLiteral(":/pictures/info/") + QLatin1String(file)));
    // Page 3 is entered from 1, 2 and 4 and left for 2, 4 and 0, so the strip must follow the page
    // in both directions and not just on the first visit.
    const QList<int> visits{1, 3, 2, 3, 4, 3, 0};
    for (int page : visits) {
        clickTab(*w, page);
        QCOMPARE(ui(*w).tabs()->selectedPage(), page);
        QCOMPARE(authorsStripShown(*w), page == 3);
        for (int other = 0; other < 5; ++other)
            QCOMPARE(ui(*w).tabs()->page(other)->isVisible(), other == page);
    }
    clickTab(*w, 3);
    QVERIFY(ui(*w).firstAuthorPhoto()->isVisible());
    QVERIFY(ui(*w).authorsText()->isVisible());
    QVERIFY(!ui(*w).modulesPanel()->isVisible());
}

void TestInfoWindow::hoverHighlightsUntilTheBareBackground_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<bool>("letteringSwapped");
    // Each step moves the mouse to the named place: C the Close button, T the title line,
    // S the tab control, L the lettering, B the bare background.
    QTest::newRow("onto Close") << "C" << true << false;
    // Leaving Close for another control does not undo the highlight. The rows ending in B show
    // that it takes the bare background to do so.
    QTest::newRow("Close, then the title line") << "CT" << true << false;
    QTest::newRow("Close, then the tab control") << "CS" << true << false;
    QTest::newRow("Close, then bare background") << "CTB" << false << false;
    QTest::newRow("onto the lettering") << "L" << false << true;
    // The first step hides the lettering, so the second, at the same point, meets the hover
    // picture. The swap must hold there, or the two would alternate under a resting mouse.
    QTest::newRow("lettering, then its hover picture beneath") << "LL" << false << true;
    QTest::newRow("lettering, then bare background") << "LSB" << false << false;
    QTest::newRow("both, then bare background") << "CLB" << false << false;
}

void TestInfoWindow::hoverHighlightsUntilTheBareBackground()
{
    QFETCH(QString, path);
    QFETCH(bool, highlighted);
    QFETCH(bool, letteringSwapped);
    fakes::TestPlatform tp;
    Opened w(tp.platform);
    for (QChar step : path) {
        QPoint at;
        switch (step.toLatin1()) {
        case 'C':
            at = centreIn(w.window, ui(*w).closeButton());
            break;
        case 'T':
            at = centreIn(w.window, ui(*w).title());
            break;
        case 'S':
            // Sixty pixels below the middle of the tab row lies within the page area, clear of the
            // headers.
            at = centreIn(w.window, ui(*w).tabs()->tabBar()) + QPoint(0, 60);
            break;
        case 'L':
            at = centreIn(w.window, ui(*w).lettering());
            break;
        case 'B':
            // The tab control begins at (6, 64), so this point near the window's top left corner
            // is outside it.
            at = QPoint(2, 2);
            break;
        }
        moveTo(w.window, at);
    }
    // Comparing a yes or no with the expected one serves both kinds of row. For rows without
    // highlight the exact blue is checked as well, since merely not being the highlight colour
    // would let a third colour through.
    QCOMPARE(titleColour(*w) == QColor(0xFF, 0x0F, 0x00), highlighted);
    QCOMPARE(ui(*w).closeButton()->font().bold(), highlighted);
    QCOMPARE(ui(*w).lettering()->isHidden(), letteringSwapped);
    if (!highlighted)
        QCOMPARE(titleColour(*w), QColor(0x00, 0x00, 0xFF));
    if (path.endsWith(QLatin1Char('B')))
        QCOMPARE(ui(*w).titlePanel()->palette().color(QPalette::Window), w->palette().color(QPalette::Button));
}

void TestInfoWindow::onlyCloseAndBareBackgroundHide_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("hides");
    QTest::newRow("Close button") << 0 << "Cloze" << true;
    QTest::newRow("bare corner") << 0 << "corner" << true;
    // This row and the next click the same point on different pages. On page 0 the photograph is
    // hidden, so the click falls through to the window and hides it; on page 3 the photograph
    // takes the click.
    QTest::newRow("where the hidden photograph would be") << 0 << "Picture2" << true;
    QTest::newRow("photograph on the Authors page") << 3 << "Picture2" << false;
    QTest::newRow("photograph caption") << 3 << "Label3" << false;
    QTest::newRow("title line") << 0 << "Label1" << false;
    QTest::newRow("lettering") << 0 << "Image7" << false;
    QTest::newRow("tab control background") << 0 << "tab" << false;
    QTest::newRow("black panel label") << 0 << "Label6" << false;
    QTest::newRow("logo") << 0 << "Image8" << false;
    QTest::newRow("text box") << 2 << "Text2" << false;
    QTest::newRow("tab header") << 0 << "header" << false;
}

void TestInfoWindow::onlyCloseAndBareBackgroundHide()
{
    QFETCH(int, page);
    QFETCH(QString, target);
    QFETCH(bool, hides);
    fakes::TestPlatform tp;
    Opened w(tp.platform);
    clickTab(*w, page);
    // The places are worked out after the page is chosen and before the click, in window
    // coordinates. Each target in the rows needs an entry here, since value() answers (0, 0) for
    // an unknown name.
    const QMap<QString, QPoint> places{
        {QStringLiteral("Cloze"), centreIn(w.window, ui(*w).closeButton())},
        {QStringLiteral("corner"), QPoint(2, 2)},
        {QStringLiteral("Picture2"), ui(*w).firstAuthorPhoto()->geometry().center() + QPoint(0, 20)},
        {QStringLiteral("Label3"), centreIn(w.window, ui(*w).firstAuthorCaption())},
        {QStringLiteral("Label1"), centreIn(w.window, ui(*w).title())},
        {QStringLiteral("Image7"), centreIn(w.window, ui(*w).lettering())},
        {QStringLiteral("tab"), ui(*w).tabs()->mapTo(w.window, QPoint(420, 290))},
        {QStringLiteral("Label6"), centreIn(w.window, ui(*w).firstModule())},
        {QStringLiteral("Image8"), centreIn(w.window, ui(*w).logo())},
        {QStringLiteral("Text2"), centreIn(w.window, ui(*w).entryDescription())},
        {QStringLiteral("header"),
         ui(*w).tabs()->tabBar()->mapTo(w.window, ui(*w).tabs()->tabBar()->tabRect(4).center())},
    };
    clickAt(w.window, places.value(target));
    QCOMPARE(w->isHidden(), hides);
    // Hidden is not destroyed: the window object must survive the click, unlike after the close
    // box.
    QVERIFY(!w.window.isNull());
}

namespace {
// Every object a screen reader reaches from iface, going down from parent to child.
void collectReadable(QAccessibleInterface* iface, QSet<QObject*>& found)
{
    // The starting interface itself is not added, only what lies below it. The descent ends at
    // interfaces without children.
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        found.insert(child->object());
        collectReadable(child, found);
    }
}
} // namespace

void TestInfoWindow::screenReadersGetNamesAndNoDecoration()
{
    fakes::TestPlatform tp;
    Opened w(tp.platform);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.window);
    QCOMPARE(window->role(), QAccessible::Window);
    QSet<QObject*> readable;
    collectReadable(window, readable);
    QList<QWidget*> decoration{w->Image7, w->Image6,  w->Image2_200, w->Image4,
                               w->Image9, w->Image10, w->Image11,    w->Image12};
    for (int i = 1; i <= 15; ++i)
        decoration.append(w->Image1[i]);
    // The product's name spelled downwards is read once, from its first letter; the clip's length
    // is not read.
    decoration.append({w->Label14, w->Label15, w->Label16, w->Label17, w->Label5});
    for (QWidget* picture : decoration)
        QVERIFY2(!readable.contains(picture), qPrintable(picture->objectName()));
    for (QWidget* named :
         std::initializer_list<QWidget*>{w->Image8, w->Picture1, w->Image2[1], w->Cloze, w->Label13, w->ImageCombo1})
        QVERIFY2(readable.contains(named), qPrintable(named->objectName()));
    QCOMPARE(QAccessible::queryAccessibleInterface(w->Label13)->text(QAccessible::Name),
             QString::fromLatin1(advert::kMainProductName));
    const auto pickerLabels = QAccessible::queryAccessibleInterface(w->ImageCombo1)->relations(QAccessible::Label);
    QCOMPARE(pickerLabels.size(), 1);
    QCOMPARE(pickerLabels.front().first->text(QAccessible::Name), QStringLiteral("Program from Harnwick"));
    QCOMPARE(w->ImageCombo1->accessibleDescription(), w->ImageCombo1->currentText());
    const std::pair<QPlainTextEdit*, const char*> boxes[] = {{w->Text1, "About Letter Works"},
                                                             {w->Text2, "About the chosen program"},
                                                             {w->Text3, "About the authors"},
                                                             {w->Text4, "Home pages"}};
    for (const auto& [box, name] : boxes) {
        QVERIFY(readable.contains(box));
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), QLatin1String(name));
    }
}

void TestInfoWindow::keysHideAsCloseDoes_data()
{
    QTest::addColumn<bool>("closeFocused");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("hides");
    QTest::newRow("Escape on the tab row") << false << int(Qt::Key_Escape) << true;
    QTest::newRow("Escape on Close") << true << int(Qt::Key_Escape) << true;
    QTest::newRow("Return on Close") << true << int(Qt::Key_Return) << true;
    // Return works only through the focused Close button, whereas Escape hides the window from the
    // tab row as well.
    QTest::newRow("Return on the tab row") << false << int(Qt::Key_Return) << false;
}

void TestInfoWindow::keysHideAsCloseDoes()
{
    QFETCH(bool, closeFocused);
    QFETCH(int, key);
    QFETCH(bool, hides);
    fakes::TestPlatform tp;
    Opened w(tp.platform);
    QApplication::setActiveWindow(w.window);
    QVERIFY(QTest::qWaitForWindowActive(w.window));
    if (closeFocused)
        ui(*w).closeButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_COMPARE(w->isHidden(), hides);
    QVERIFY(!w.window.isNull());
    QCOMPARE(ui(*w).closeButton()->accessibleDescription(), QStringLiteral("Keys: Esc, Return"));
    QCOMPARE(w->accessibleDescription(), QStringLiteral("Key: Esc close"));
}

// Found from the bindings themselves: a key bound without its description fails.
void TestInfoWindow::everyBoundKeyIsDescribed()
{
    fakes::TestPlatform tp;
    Opened w(tp.platform);
    verifyEveryBoundKeyDescribed(w.window);
}

void TestInfoWindow::focusMovesInTheDesignedOrder()
{
    fakes::TestPlatform tp;
    Opened w(tp.platform);
    QApplication::setActiveWindow(w.window);
    QTRY_COMPARE(QApplication::focusWidget(), ui(*w).tabs()->tabBar());
    // Page 2 holds the picker and the entry's text box, so they take part in the Tab order. The
    // click also leaves the focus on the tab row, from which the list starts.
    clickTab(*w, 2);
    // Four stops and five presses: reaching Close a second time shows that the order is a closed
    // ring.
    const QList<QWidget*> expected{ui(*w).closeButton(), ui(*w).picker(), ui(*w).entryDescription(),
                                   ui(*w).tabs()->tabBar(), ui(*w).closeButton()};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestInfoWindow::hiddenWindowKeepsItsStateAndKeepsTicking()
{
    fakes::TestPlatform tp;
    tp.files.lengths[QStringLiteral("/opt/harnwick/harnwick.avi")] = {Status::Ok, kClipLength};
    Opened w(tp.platform);
    clickTab(*w, 2);
    ui(*w).picker()->setCurrentIndex(4);
    // Index 4 is entry number 5, as the check after showing again confirms: numbers start at 1 and
    // indexes at 0.
    emit ui(*w).picker()->activated(4);
    moveTo(w.window, centreIn(w.window, ui(*w).closeButton()));
    clickAt(w.window, centreIn(w.window, ui(*w).closeButton()));
    QVERIFY(w->isHidden());

    for (int tick = 0; tick < 3; ++tick)
        tp.timers.created[0]->fire();
    // Three ticks while hidden move the slogan by 300, from 4410 to 4110, and hide frames 1 to 3,
    // leaving 12 with frame 4 first.
    QCOMPARE(w->label12Left(), 4110.0f);
    QCOMPARE(visibleEmblemFrames(*w).size(), 12);
    QCOMPARE(visibleEmblemFrames(*w).first(), 4);

    platform::showAndRaise(w.window);
    QVERIFY(w->isVisible());
    QCOMPARE(ui(*w).tabs()->selectedPage(), 2);
    QCOMPARE(ui(*w).picker()->selectedNumber(), 5);
    QVERIFY(!ui(*w).entryPicture(5)->isHidden());
    QVERIFY(ui(*w).closeButton()->font().bold());
    // Showing the window again is not a new loading: the file was asked about once, and one player
    // was given one clip.
    QCOMPARE(tp.files.asked.size(), 1);
    QCOMPARE(tp.media.created.size(), std::size_t(1));
    QCOMPARE(tp.media.created[0]->clips.size(), 1);
}

void TestInfoWindow::closeBoxDestroysAndNextOpeningStartsAfresh()
{
    fakes::TestPlatform tp;
    tp.files.lengths[QStringLiteral("/opt/harnwick/harnwick.avi")] = {Status::Ok, kClipLength};
    auto opened = std::make_unique<Opened>(tp.platform);
    QPointer<prginfo> first = opened->window;
    clickTab(*first, 3);
    ui(*first).picker()->setCurrentIndex(2);
    emit ui(*first).picker()->activated(2);
    // Page, picker, slogan and emblem are all moved away from their starting state, so the checks
    // on the second window would notice something carried over.
    for (int tick = 0; tick < 5; ++tick)
        tp.timers.created[0]->fire();
    // These pointers turn null only if the timer and the player are destroyed, which shows that
    // both go with the window.
    QPointer<platform::Timer> timer = tp.timers.created[0];
    QPointer<platform::MediaPlayer> player = tp.media.created[0];

    QVERIFY(first->close());
    // The window disappears at once, but the object lives on until the deferred delete is handled
    // in the next step.
    QVERIFY(first->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(timer.isNull());
    QVERIFY(player.isNull());
    opened.reset();

    Opened second(tp.platform);
    QCOMPARE(ui(*second).tabs()->selectedPage(), 0);
    QVERIFY(!authorsStripShown(*second));
    QCOMPARE(ui(*second).picker()->selectedNumber(), 18);
    QCOMPARE(second->label12Left(), 4410.0f);
    QCOMPARE(seenEmblemFrame(*second), 1);
    // The second opening asks for the length again and gets a player of its own, so both counts go
    // up by one.
    QCOMPARE(tp.files.asked.size(), 2);
    QCOMPARE(tp.media.created.size(), std::size_t(2));
    QCOMPARE(tp.media.created[1]->clips.size(), 1);
}

// The threads of this process that Qt's thread pools started.
int pooledThreads() { return int(support::threadNames().count(support::kPooledThreadName)); }

// Qt fills large areas on threads of a pool of its own, whose idle threads stay for 30 s: the
// catalogue page's scroll bars have it start some. Closed, the window leaves none behind.
void TestInfoWindow::closeBoxLeavesNoPaintingThread()
{
    fakes::TestPlatform tp;
    Opened opened(tp.platform);
    clickTab(*opened, 2);
    opened->grab();
    // Guards the test itself: had drawing started no pooled threads, finding none at the end would
    // prove nothing.
    QVERIFY(pooledThreads() > 0);
    QVERIFY(opened->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(opened.window.isNull());
    // Threads end in their own time, hence the wait. Its 2 s limit lies far below the 30 s idle
    // time, so threads that merely ran out their time would come too late to pass.
    QTRY_COMPARE_WITH_TIMEOUT(pooledThreads(), 0, 2000);
}

void TestInfoWindow::openingsInARowAddNoMemory()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer's allocator keeps books of its own");
#endif
    fakes::TestPlatform tp;
    // With a length other than the clip's no media player is made, so the fake's list of players,
    // which is not cleared between openings, stays empty and adds nothing.
    tp.files.lengths[QStringLiteral("/opt/harnwick/harnwick.avi")] = {Status::Ok, 1000};
    // The first openings fill what is made once for the process (fonts, the style's drawings):
    // about 65 kB over the first 30.
    for (int warm = 0; warm < 30; ++warm)
        openLookAroundAndClose(tp);
    // Something Qt makes once may still fall in one block; what each opening keeps falls in all.
    QList<qint64> added;
    for (int block = 0; block < 3; ++block) {
        const qint64 before = support::heapBytesInUse();
        for (int opening = 0; opening < 20; ++opening)
            openLookAroundAndClose(tp);
        // The smallest of the three differences is judged, against 4096 bytes for 20 openings, or
        // about 204 bytes each. A block that caught a single allocation is outvoted, while
        // something kept by each opening raises all three.
        added << support::heapBytesInUse() - before;
    }
    // Each opening used to keep about 30 kB of pictures and drawings in Qt's caches.
    QVERIFY2(*std::min_element(added.begin(), added.end()) < 4096,
             qPrintable(QStringLiteral("bytes kept by three blocks of 20 openings: %1, %2, %3")
                            .arg(added[0])
                            .arg(added[1])
                            .arg(added[2])));
}

void TestInfoWindow::sloganWrapsOnlyBelowMinus3000()
{
    fakes::TestPlatform tp;
    Opened w(tp.platform);
    clickTab(*w, 1); // the slogan moves on whatever page is shown
    auto tick = [&] {
        tp.timers.created[0]->fire();
        return w->label12Left();
    };
    // After 74 ticks the slogan stands at 4410 - 7400 = -2990, the last step above the limit.
    for (int n = 1; n <= 74; ++n)
        QCOMPARE(tick(), 4410.0f - 100.0f * n);
    QCOMPARE(w->label12Left(), -2990.0f);
    QCOMPARE(tick(), 6300.0f); // -3090
    // From 6300, 93 steps of 100 end exactly on -3000. This tells below the limit from at the
    // limit: the slogan stays for this tick and wraps on the next, when it would be at -3100.
    for (int n = 1; n <= 93; ++n)
        tick();
    QCOMPARE(w->label12Left(), -3000.0f); // not below -3000: stays
    QCOMPARE(ui(*w).slogan()->x(), -200);
    QCOMPARE(tick(), 6300.0f); // -3100
    QCOMPARE(ui(*w).slogan()->x(), 420);
    QCOMPARE(ui(*w).slogan()->y(), 276);
}

void TestInfoWindow::emblemStepsThroughFifteenFrames()
{
    fakes::TestPlatform tp;
    Opened w(tp.platform);
    // Each of the first 14 ticks hides the topmost frame that is left: after tick 3, frames 4 to
    // 15 remain and 4 is seen.
    for (int tick = 1; tick <= 14; ++tick) {
        tp.timers.created[0]->fire();
        QList<int> expected;
        for (int i = tick + 1; i <= 15; ++i)
            expected << i;
        QCOMPARE(visibleEmblemFrames(*w), expected);
        QCOMPARE(seenEmblemFrame(*w), tick + 1);
    }
    for (int tick = 15; tick <= 45; ++tick) {
        tp.timers.created[0]->fire();
        // From tick 15 on a single frame is shown at a time, in a cycle of 15: tick 15 gives frame
        // 1, tick 29 gives 15, and tick 30 gives 1 again.
        const int frame = (tick - 15) % 15 + 1;
        QCOMPARE(visibleEmblemFrames(*w), QList<int>{frame});
        QCOMPARE(seenEmblemFrame(*w), frame);
    }
}

// There are three outcomes: a missing file shows the logo alone, the exact length shows the player
// alone and plays, and another or unreadable length shows both and plays nothing.
void TestInfoWindow::introClipDecision_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("playerAccepts");
    QTest::addColumn<bool>("logoShown");
    QTest::addColumn<bool>("playerShown");
    QTest::addColumn<bool>("played");
    const int ok = int(Status::Ok);
    QTest::newRow("missing") << int(Status::NotFound) << qint64(0) << true << true << false << false;
    QTest::newRow("exact length") << ok << kClipLength << true << false << true << true;
    QTest::newRow("one byte less") << ok << kClipLength - 1 << true << true << true << false;
    QTest::newRow("one byte more") << ok << kClipLength + 1 << true << true << true << false;
    QTest::newRow("empty file") << ok << qint64(0) << true << true << true << false;
    QTest::newRow("length unreadable") << int(Status::Failed) << qint64(0) << true << true << true << false;
    // The logo does not come back when the player refuses the clip: the length alone decides what
    // is shown.
    QTest::newRow("player refuses the clip") << ok << kClipLength << false << false << true << true;
}

void TestInfoWindow::introClipDecision()
{
    QFETCH(int, status);
    QFETCH(qint64, bytes);
    QFETCH(bool, playerAccepts);
    QFETCH(bool, logoShown);
    QFETCH(bool, playerShown);
    QFETCH(bool, played);
    const QString clip = QStringLiteral("/opt/harnwick/harnwick.avi");
    fakes::TestPlatform tp;
    // A missing file is expressed by leaving the fake without an entry for the path.
    if (status != int(Status::NotFound))
        tp.files.lengths[clip] = {Status(status), bytes};
    tp.media.accept = playerAccepts;
    // Opened would run past the moments examined here, so the window is built by hand: no player
    // after construction, none after loading or showing, and one only when the posted events have
    // run.
    auto* window = new prginfo(tp.platform);
    QVERIFY(tp.media.created.empty());
    window->Form_Load();

    QCOMPARE(tp.files.asked, QStringList{clip});
    QCOMPARE(!ui(*window).logo()->isHidden(), logoShown);
    QCOMPARE(!ui(*window).introPlayer()->isHidden(), playerShown);
    // The window paints its first frame before the player is made, which loads the media module.
    window->show();
    QVERIFY(tp.media.created.empty());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::sendPostedEvents();
    // The real player is made for a clip that is to play, and for nothing else.
    QCOMPARE(tp.media.created.size(), std::size_t(played ? 1 : 0));
    if (played) {
        QCOMPARE(tp.media.created[0]->clips, QStringList{clip});
        QCOMPARE(ui(*window).introPlayer()->player(), tp.media.created[0]);
    }
    delete window;
}

void TestInfoWindow::introClipDecisionOnRealFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("logoShown");
    QTest::addColumn<bool>("playerShown");
    QTest::addColumn<bool>("played");
    QTest::newRow("no such file") << "none" << qint64(0) << true << false << false;
    QTest::newRow("exact length") << "file" << kClipLength << false << true << true;
    QTest::newRow("one byte less") << "file" << kClipLength - 1 << true << true << false;
    QTest::newRow("one byte more") << "file" << kClipLength + 1 << true << true << false;
    // A folder of that name exists but has no length: neither missing nor a clip.
    QTest::newRow("a folder of that name") << "folder" << qint64(0) << true << true << false;
    // A link counts as what it points to; one that points nowhere is a missing file.
    QTest::newRow("a broken link") << "broken link" << qint64(0) << true << false << false;
    QTest::newRow("a link to a clip of that length") << "link" << kClipLength << false << true << true;
}

void TestInfoWindow::introClipDecisionOnRealFiles()
{
    QFETCH(QString, kind);
    QFETCH(qint64, bytes);
    QFETCH(bool, logoShown);
    QFETCH(bool, playerShown);
    QFETCH(bool, played);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString clip = folder.filePath(QStringLiteral("harnwick.avi"));
    if (kind == QLatin1String("file")) {
        QFile file(clip);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(bytes));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(clip));
    } else if (kind.endsWith(QLatin1String("link"))) {
        const QString target = folder.filePath(QStringLiteral("elsewhere.avi"));
        if (kind == QLatin1String("link")) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(bytes));
        }
        QVERIFY(QFile::link(target, clip));
    }
    fakes::TestPlatform tp;
    FolderFiles files(folder.path());
    platform::Platform platform{tp.clock, tp.dialogs,       tp.sound,    tp.timers, files,
                                tp.media, tp.notifications, tp.keyboard, [] {}};
    Opened w(platform);

    QCOMPARE(!ui(*w).logo()->isHidden(), logoShown);
    QCOMPARE(!ui(*w).introPlayer()->isHidden(), playerShown);
    QCOMPARE(tp.media.created.size(), std::size_t(played ? 1 : 0));
    if (played)
        QCOMPARE(tp.media.created[0]->clips, QStringList{clip});
}

void TestInfoWindow::clipPathAtTheRootKeepsBothSeparators()
{
    fakes::TestPlatform tp;
    // Folder, separator and name are joined as they stand, so the root folder's own slash stays
    // and the path begins with two.
    tp.files.folder = QStringLiteral("/");
    Opened w(tp.platform);
    QCOMPARE(tp.files.asked, QStringList{QStringLiteral("//harnwick.avi")});
}

void TestInfoWindow::playerMadeForTheClipFillsTheArea()
{
    fakes::TestPlatform tp;
    tp.files.lengths[QStringLiteral("/opt/harnwick/harnwick.avi")] = {Status::Ok, kClipLength};
    Opened w(tp.platform);
    QCOMPARE(tp.media.created.size(), std::size_t(1));
    fakes::MediaPlayer* player = tp.media.created[0];
    QCOMPARE(player->parentWidget(), ui(*w).introPlayer());
    // The player's geometry is relative to the area that is its parent, so filling the area means
    // equalling its rect(). The wait allows for a size that is set after the player is made.
    QTRY_COMPARE(player->geometry(), ui(*w).introPlayer()->rect());
    QVERIFY(player->isVisible());
    // It lies where the area lies, over the logo.
    QCOMPARE(ui(*w).tabs()->page(0)->childAt(ui(*w).logo()->geometry().center()), player);
}

void TestInfoWindow::designedPicturesAreBuiltIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    const QSize icon(32, 32);
    for (const char* name : {"window_icon.png", "lettering_normal.png", "lettering_hover.png", "image200.png",
                             "product2_icon.png", "module2.png", "module3.png"})
        QTest::newRow(name) << QString::fromLatin1(name) << icon;
    QTest::newRow("guide") << "guide.bmp" << QSize(45, 60);
    QTest::newRow("author1") << "author1.bmp" << QSize(45, 60);
    QTest::newRow("author2") << "author2.jpg" << QSize(45, 61);
    QTest::newRow("logo") << "logo.bmp" << QSize(97, 73);
    QTest::newRow("module1") << "module1.png" << QSize(40, 40);
    QTest::newRow("module4") << "module4.png" << QSize(16, 16);
    for (int i = 1; i <= 15; ++i) {
        // The number is padded to two digits, so 1 gives emblem_01.png and 15 gives emblem_15.png.
        // The catalogue and image list names below are built in the same way.
        const QString name = QStringLiteral("emblem_%1.png").arg(i, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(name)) << name << icon;
    }
    for (int k = 1; k <= catalogue::kEntries; ++k) {
        const QString name = QStringLiteral("catalogue/entry_%1.png").arg(k, 2, 10, QLatin1Char('0'));
        // Entries 3 and 7 have sizes of their own, 40 and 30 pixels square; the others share the
        // 32-pixel size.
        QTest::newRow(qPrintable(name)) << name << (k == 3 ? QSize(40, 40) : k == 7 ? QSize(30, 30) : icon);
    }
    for (int i = 1; i <= 24; ++i) {
        const QString name = QStringLiteral("imagelist/%1.bmp").arg(i, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(name)) << name << QSize(16, 16);
    }
}

void TestInfoWindow::designedPicturesAreBuiltIn()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage picture(QStringLiteral(":/pictures/info/") + name);
    // A path that is not among the built-in resources gives a null image rather than an error, so
    // this check names the missing picture before the sizes are compared.
    QVERIFY2(!picture.isNull(), qPrintable(name));
    QCOMPARE(picture.size(), size);
}

void TestInfoWindow::screenshotsOfAllPages()
{
    fakes::TestPlatform tp;
    Opened w(tp.platform);
    // mkpath also creates missing parent folders and succeeds if the folder already exists.
    // HARNWICK_ARTIFACTS must be a string literal, since it is joined to the file name at compile
    // time below.
    QVERIFY(QDir().mkpath(QStringLiteral(HARNWICK_ARTIFACTS)));
    for (int page = 0; page < 5; ++page) {
        clickTab(*w, page);
        // The pictures are named info-page0 to info-page4, so a later run replaces them. save()
        // answers false when a file cannot be written, and the test then fails.
        QVERIFY(w->grab().save(QStringLiteral(HARNWICK_ARTIFACTS "/info-page%1-offscreen.png").arg(page)));
    }
}

// Supplies main() with the application object that the widgets need. The class with Q_OBJECT is
// defined in this source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestInfoWindow)
#include "tst_info_window.moc"
