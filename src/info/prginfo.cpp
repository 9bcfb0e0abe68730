// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/prginfo.h"

#include "info/Advert.h"
#include "info/Catalogue.h"
#include "info/TabControl.h"
#include "platform/Accessibility.h"
#include "platform/DeferredPlayer.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "platform/Resources.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "platform/Widgets.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstddef>
#include <vector>

using platform::designFont;
using platform::twipsRect;

namespace {

// A designed colour written as #RRGGBB.
QColor rgb(QRgb value) { return QColor(value); }

constexpr qint64 kIntroClipLength = 1069056;
// The slogan's positions and step are in twips, like the designed rectangles, not in pixels.
constexpr float kSloganStep = 100;
constexpr float kSloganLeftmost = -3000;
constexpr float kSloganRestart = 6300;
constexpr int kTabRowHeight = 20;
const QColor kTitleBlue = rgb(0x0000FF);
const QColor kTitleHover = rgb(0xFF0F00);
const QColor kCaptionPurple = rgb(0x800080);

// The catalogue's pictures in their designed stacking order on the tab control, in the three
// runs that other controls separate (see stackControls); the earlier lies on top.
constexpr int kPicturesBeneathPlayer[] = {18, 19};
constexpr int kPicturesBeneathSlogan[] = {14, 13, 9, 8, 7, 3, 2, 5};
constexpr int kPicturesBeneathEntryCaptions[] = {17, 12, 11, 10, 16, 15, 4, 6, 1};

// The length of the run is deduced from the array, so a run can grow without a change here. Each
// comparison adds 0 or 1.
template <std::size_t Size>
constexpr int timesIn(const int (&run)[Size], int picture)
{
    int times = 0;
    for (int stacked : run)
        times += stacked == picture;
    return times;
}

template <std::size_t... Sizes>
constexpr bool stacksEachPictureOnce(const int (&... runs)[Sizes])
{
    // The lengths must add up to the catalogue: 2 + 8 + 9 = 19. Together with the loop below this
    // also rules out numbers outside 1 to 19, since the 19 valid ones already fill all the places.
    if ((Sizes + ...) != catalogue::kEntries)
        return false;
    for (int picture = 1; picture <= catalogue::kEntries; ++picture) {
        // A forgotten picture counts 0 over all runs and one named twice counts 2; either fails.
        if ((timesIn(runs, picture) + ...) != 1)
            return false;
    }
    return true;
}
static_assert(stacksEachPictureOnce(kPicturesBeneathPlayer, kPicturesBeneathSlogan, kPicturesBeneathEntryCaptions),
              "the stacking order must name each catalogue picture exactly once");

QString latin(const char* text) { return QString::fromLatin1(text); }

QPixmap picture(const char* name) { return platform::loadPicture(QStringLiteral(":/pictures/info/") + latin(name)); }

// The pictures Qt draws as icons are decoded once for the process: Qt keys what it draws of an
// icon by the identity of its picture, and pictures decoded anew at every opening would leave a
// key behind each time, which Qt 6.4 keeps for good.
const QIcon& infoWindowIcon()
{
    static const QIcon icon(picture("window_icon.png"));
    return icon;
}

const ImageList& catalogueIcons()
{
    // Built at the first call and kept until the process ends, so the combo of each window can
    // hold a reference to it. The first call must come after the application object exists,
    // because the list makes pixmaps.
    static const ImageList icons = [] {
        ImageList list(QSize(16, 16), rgb(0xC0C0C0));
        for (const catalogue::IconPicture& icon : catalogue::kIcons)
            list.add(latin(icon.key),
                     platform::loadImage(QStringLiteral(":/pictures/info/imagelist/") + latin(icon.file)));
        return list;
    }();
    return icons;
}

// Bits that can be combined: Centred | AutoSize is 3, and newLabel tests each bit by itself.
enum LabelStyle { Plain = 0, Centred = 1, AutoSize = 2 };

// A transparent designed label; auto-size labels keep the designed top-left corner.
platform::Label* newLabel(QWidget* parent, const QString& caption, const QRect& rect, const QFont& font,
                          const QColor& color, int style = Plain)
{
    auto* label = new platform::Label(parent);
    label->setFont(font);
    label->setForeColor(color);
    label->setCentred(style & Centred);
    label->setGeometry(rect);
    label->setCaption(caption);
    label->setAutoSize(style & AutoSize);
    return label;
}

platform::Image* newImage(QWidget* parent, const char* pictureName, const QRect& rect, bool stretch = false)
{
    auto* image = new platform::Image(parent);
    image->setPicture(picture(pictureName), stretch);
    image->setGeometry(rect);
    return image;
}

// A photograph in a sunken box, drawn from the box's top-left corner and cut off by its border.
platform::Image* newPictureBox(QWidget* parent, const char* pictureName, const QRect& rect)
{
    auto* box = new platform::Image(parent);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(2);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setPixmap(picture(pictureName));
    box->setGeometry(rect);
    // Starts hidden, since the window opens on page 0; SSTab1_Click shows the photographs with the
    // Authors page.
    box->hide();
    return box;
}

QPlainTextEdit* newTextBox(QWidget* parent, const QRect& rect, const QFont& font, bool readOnly)
{
    auto* box = new QPlainTextEdit(parent);
    box->setFont(font);
    box->setGeometry(rect);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setReadOnly(readOnly);
    // The Tab key leaves the box instead of typing a tab, which keeps the chain of orderFocus
    // unbroken even in the editable Text1.
    box->setTabChangesFocus(true);
    // Tab stops of eight average characters, as a plain edit control has them.
    box->setTabStopDistance(8 * box->fontMetrics().averageCharWidth());
    return box;
}

void setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    // palette() gives the current palette, of which a copy is changed and set again, so the
    // widget's other colours stay. The automatic fill makes Qt paint the background of a plain
    // widget at all.
    QPalette p = widget->palette();
    p.setColor(role, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void setBold(QWidget* widget, bool bold)
{
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

} // namespace

prginfo::prginfo(platform::Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ImageList16x16(catalogueIcons()), platform_(platform)
{
    platform::readAsWindow(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Program Informations"));
    setWindowIcon(infoWindowIcon());
    setFont(designFont(QStringLiteral("Tahoma"), 9.75));
    setFixedSize(twipsRect(0, 0, 6540, 5460).size());
    setMouseTracking(true);

    buildTopStrip();
    buildTabControl();
    buildMainProductPage();
    buildSecondProductPage();
    buildCataloguePage();
    buildTextPages();
    stackControls();
    orderFocus();
    nameForScreenReaders();
    platform::keepMouseToControls(this);

    Timer1 = platform_.timers.create(Frame1);
    connect(Timer1, &platform::Timer::tick, this, &prginfo::Timer1_Timer);
    Timer1->setPeriod(platform::kTimerPeriodMs);
    nameControls();
}

// Nothing this window drew is drawn again: the close box destroys it and the next opening is a
// window of its own.
prginfo::~prginfo()
{
    platform::forgetDrawnCopies();
    platform::endIdlePaintingThreads();
}

void prginfo::buildTopStrip()
{
    Picture3 = newPictureBox(this, "author2.jpg", twipsRect(4350, 15, 675, 900));
    Picture2 = newPictureBox(this, "author1.bmp", twipsRect(2505, 15, 675, 900));
    Picture1 = newPictureBox(this, "guide.bmp", twipsRect(735, 15, 675, 900));

    Cloze = new QPushButton(QStringLiteral("Close"), this);
    Cloze->setFont(designFont(QStringLiteral("Arial"), 8.25));
    Cloze->setGeometry(twipsRect(60, 255, 600, 390));
    QPalette p = Cloze->palette();
    p.setColor(QPalette::Button, rgb(0xFFC0C0));
    Cloze->setPalette(p);
    Cloze->setMouseTracking(true);
    Cloze->installEventFilter(this);
    connect(Cloze, &QPushButton::clicked, this, &prginfo::Cloze_Click);
    // Escape closes, as Close does; Return presses it when it has the focus, as in the alarm window.
    Cloze->setShortcut(QKeySequence(Qt::Key_Escape));
    platform::pressOnEnter({Cloze});
    platform::describeKeys(Cloze, {Qt::Key_Escape, Qt::Key_Return});
    platform::describeWindowKey(this, QKeySequence(Qt::Key_Escape), QStringLiteral("close"));

    const QFont captionFont = designFont(QStringLiteral("Comic Sans MS"), 9.75, true);
    Label4 = newLabel(this, QStringLiteral("Author ") + latin(advert::kSecondAuthor), twipsRect(4995, 195, 1080, 600),
                      captionFont, kCaptionPurple, Centred);
    Label3 = newLabel(this, QStringLiteral("Author ") + latin(advert::kFirstAuthor), twipsRect(3195, 210, 960, 600),
                      captionFont, kCaptionPurple, Centred);
    Label2 = newLabel(this, QStringLiteral(" Our Hon. GUIDE "), twipsRect(1380, 225, 1020, 600), captionFont,
                      kCaptionPurple, Centred);
    for (platform::Label* caption : {Label4, Label3, Label2})
        caption->hide();
    Label1[0] =
        newLabel(this, QStringLiteral("Informations About programs and Authors"), twipsRect(780, 315, 4950, 345),
                 designFont(QStringLiteral("Comic Sans MS"), 12, true), kTitleBlue, AutoSize);

    Image7 = newImage(this, "lettering_normal.png", twipsRect(5970, 45, 480, 480));
    connect(Image7, &platform::Image::mouseMoved, this, &prginfo::Image7_MouseMove);
    Image6 = newImage(this, "lettering_hover.png", twipsRect(5970, 45, 480, 480));
}

void prginfo::buildTabControl()
{
    // The order gives the pages their numbers from 0. The build methods ask for pages by number,
    // and SSTab1_Click knows the Authors page as 3, so a caption added in between means changing
    // those too.
    const QStringList captions{latin(advert::kMainProductTitle), latin(advert::kSecondProductName),
                               QStringLiteral("From Harnwick"), QStringLiteral("Authors"), QStringLiteral("Homepages")};
    SSTab1 = new TabControl(captions, kTabRowHeight, this);
    SSTab1->setFont(designFont(QStringLiteral("Verdana"), 8.25));
    SSTab1->setTabCaptionColor(rgb(0x000080));
    SSTab1->setGeometry(twipsRect(90, 960, 6375, 4455));
    connect(SSTab1, &TabControl::pageSelected, this, &prginfo::SSTab1_Click);
}

void prginfo::buildMainProductPage()
{
    QWidget* page = SSTab1->page(0);
    Frame1 = new platform::Frame(QString(), page);
    Frame1->setGeometry(twipsRect(105, 450, 4035, 3600));
    setBackground(Frame1, QPalette::Window, rgb(0x000000));
    buildModulesPanel();
    Frame2 = new platform::Frame(QString(), page);
    Frame2->setGeometry(twipsRect(4200, 345, 2055, 2385));
    buildTitlePanel();

    // The frames of the emblem all share one rectangle. They start out shown, and Timer1_Timer
    // hides them one by one; after the first round one frame is visible at a time. The number is
    // padded to two digits: 7 gives emblem_07.png.
    for (int i = 1; i <= 15; ++i) {
        const QByteArray name = QStringLiteral("emblem_%1.png").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        Image1[i] = newImage(page, name.constData(), twipsRect(4185, 3135, 480, 660), true);
    }
    Label12 = newLabel(page, latin(advert::kSlogan), twipsRect(4410, 4140, 3345, 225),
                       designFont(QStringLiteral("Times New Roman"), 9.75, true), kTitleBlue, AutoSize);
    // The same left edge as in the rectangle above; the timer moves the slogan on from this value,
    // so the two must agree.
    label12Left_ = 4410;
    Image2_200 = newImage(page, "image200.png", twipsRect(30, 2445, 480, 480));
    Image2_200->hide();
    Label5 = newLabel(page, QStringLiteral("1069056"), twipsRect(5670, 4170, 630, 210),
                      designFont(QStringLiteral("Arial"), 8.25), palette().color(QPalette::Dark), AutoSize);
    Label22 = newLabel(page, latin(advert::kSecondSlogan), twipsRect(420, 4125, 3030, 255),
                       designFont(QStringLiteral("Verdana"), 9, true), rgb(0x808080), Centred);
    Image8 = newImage(page, "logo.bmp", twipsRect(4725, 2940, 1455, 1095));
    Image8->setToolTip(QStringLiteral("Harnwick"));
    MediaPlayer1 = new platform::DeferredPlayer(platform_.media, page);
    // Shares its rectangle with Image8; PlayIntroClip decides between the two.
    MediaPlayer1->setGeometry(twipsRect(4725, 2940, 1455, 1095));
}

void prginfo::buildModulesPanel()
{
    const QFont text = designFont(QStringLiteral("Verdana"), 8.25);
    Label8 = newLabel(Frame1, latin(advert::kThirdModule), twipsRect(660, 2280, 3270, 1005), text, rgb(0x00FF00));
    Label7 = newLabel(Frame1, latin(advert::kSecondModule), twipsRect(645, 1080, 3270, 1170), text, rgb(0xFFFFFF));
    Label6 = newLabel(Frame1, latin(advert::kFirstModule), twipsRect(660, 75, 3255, 1020), text, rgb(0xFF8000));

    const QFont letter = designFont(QStringLiteral("Verdana"), 36, true);
    const QColor grey = rgb(0x404040);
    const QString name = latin(advert::kMainProductName);
    // One letter to a label, from Label13 at the top (letter 0) to Label17 at the bottom (letter
    // 4). mid() past the end gives an empty string, so a shorter name leaves the lower labels
    // blank, while a longer one loses everything after its fifth letter.
    Label17 = newLabel(Frame1, name.mid(4, 1), twipsRect(3495, 2760, 495, 885), letter, grey, AutoSize);
    Label16 = newLabel(Frame1, name.mid(3, 1), twipsRect(3495, 2004, 525, 885), letter, grey, AutoSize);
    Label15 = newLabel(Frame1, name.mid(2, 1), twipsRect(3495, 1321, 495, 810), letter, grey, AutoSize);
    Label14 = newLabel(Frame1, name.mid(1, 1), twipsRect(3495, 563, 465, 885), letter, grey, AutoSize);
    Label13 = newLabel(Frame1, name.mid(0, 1), twipsRect(3495, -120, 495, 810), letter, grey, AutoSize);

    Label9 = newLabel(Frame1, latin(advert::kFourthModule), twipsRect(660, 3300, 1950, 210),
                      designFont(QStringLiteral("Verdana"), 9, true), rgb(0xFFFF00), AutoSize);
    Image12 = newImage(Frame1, "module4.png", twipsRect(195, 3285, 240, 240));
    Image11 = newImage(Frame1, "module3.png", twipsRect(105, 2340, 510, 495), true);
    Image10 = newImage(Frame1, "module2.png", twipsRect(105, 1140, 510, 495), true);
    Image9 = newImage(Frame1, "module1.png", twipsRect(90, 120, 510, 495), true);
}

void prginfo::buildTitlePanel()
{
    Label21 = newLabel(Frame2, latin(advert::kMainProductDescription), twipsRect(120, 555, 1860, 1770),
                       designFont(QStringLiteral("Verdana"), 8.25), palette().color(QPalette::ButtonText), Centred);
    Label20 = newLabel(Frame2, latin(advert::kMainProductTitle), twipsRect(195, 165, 1635, 345),
                       designFont(QStringLiteral("Verdana"), 14.25, true, true), palette().color(QPalette::Highlight),
                       AutoSize);
}

void prginfo::buildSecondProductPage()
{
    QWidget* page = SSTab1->page(1);
    // The last argument leaves this box editable, unlike the other three. Form_Load fills it.
    Text1 = newTextBox(page, twipsRect(435, 1050, 5595, 3075), designFont(QStringLiteral("Verdana"), 8.25), false);
    Image4 = newImage(page, "product2_icon.png", twipsRect(195, 435, 480, 480));
    Label31 = newLabel(page, QStringLiteral("Version ") + latin(advert::kSecondProductVersion),
                       twipsRect(5040, 330, 1080, 195), designFont(QStringLiteral("Verdana"), 8.25),
                       palette().color(QPalette::ButtonText), AutoSize);
    Label30 = newLabel(
        page, QStringLiteral("Utility of ") + latin(advert::kSecondProductName) + QStringLiteral(" Database Program"),
        twipsRect(870, 570, 4665, 315), designFont(QStringLiteral("Comic Sans MS"), 11.25, true), rgb(0x000000),
        AutoSize);
}

void prginfo::buildCataloguePage()
{
    QWidget* page = SSTab1->page(2);
    ImageCombo1 = new ImageCombo(ImageList16x16, QStringLiteral("ImageCombo1"), page);
    ImageCombo1->setFont(designFont(QStringLiteral("Arial"), 8.25));
    ImageCombo1->setGeometry(twipsRect(3270, 465, 2730, 345));
    QPalette p = ImageCombo1->palette();
    // Which role paints the closed box depends on the style, so button and list background get the
    // same colour, and the loop below does the same for the text.
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base})
        p.setColor(role, palette().color(QPalette::Light));
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text})
        p.setColor(role, palette().color(QPalette::WindowText));
    ImageCombo1->setPalette(p);
    connect(ImageCombo1, &ImageCombo::itemChosen, this, &prginfo::ImageCombo1_Click);

    // Entries count from 1, so that Image2[k] belongs to entry k. The spare first element gets a
    // defined value because the whole array is passed to nameControlArray.
    Image2[0] = nullptr;
    for (int k = 1; k <= catalogue::kEntries; ++k) {
        const QByteArray name = QStringLiteral("catalogue/entry_%1.png").arg(k, 2, 10, QLatin1Char('0')).toLatin1();
        // Pictures 3 and 7 have sizes of their own, but all are centred on the same point: 60 +
        // 300, 135 + 225 and 120 + 240 each give 360 across, and 360 + 300, 435 + 225 and 420 +
        // 240 each give 660 down.
        const QRect rect = k == 3   ? twipsRect(60, 360, 600, 600)
                           : k == 7 ? twipsRect(135, 435, 450, 450)
                                    : twipsRect(120, 420, 480, 480);
        Image2[k] = newImage(page, name.constData(), rect);
        // All start hidden; showCatalogueEntry brings up the one that is chosen.
        Image2[k]->hide();
    }
    Label10 = newLabel(page, QStringLiteral("10"), twipsRect(1785, 465, 255, 285),
                       designFont(QStringLiteral("Comic Sans MS"), 9.75, true), kCaptionPurple, Centred | AutoSize);
    Label11 =
        newLabel(page, QStringLiteral("Utility"), twipsRect(1080, 825, 645, 240),
                 designFont(QStringLiteral("Verdana"), 9.75, true), palette().color(QPalette::ButtonText), AutoSize);
    Text2 = newTextBox(page, twipsRect(555, 1125, 5430, 2985), designFont(QStringLiteral("Tahoma"), 8.25), true);
    // Stands here only until FillCatalogue shows the first description.
    Text2->setPlainText(QStringLiteral("Text2"));
}

void prginfo::buildTextPages()
{
    const QFont font = designFont(QStringLiteral("Tahoma"), 8.25);
    Text3 = newTextBox(SSTab1->page(3), twipsRect(405, 660, 5670, 3495), font, true);
    Text4 = newTextBox(SSTab1->page(4), twipsRect(390, 600, 5715, 3540), font, true);
}

// Windowed controls lie above the labels and images of their container; among each kind the
// earlier stored lies on top.
void prginfo::stackControls()
{
    platform::stackInStoredOrder(
        {Picture3, Picture2, Picture1, Cloze, SSTab1, Label4, Label3, Label2, Label1[0], Image7, Image6});
    platform::stackInStoredOrder({Label8, Label7, Label6, Label17, Label16, Label15, Label14, Label13, Label9, Image12,
                                  Image11, Image10, Image9});
    platform::stackInStoredOrder({Label21, Label20});

    // Controls of several pages are mixed in this one list. Qt stacks widgets only against others
    // with the same parent, so what counts is the order among the controls of one page.
    std::vector<QWidget*> tab{Frame1, Text4, Text3, Text2, ImageCombo1, Text1, Frame2, MediaPlayer1};
    const auto stack = [&tab](std::initializer_list<QWidget*> controls) {
        tab.insert(tab.end(), controls.begin(), controls.end());
    };
    // Takes the run by reference to auto because the three runs are arrays of different lengths;
    // as a plain pointer the run could not be looped over.
    const auto stackPictures = [this, &tab](const auto& numbers) {
        for (int k : numbers)
            tab.push_back(Image2[k]);
    };
    stackPictures(kPicturesBeneathPlayer);
    // Frame 15 is left out here and added as the very last control below, so it lies beneath all
    // the others of its page.
    for (int i = 1; i <= 14; ++i)
        tab.push_back(Image1[i]);
    stack({Label12, Image2_200});
    stackPictures(kPicturesBeneathSlogan);
    stack({Label5, Label22, Label11, Label10});
    stackPictures(kPicturesBeneathEntryCaptions);
    stack({Image4, Label31, Label30, Image8, Image1[15]});
    platform::stackInStoredOrder(tab);
}

void prginfo::nameControls()
{
    platform::nameControls({{Cloze, "Cloze"},
                            {Picture1, "Picture1"},
                            {Label2, "Label2"},
                            {Picture2, "Picture2"},
                            {Label3, "Label3"},
                            {Picture3, "Picture3"},
                            {Label4, "Label4"},
                            {Image7, "Image7"},
                            {Image6, "Image6"},
                            {SSTab1, "SSTab1"},
                            {Frame1, "Frame1"},
                            {Frame2, "Frame2"},
                            {Label12, "Label12"},
                            {Label22, "Label22"},
                            {Label5, "Label5"},
                            {Image8, "Image8"},
                            {MediaPlayer1, "MediaPlayer1"},
                            {Image2_200, "Image2_200"},
                            {Image9, "Image9"},
                            {Label6, "Label6"},
                            {Image10, "Image10"},
                            {Label7, "Label7"},
                            {Image11, "Image11"},
                            {Label8, "Label8"},
                            {Image12, "Image12"},
                            {Label9, "Label9"},
                            {Label13, "Label13"},
                            {Label14, "Label14"},
                            {Label15, "Label15"},
                            {Label16, "Label16"},
                            {Label17, "Label17"},
                            {Timer1, "Timer1"},
                            {Label20, "Label20"},
                            {Label21, "Label21"},
                            {Image4, "Image4"},
                            {Label30, "Label30"},
                            {Label31, "Label31"},
                            {Text1, "Text1"},
                            {ImageCombo1, "ImageCombo1"},
                            {Label10, "Label10"},
                            {Label11, "Label11"},
                            {Text2, "Text2"},
                            {Text3, "Text3"},
                            {Text4, "Text4"}});
    platform::nameControlArray(Label1, "Label1");
    platform::nameControlArray(Image1, "Image1");
    platform::nameControlArray(Image2, "Image2");
}

// Focus moves in the designed tab order; hidden pages' controls are passed over.
void prginfo::orderFocus()
{
    const std::vector<QWidget*> order{SSTab1->tabBar(), Cloze, Text1, ImageCombo1, Text2, Text3, Text4};
    // Each call places the second control right after the first, so the pairs must be linked from
    // front to back: seven controls take six calls. Writing i + 1 < size() instead of i < size() -
    // 1 also avoids the wrap-around of an unsigned zero.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Pictures that say something get a name; the decoration (the emblem, the lettering, the
// icons beside their captions, the clip's length) is left out of what screen readers read. The
// product's name spelled downwards is read once, as the word, from its first letter.
void prginfo::nameForScreenReaders()
{
    platform::readLabelAs(Label13, [] { return latin(advert::kMainProductName); });
    for (QWidget* letter : {Label14, Label15, Label16, Label17})
        platform::leaveOutOfReading(letter);
    platform::leaveOutOfReading(Label5);
    platform::nameDropDown(ImageCombo1, QStringLiteral("Program from Harnwick"));
    for (platform::Image* frame : Image1)
        if (frame) // [0] is unused
            platform::leaveOutOfReading(frame);
    for (QWidget* decoration :
         std::initializer_list<QWidget*>{Image7, Image6, Image2_200, Image4, Image9, Image10, Image11, Image12})
        platform::leaveOutOfReading(decoration);
    Text1->setAccessibleName(QStringLiteral("About ") + latin(advert::kSecondProductName));
    Text2->setAccessibleName(QStringLiteral("About the chosen program"));
    Text3->setAccessibleName(QStringLiteral("About the authors"));
    Text4->setAccessibleName(QStringLiteral("Home pages"));
    Picture1->setAccessibleName(QStringLiteral("Photograph of our guide"));
    Picture2->setAccessibleName(QStringLiteral("Photograph of ") + latin(advert::kFirstAuthor));
    Picture3->setAccessibleName(QStringLiteral("Photograph of ") + latin(advert::kSecondAuthor));
    Image8->setAccessibleName(QStringLiteral("Harnwick logo"));
    MediaPlayer1->setAccessibleName(QStringLiteral("Harnwick intro clip"));
    for (int k = 1; k <= catalogue::kEntries; ++k)
        Image2[k]->setAccessibleName(latin(catalogue::kNames[k - 1]));
}

// Run once for each window, after the constructor: a second call would insert the 19 catalogue
// items again and make 38. ReadTexts must come before FillCatalogue and the text boxes, which show
// what it stores; in the other order they would come up empty.
void prginfo::Form_Load()
{
    KeepOnTop();
    const QColor background = palette().color(QPalette::Window);
    SSTab1->setBackColor(background);
    for (QPlainTextEdit* box : {Text1, Text2, Text3, Text4})
        setBackground(box, QPalette::Base, background);
    setBackground(Frame2, QPalette::Window, background);
    ReadTexts();
    FillCatalogue();
    // The second product is also entry 6 of the catalogue, so its page shows that same text.
    Text1->setPlainText(CatalogueText[6]);
    Text3->setPlainText(AuthorsText);
    Text4->setPlainText(HomePagesText);
    PlayIntroClip();
}

void prginfo::ReadTexts()
{
    // Stored from index 1 to match the numbers of the combo's items and of Image2.
    for (int k = 1; k <= catalogue::kEntries; ++k)
        CatalogueText[k] = latin(catalogue::kDescriptions[k - 1]);
    AuthorsText = latin(catalogue::kAuthors);
    HomePagesText = latin(catalogue::kHomePages);
}

void prginfo::KeepOnTop() { platform::placeTopmost(this, 150, 50, 442, 389); }

void prginfo::FillCatalogue()
{
    for (int number = 1; number <= catalogue::kEntries; ++number) {
        const QString name = latin(catalogue::kNames[number - 1]);
        // The name serves as the item's key, its visible text and the key of its icon. Adding in
        // catalogue order makes the combo's selectedNumber() the entry number as well.
        ImageCombo1->addListItem(number, name, name, name);
    }
    ImageCombo1->selectItem(18);
    // Needed because selecting from code raises no itemChosen, so ImageCombo1_Click does not run.
    // Both lines must name the same entry, as the captions are read from the combo and the picture
    // and text from the number.
    showCatalogueEntry(18, CatalogueText[18]);
}

void prginfo::ImageCombo1_Click()
{
    // The picture shown before is not remembered, so all are hidden; showCatalogueEntry only shows
    // and would leave the old one in place.
    for (int k = 1; k <= catalogue::kEntries; ++k)
        Image2[k]->hide();
    const int k = ImageCombo1->selectedNumber();
    // The number is 0 while nothing is selected. The method then ends with no picture shown and
    // the captions and text unchanged.
    if (k < 1 || k > catalogue::kEntries)
        return;
    // Entry 4 gets one more empty line on top when the user chooses it. The stored text is not
    // changed, so the lines do not add up over repeated choices.
    showCatalogueEntry(k, k == 4 ? QStringLiteral("\r\n") + CatalogueText[4] : CatalogueText[k]);
}

// Expects number in 1 to kEntries, the combo already standing on that entry, since both captions
// are taken from it, and the other pictures hidden by the caller.
void prginfo::showCatalogueEntry(int number, const QString& description)
{
    Image2[number]->show();
    Label10->setCaption(ImageCombo1->selectedText());
    Label11->setCaption(QStringLiteral("Utility of ") + ImageCombo1->selectedText() + QStringLiteral(":"));
    Text2->setPlainText(description);
}

void prginfo::PlayIntroClip()
{
    const QString path = platform_.files.programFolder() + QStringLiteral("/harnwick.avi");
    const platform::FileLength length = platform_.files.fileLength(path);
    // A missing file brings up the logo in place of the player. When the length cannot be read, or
    // differs from kIntroClipLength, both controls stay as they are.
    switch (length.status) {
    case platform::FileLength::Status::NotFound:
        Image8->show();
        MediaPlayer1->hide();
        return;
    case platform::FileLength::Status::Failed:
        return;
    case platform::FileLength::Status::Ok:
        // Only the number of bytes is compared, not the content; a clip replaced by one of another
        // length needs a new constant to be played.
        if (length.bytes != kIntroClipLength)
            return;
        Image8->hide();
        MediaPlayer1->play(path);
        return;
    }
}

void prginfo::SSTab1_Click(int)
{
    // The argument is the page that was left, so the new one is asked for; TabControl::select has
    // already stored it. The heading and the photographs with their captions take up the same
    // strip, which is why the heading is switched the opposite way.
    const bool authors = SSTab1->selectedPage() == 3;
    Picture1->setVisible(authors);
    Picture2->setVisible(authors);
    Label2->setVisible(authors);
    Label3->setVisible(authors);
    Label1[0]->setVisible(!authors);
    Picture3->setVisible(authors);
    Label4->setVisible(authors);
}

// Hiding sends no close event, so the window, its texts and its chosen entry live on and can be
// shown again.
void prginfo::Cloze_Click() { hide(); }

void prginfo::Form_Click() { hide(); }

void prginfo::Form_QueryUnload() { hide(); }

void prginfo::Cloze_MouseMove()
{
    // These two changes last until Form_MouseMove takes them back.
    Label1[0]->setForeColor(kTitleHover);
    setBold(Cloze, true);
}

void prginfo::Image7_MouseMove() { Image7->hide(); }

// Undoes the hover effects of the Close button and the lettering when the mouse moves over the
// window itself. It runs at each such move and sets fixed states, so repeating it changes nothing
// further. Frame2 has the window colour from Form_Load until the first of these moves and the
// button colour from then on.
void prginfo::Form_MouseMove()
{
    setBackground(Frame2, QPalette::Window, palette().color(QPalette::Button));
    Label1[0]->setForeColor(kTitleBlue);
    setBold(Cloze, false);
    Image7->show();
}

void prginfo::Timer1_Timer()
{
    float left = label12Left_ - kSloganStep;
    // From 4410 the slogan reaches -2990 after 74 ticks, and the 75th restarts it at 6300. After
    // that a round takes 94 ticks, or 47 seconds at 500 ms: 93 steps down to -3000, which is still
    // allowed, and one tick back to 6300.
    if (left < kSloganLeftmost)
        left = kSloganRestart;
    setLabel12Left(left);

    for (int i = 1; i <= 14; ++i) {
        // Tests isHidden and not isVisible: a control on a page that is away is not visible but
        // was not hidden itself, so the animation goes on correctly behind another tab.
        if (!Image1[i]->isHidden()) {
            // The next frame appears before this one goes, so there is no gap. The return then
            // ends the tick; without it the loop would find the frame just shown and run through
            // to 15 at once.
            Image1[i + 1]->show();
            Image1[i]->hide();
            return;
        }
    }
    // Reached when frames 1 to 14 are all hidden: the round starts again from frame 1.
    if (!Image1[15]->isHidden()) {
        Image1[15]->hide();
        Image1[1]->show();
    }
}

void prginfo::setLabel12Left(float twips)
{
    // The exact position is kept in twips and the pixel position worked out from it afresh.
    // Reading it back from the label would add a rounding error at each tick.
    label12Left_ = twips;
    Label12->move(platform::twipsToPixels(twips), Label12->y());
}

void prginfo::mouseMoveEvent(QMouseEvent*) { Form_MouseMove(); }

// Set anew at each press, so a press with another button clears an earlier left one. The release
// handler passes it on to decide whether a click was made.
void prginfo::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void prginfo::mouseReleaseEvent(QMouseEvent* event)
{
    if (platform::releaseEndsClick(this, event, pressed_))
        Form_Click();
}

void prginfo::closeEvent(QCloseEvent* event)
{
    // Hides the window first; accepting the event then completes the close, and WA_DeleteOnClose
    // has the window deleted.
    Form_QueryUnload();
    event->accept();
}

bool prginfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Cloze && event->type() == QEvent::MouseMove)
        Cloze_MouseMove();
    // The move is only observed: the base class returns false, so the button still receives the
    // event.
    return QWidget::eventFilter(watched, event);
}
