// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/AlarmMain.h"

#include "info/prginfo.h"
#include "platform/Accessibility.h"
#include "platform/Attention.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Format.h"
#include "platform/Keyboard.h"
#include "platform/Keys.h"
#include "platform/Notifications.h"
#include "platform/Platform.h"
#include "platform/Resources.h"
#include "platform/SoundOutput.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "platform/Widgets.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimeZone>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

using platform::designFont;
using platform::twipsRect;

namespace {

// The last option is the beep, which has no wave resource; with eight sounds this is index 7.
constexpr qint16 kBeepOption = modAlarm::kSounds - 1;

const char* const kPrompt = " Click && write a message ";
const char* const kDefaultReminder = " REMINDING FOR THE MORE IMPORTANT JOB ";
// What the desktop's notification says as the alarm rings; its body is the reminder.
const char* const kRingingSummary = "The alarm rings";
const char* const kReminderQuestion = "WRITE A SMALL MESSAGE THAT WILL REMIND YOU THE PURPOSE OF THIS ALARM SETTING";

QFont defaultFont() { return designFont(QStringLiteral("MS Sans Serif"), 8.25); }
QFont sansBold(double points) { return designFont(QStringLiteral("MS Sans Serif"), points, true); }

// One label as designed, with place and size in twips. The flags come last and have defaults, so
// that a plain label's initialiser can stop after its colour.
struct LabelDesign {
    const char* caption;
    double left, top, width, height;
    QFont font;
    QColor fore;
    bool autoSize = true;
    bool centred = false;
    // Hidden until the program shows it, and sized to its caption after the window's first paint.
    bool hiddenAtFirst = false;
};

// The caption is set last, when font, place and sizing mode are already in force. For a label
// hidden at first, waitToFit must come before it, or the text would be measured, and its font
// loaded, before the first paint.
platform::Label* makeLabel(QWidget* parent, const LabelDesign& d)
{
    auto* label = new platform::Label(parent);
    label->setFont(d.font);
    label->setForeColor(d.fore);
    label->setCentred(d.centred);
    label->setGeometry(twipsRect(d.left, d.top, d.width, d.height));
    if (d.hiddenAtFirst) {
        label->hide();
        label->waitToFit();
    }
    label->setAutoSize(d.autoSize);
    label->setCaption(QString::fromLatin1(d.caption));
    return label;
}

QLineEdit* makeTextBox(QWidget* parent, const char* text, double left, double top, bool enabled)
{
    auto* box = new QLineEdit(QString::fromLatin1(text), parent);
    box->setFont(sansBold(8.25));
    box->setAlignment(Qt::AlignCenter);
    box->setGeometry(twipsRect(left, top, 450, 300));
    box->setEnabled(enabled);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* caption, double left, double top, double width, double height)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setFont(defaultFont());
    button->setGeometry(twipsRect(left, top, width, height));
    return button;
}

const QString kCaptionLead = QStringLiteral("Alarm Set at: ");

// An armed time as wide as any can be: the widest digit in every place.
QString widestTime(const QFontMetrics& metrics)
{
    // Digits can differ in width in a proportional font. If 8 is the widest, the result is "88 :
    // 88 : 88".
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    const QString pair(2, widest);
    return pair + QStringLiteral(" : ") + pair + QStringLiteral(" : ") + pair;
}

// The pattern has to stay the same as that of widestTime, which is measured to reserve room for
// this text.
QString twoDigitTime(int hours, int minutes, int seconds)
{
    return platform::format00(hours) + QStringLiteral(" : ") + platform::format00(minutes) + QStringLiteral(" : ")
           + platform::format00(seconds);
}

// The zone whose wall clock a moment was read from.
QTimeZone zoneOf(const QDateTime& moment)
{
    // Without a valid zone the moment's offset from UTC stands in as a fixed zone, so the wall
    // time still comes out right for that moment, though such a zone knows no daylight saving
    // changes.
    const QTimeZone zone = moment.timeZone();
    return zone.isValid() ? zone : QTimeZone(moment.offsetFromUtc());
}

} // namespace

AlarmMain::AlarmMain(platform::Platform& platform) : platform_(platform), sound_(platform.sound)
{
    platform::readAsWindow(this);
    setWindowTitle(QStringLiteral("Harnwick Alarm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(platform::loadPicture(QStringLiteral(":/pictures/alarm/app_icon.png"))));
    setFont(defaultFont());
    setMouseTracking(true);
    buildWindow();
    orderForScreenReaders();
    nameControls();
    setTabOrder();
    platform::keepMouseToControls(this);
    platform::pressOnEnter({OK, Orr, Stopp});
    keyGuard_ = new KeyGuard(this, platform_.clock, platform_.keyboard);
    connectHandlers();
    bindKeys();
}

// The info window is created without a parent, so nothing else here deletes it. If it was never
// opened the pointer is null, and deleting null does nothing.
AlarmMain::~AlarmMain() { delete info_.data(); }

void AlarmMain::buildWindow()
{
    resize(twipsRect(0, 0, 5880, 2790).size());
    Frame2 = new platform::Frame(QStringLiteral("Set Duration/ Time"), this);
    Frame2->setFont(sansBold(8.25));
    Frame2->setGeometry(twipsRect(60, 90, 3465, 2265));
    // The clock ticks first on each half second, so the countdown and the signalling tick
    // always see the second that has just begun.
    Timer2 = platform_.timers.create(this);
    Timer1 = platform_.timers.create(this);
    Timer3 = platform_.timers.create(this);
    for (platform::Timer* timer : {Timer3, Timer2, Timer1})
        timer->setPeriod(platform::kTimerPeriodMs);
    Frame1 = new platform::Frame(QStringLiteral("Select Alarm Sound"), this);
    Frame1->setFont(sansBold(8.25));
    Frame1->setGeometry(twipsRect(3585, 90, 2235, 2265));
    Label8 = makeLabel(this, {"Hide", 5490, 2505, 330, 195, defaultFont(), Qt::black});
    Label7 = makeLabel(this, {kPrompt, 1695, 2460, 2475, 285, designFont(QStringLiteral("Comic Sans MS"), 9.75, true),
                              Qt::white, true, true});
    Label7->setOpaque(true);
    Label7->setBackColor(kFlashBlack);
    // The countdown and the seconds since the firing: no control shown at first has their font.
    Label6[2] = makeLabel(this, {"0", 30, 2475, 135, 240, sansBold(9.75), QColor(0xC0, 0x00, 0xC0), true, false, true});
    buildFrame2();
    buildFrame1();
    platform::stackInStoredOrder({Frame2, Frame1, Label8, Label7, Label6[2]});
}

void AlarmMain::buildFrame2()
{
    QWidget* f = Frame2;
    Picture1 = new platform::Image(f);
    Picture1->setGeometry(twipsRect(45, 1650, 405, 570));
    Picture1->setPicture(platform::loadPicture(QStringLiteral(":/pictures/alarm/logo.bmp")));
    Picture1->setToolTip(QStringLiteral("Click to know about"));
    OK = makeButton(f, "OK", 2175, 1680, 495, 315);
    // Text1 holds the time of day and starts disabled, Text2 holds the duration and starts
    // enabled. Orr_Click swaps the two rows, and OK_Click tells the mode from Text2[0].
    Text1[0] = makeTextBox(f, "0", 1095, 1260, false);
    Text1[1] = makeTextBox(f, "0", 1807, 1260, false);
    Text1[2] = makeTextBox(f, "0", 2520, 1260, false);
    Text2[0] = makeTextBox(f, "0", 1095, 600, true);
    Orr = makeButton(f, "OR", 300, 930, 480, 285);
    // Together with the zeros in the other two boxes this makes ten seconds the duration offered
    // at first.
    Text2[2] = makeTextBox(f, "10", 2505, 600, true);
    Text2[1] = makeTextBox(f, "0", 1800, 600, true);
    Stopp = makeButton(f, "Stop", 2700, 1680, 585, 315);
    Stopp->setEnabled(false);
    Label10 = makeLabel(f, {" 0 ", 1155, 1710, 270, 240, sansBold(9.75), Qt::white, true, true, true});
    Label10->setOpaque(true);
    Label10->setBackColor(platform::bgrFromColor(QColor(0x00, 0x00, 0xC0)));
    // The black banner lies almost exactly over the red one, one pixel further right. Hiding it,
    // as Image1_MouseMove does, reveals the red one.
    Image1[1] = new platform::Image(f);
    Image1[1]->setGeometry(twipsRect(480, 2025, 2955, 210));
    Image1[1]->setPicture(platform::loadPicture(QStringLiteral(":/pictures/alarm/banner_black.png")));
    Image1[0] = new platform::Image(f);
    Image1[0]->setGeometry(twipsRect(465, 2025, 2955, 210));
    Image1[0]->setPicture(platform::loadPicture(QStringLiteral(":/pictures/alarm/banner_red.png")));
    const QFont unit = defaultFont();
    Label9[5] = makeLabel(f, {"S", 3015, 1290, 105, 195, unit, Qt::black});
    Label9[4] = makeLabel(f, {"S", 3000, 630, 105, 195, unit, Qt::black});
    Label9[3] = makeLabel(f, {"M", 2265, 1305, 135, 195, unit, Qt::black});
    Label9[2] = makeLabel(f, {"M", 2280, 630, 135, 195, unit, Qt::black});
    Label9[1] = makeLabel(f, {"H", 1575, 1305, 120, 195, unit, Qt::black});
    Label9[0] = makeLabel(f, {"H", 1575, 645, 120, 195, unit, Qt::black});
    const QFont bold = sansBold(8.25);
    const QColor blue(0x00, 0x00, 0xFF);
    Label1 = makeLabel(f, {"<Time Set>", 1515, 990, 1005, 195, bold, QColor(0xC0, 0x00, 0x00), true, true});
    // Needs the OR button and the frame's geometry, both set above, to find the room left for the
    // caption.
    fitAlarmCaption();
    Label2[0] = makeLabel(f, {"23", 1215, 255, 225, 195, bold, blue});
    Label2[1] = makeLabel(f, {"59", 1860, 255, 225, 195, bold, blue});
    Label2[2] = makeLabel(f, {"59", 2610, 255, 225, 195, bold, blue});
    Label3 = makeLabel(f, {"Set Time", 195, 1335, 765, 195, bold, Qt::black});
    Label3->setEnabled(false);
    Label4 = makeLabel(f, {"Duration", 195, 660, 735, 195, bold, Qt::black});
    Label5 = makeLabel(f, {"TIME NOW", 150, 270, 975, 195, bold, blue});
    Label2[3] = makeLabel(f, {"sec", 2910, 255, 315, 195, bold, blue});
    Label2[4] = makeLabel(f, {"min:", 2175, 255, 360, 195, bold, blue});
    Label2[5] = makeLabel(f, {"Hr:", 1515, 255, 270, 195, bold, blue});
    // The clock's digits change every second: filled with the frame's own colour, they repaint
    // alone instead of the frame behind them, and look the same.
    for (int i = 0; i < 3; ++i)
        Label2[i]->setOpaque(true);
    // Reads Label6[2] too, which buildWindow therefore creates before it calls this method.
    nameForScreenReaders();
    platform::stackInStoredOrder(
        {Picture1,  OK,        Text1[0],  Text1[1],  Text1[2],  Text2[0],  Orr,       Text2[2],  Text2[1],  Stopp,
         Label10,   Image1[1], Image1[0], Label9[5], Label9[4], Label9[3], Label9[2], Label9[1], Label9[0], Label1,
         Label2[0], Label2[1], Label2[2], Label3,    Label4,    Label5,    Label2[3], Label2[4], Label2[5]});
}

void AlarmMain::fitAlarmCaption()
{
    // The stand-in face is wider than the designed one: at the designed size the armed time ran
    // past the frame's border. A pixel smaller it is about as wide as designed; where the face on
    // this machine is wider still, the label starts further left, never over the OR button.
    QFont font = Label1->font();
    // Relies on designFont giving a size in pixels: for a font sized in points, Qt returns -1
    // here.
    font.setPixelSize(font.pixelSize() - 1);
    Label1->setFont(font);
    const QString designed = Label1->text();
    // The label sizes itself to its caption, so it is given the widest armed text for a moment,
    // its width is read, and the designed caption is put back.
    Label1->setCaption(kCaptionLead + widestTime(Label1->fontMetrics()));
    const int width = Label1->width();
    Label1->setCaption(designed);
    // The usable right edge is the inside of the frame's border, not the frame's full width.
    const int right = Frame2->width() - Frame2->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Frame2);
    // For example, with the label at 101, a width of 140 and the edge at 229, the end at 241 is
    // too far and the label moves to 89. A width of 190 would give 39, so the label stops at 52,
    // the first pixel after the OR button.
    if (Label1->x() + width > right)
        Label1->move(std::max(Orr->geometry().right() + 1, right - width), Label1->y());
}

void AlarmMain::nameForScreenReaders()
{
    static const char* const units[3] = {"hours", "minutes", "seconds"};
    for (int i = 0; i < 3; ++i) {
        Text2[i]->setAccessibleName(QStringLiteral("Duration %1").arg(QLatin1String(units[i])));
        Text1[i]->setAccessibleName(QStringLiteral("Set Time %1").arg(QLatin1String(units[i])));
    }
    // The clock row is read as one, through its title; the counts with what they count.
    platform::readLabelAs(Label5, [this] {
        // A function is passed rather than a text because the digits change; it reads the captions
        // as they stand when it is called.
        return QStringLiteral("Time now %1:%2:%3").arg(Label2[0]->text(), Label2[1]->text(), Label2[2]->text());
    });
    platform::readLabelAs(Label6[2], [this] { return QStringLiteral("Seconds left ") + Label6[2]->text(); });
    platform::readLabelAs(
        Label10, [this] { return QStringLiteral("Seconds since the alarm rang ") + Label10->text().trimmed(); });
    Picture1->setAccessibleName(QStringLiteral("Harnwick logo"));
    for (platform::Image* banner : Image1)
        banner->setAccessibleName(QStringLiteral("www.harnwick.example"));
}

// As the eye reads the window: frame by frame, each row from left to right, then the row along
// the bottom edge. The clock's digits and units are read through the row's title.
void AlarmMain::orderForScreenReaders()
{
    platform::setReadingOrder(this, {Frame2, Frame1, Label6[2], Label7, Label8});
    platform::setReadingOrder(Frame2,
                              {Label5,    Label4,   Text2[0], Label9[0], Text2[1],  Label9[2], Text2[2],  Label9[4],
                               Orr,       Label1,   Label3,   Text1[0],  Label9[1], Text1[1],  Label9[3], Text1[2],
                               Label9[5], Picture1, Label10,  OK,        Stopp,     Image1[1], Image1[0]});
    platform::setReadingOrder(Frame1, {Option1.begin(), Option1.end()});
}

void AlarmMain::nameControls()
{
    platform::nameControls({{Frame2, "Frame2"},
                            {Frame1, "Frame1"},
                            {Label5, "Label5"},
                            {Label4, "Label4"},
                            {Label3, "Label3"},
                            {Orr, "Orr"},
                            {Label1, "Label1"},
                            {OK, "OK"},
                            {Stopp, "Stopp"},
                            {Label7, "Label7"},
                            {Label10, "Label10"},
                            {Label8, "Label8"},
                            {Picture1, "Picture1"},
                            {Timer2, "Timer2"},
                            {Timer1, "Timer1"},
                            {Timer3, "Timer3"}});
    platform::nameControlArray(Label2, "Label2");
    platform::nameControlArray(Text2, "Text2");
    platform::nameControlArray(Text1, "Text1");
    platform::nameControlArray(Label9, "Label9");
    platform::nameControlArray(Label6, "Label6");
    platform::nameControlArray(Option1, "Option1");
    platform::nameControlArray(Image1, "Image1");
}

void AlarmMain::buildFrame1()
{
    // The index ties caption, place and sound together: PlaySelectedSound plays resource index +
    // 100, except for the last entry, which is the beep. Reordering the captions alone would make
    // options play the wrong sounds.
    static constexpr const char* captions[] = {"Maravel Default",      "Jungle Asterisk", "Inside Computer Asterisk",
                                               "Inside Computer Beep", "Maravel Restore", "Musica Minimize",
                                               "UnderWater Pop-up",    "No Sound Card?"};
    static constexpr int tops[] = {240, 485, 730, 975, 1220, 1465, 1710, 1950};
    static_assert(std::size(captions) == modAlarm::kSounds && std::size(tops) == modAlarm::kSounds,
                  "every sound needs its caption and its place");
    for (int i = 0; i < modAlarm::kSounds; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(captions[i]), Frame1);
        Option1[i]->setFont(defaultFont());
        Option1[i]->setGeometry(twipsRect(105, tops[i], 2055, 255));
    }
    // No handler is connected yet, so Form_Load sets SoundIndex to the same 2. The two values have
    // to agree.
    Option1[2]->setChecked(true);
}

void AlarmMain::setTabOrder()
{
    // The built-in sounds from the bottom up, the buttons and boxes, then the beep.
    std::vector<QWidget*> order(Option1.rbegin() + 1, Option1.rend());
    // The reversed range above skips the last option, so it holds indices 6 down to 0; the beep,
    // index 7, is added at the very end.
    order.insert(order.end(),
                 {Stopp, Text2[1], Text2[2], Orr, Text2[0], Text1[2], Text1[1], Text1[0], OK, Option1[kBeepOption]});
    // Each call puts one widget right after another, so the pairs must be linked from the front of
    // the chain to its end: 17 widgets take 16 calls.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void AlarmMain::connectHandlers()
{
    connect(OK, &QPushButton::clicked, this, &AlarmMain::OK_Click);
    connect(Orr, &QPushButton::clicked, this, &AlarmMain::Orr_Click);
    connect(Stopp, &QPushButton::clicked, this, &AlarmMain::Stopp_Click);
    connect(Label7, &platform::Label::clicked, this, &AlarmMain::Label7_Click);
    connect(Label8, &platform::Label::clicked, this, &AlarmMain::Label8_Click);
    connect(Picture1, &platform::Image::clicked, this, &AlarmMain::Picture1_Click);
    connect(Frame2, &platform::Frame::mouseMoved, this, &AlarmMain::Frame2_MouseMove);
    for (platform::Image* banner : Image1)
        connect(banner, &platform::Image::mouseMoved, this, &AlarmMain::Image1_MouseMove);
    connect(Timer1, &platform::Timer::tick, this, &AlarmMain::Timer1_Timer);
    connect(Timer2, &platform::Timer::tick, this, &AlarmMain::Timer2_Timer);
    connect(Timer3, &platform::Timer::tick, this, &AlarmMain::Timer3_Timer);
    connect(&platform_.notifications, &platform::Notifications::stopChosen, this, &AlarmMain::Notification_Stop);
    for (qint16 i = 0; i < qint16(Option1.size()); ++i)
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool selected) {
            if (selected)
                Option1_Click(i);
        });
}

// Keys for what the mouse alone reached. The reminder's key is Ctrl+M, M for message: the
// designed caption shows "&&", so it marks no letter for an Alt key, and neither the text boxes
// nor the buttons take Ctrl+M.
void AlarmMain::bindKeys()
{
    platform::clickOnKey(Picture1, QKeySequence(Qt::Key_F1), QStringLiteral("information"));
    platform::clickOnKey(Label7, QKeySequence(Qt::CTRL | Qt::Key_M), QStringLiteral("reminder"));
    platform::clickOnKey(Label8, QKeySequence(Qt::Key_Escape), QStringLiteral("hide"));
    platform::makeRadioGroup({Option1.begin(), Option1.end()});
}

// ---- Start-up and closing ----

void AlarmMain::Form_Load()
{
    KeepOnTop();
    // Gives latest_ a valid reading before the first tick of Timer2.
    latest_ = readClocks();
    const QTime now = platform_.clock.now().time();
    Label2[0]->setCaption(platform::format00(now.hour()));
    Label2[1]->setCaption(platform::format00(now.minute()));
    Label2[2]->setCaption(platform::format00(now.second()));
    setTimeOfDayBoxes();
    // buildWindow gave all three timers a period. These two stay idle until arm and Fire start
    // them; a tick of Timer1 before that would use a timing that is not set.
    Timer1->setPeriod(0);
    Timer3->setPeriod(0);
    Label8->setVisible(false);
    Label10->setVisible(false);
    Label6[2]->setVisible(false);
    SoundIndex = 2;
    // -1 stands for no alarm running and 0 for an alarm that has rung, which is what Label7_Click
    // tests.
    SecondsLeft = -1;
}

void AlarmMain::KeepOnTop() { platform::placeTopmostClearOfOthers(this, 180, 110, 398, 211); }

// Closing ends the whole program, unlike Label8_Click, which hides the window and leaves the alarm
// counting.
void AlarmMain::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload();
    event->accept();
}

void AlarmMain::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The work below is wanted once, after the first paint; later paints stop here.
    if (painted_)
        return;
    painted_ = true;
    // A zero delay runs this from the event loop, after the current paint has returned. Only then
    // are the two hidden labels fitted to their text. With this window as context, nothing runs if
    // it is destroyed first.
    QTimer::singleShot(0, this, [this] {
        Label6[2]->endWaitToFit();
        Label10->endWaitToFit();
    });
}

void AlarmMain::Form_QueryUnload()
{
    sound_.StopWaveSound();
    platform_.notifications.withdrawBeforeEnd(kWithdrawalWaitMs);
    platform_.endProgram();
}

void AlarmMain::setTimeOfDayBoxes()
{
    const QTime now = platform_.clock.now().time();
    Text1[0]->setText(QString::number(now.hour()));
    Text1[1]->setText(QString::number(now.minute()));
    Text1[2]->setText(QString::number(now.second()));
}

// ---- Setting an alarm ----

bool AlarmMain::readField(QLineEdit* field, int upperBound, const char* unit, qint32& value)
{
    // An entry that cannot be read as a number gives no value, which is told apart from a number
    // out of range. With an upper bound of 23, "24" gives "Hours can not be more than 23".
    const std::optional<qint32> read = platform::readEntryInt32(field->text());
    QString problem;
    if (!read)
        problem = QStringLiteral("%1 must be a number from 0 to %2").arg(QLatin1String(unit)).arg(upperBound);
    else if (*read > upperBound)
        problem = QStringLiteral("%1 can not be more than %2").arg(QLatin1String(unit)).arg(upperBound);
    else if (*read < 0)
        problem = QStringLiteral("%1 can not be less than 0").arg(QLatin1String(unit));
    // After the message the box is set back to 0 and value is left untouched, so the caller must
    // check the result before it uses the number.
    if (!problem.isEmpty()) {
        platform_.dialogs.messageBox(this, problem);
        field->setText(QStringLiteral("0"));
        return false;
    }
    value = *read;
    return true;
}

void AlarmMain::OK_Click()
{
    // Orr_Click enables and disables a row as a whole, so the first box speaks for all three.
    const bool durationMode = Text2[0]->isEnabled();
    const std::array<QLineEdit*, 3>& row = durationMode ? Text2 : Text1;
    qint32 H = 0, M = 0, S = 0;
    // The test stops at the first bad box, so one press of OK shows at most one message and arms
    // nothing.
    if (!readField(row[0], 23, "Hours", H) || !readField(row[1], 59, "Minutes", M)
        || !readField(row[2], 59, "Seconds", S))
        return;
    // The last tick's reading can be about half a second old; a fresh one makes the alarm count
    // from the press of OK.
    latest_ = readClocks();
    if (durationMode) {
        // The duration is passed in seconds: 1 hour, 2 minutes and 3 seconds make 3 + 120 + 3600 =
        // 3723.
        arm(AlarmTiming::afterDuration(latest_, S + M * 60 + H * 3600));
    } else {
        // A time of day entered as three zeros is taken as 23:59:59, so 86399 is passed on instead
        // of 0.
        if (H == 0 && M == 0 && S == 0) {
            H = 23;
            M = 59;
            S = 59;
        }
        arm(AlarmTiming::atTimeOfDay(latest_, H * 3600 + M * 60 + S));
    }
}

void AlarmMain::arm(const AlarmTiming& timing)
{
    timing_ = timing;
    showAlarmSet(timing_->ringsAt(latest_));
    if (ReminderText.isEmpty())
        ReminderText = QString::fromLatin1(kDefaultReminder);
    Timer1->setPeriod(platform::kTimerPeriodMs);
    Stopp->setEnabled(true);
    OK->setEnabled(false);
    Label8->setVisible(true);
    Label6[2]->setVisible(true);
    Label7->setVisible(false);
    // The firing then finds the sound output and the notifications ready; the sound output
    // rings from the handed moment by itself.
    platform_.sound.prepare();
    platform_.notifications.prepare();
    ringMoment_ = timing_->ringMoment(latest_);
    PlaySelectedSound(ringMoment_);
}

// A duration's caption follows the wall clock and the zone, so that it shows the time the clock
// will show as the alarm rings.
void AlarmMain::showAlarmSet(qint32 secondOfDay)
{
    // Remembered so that Timer1_Timer can tell when the caption is out of date. A second of the
    // day of 45296 shows as "12 : 34 : 56".
    AlarmSecond = secondOfDay;
    Label1->setCaption(kCaptionLead + twoDigitTime(secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60));
}

void AlarmMain::Orr_Click()
{
    if (Label4->isEnabled()) {
        Label3->setEnabled(true);
        Label4->setEnabled(false);
        for (QLineEdit* box : Text2) {
            box->setEnabled(false);
            box->setText(QStringLiteral("0"));
        }
        for (QLineEdit* box : Text1)
            box->setEnabled(true);
        setTimeOfDayBoxes();
    } else {
        Label3->setEnabled(false);
        Label4->setEnabled(true);
        for (QLineEdit* box : Text1)
            box->setEnabled(false);
        setTimeOfDayBoxes();
        for (QLineEdit* box : Text2)
            box->setEnabled(true);
    }
    if (Timer3->period() > 0)
        sound_.EndRepeats();
    else if (Timer1->period() > 0)
        sound_.StopWaveSound();
    Timer1->setPeriod(0);
    Timer3->setPeriod(0);
}

void AlarmMain::Label7_Click()
{
    // While the alarm rings this label shows the reminder, and a click on it is ignored until Stop
    // sets the count back to -1.
    if (SecondsLeft == 0)
        return;
    const std::optional<QString> answer = platform_.dialogs.inputBox(this, QString::fromLatin1(kReminderQuestion));
    if (!answer)
        return; // a cancel keeps the reminder written before
    // The spaces keep the text off the edges of the coloured label; Fire trims them for the spoken
    // announcement.
    ReminderText = QLatin1Char(' ') + *answer + QLatin1Char(' ');
}

// ---- Clock, countdown, ringing and Stop ----

void AlarmMain::Timer2_Timer()
{
    // Timer1_Timer and Timer3_Timer use this reading instead of asking the clocks again, so the
    // time shown, the count and the ringing agree on the moment.
    latest_ = readClocks();
    const QTime now = QDateTime::fromMSecsSinceEpoch(latest_.wallMs, latest_.zone).time();
    Label2[0]->setCaption(platform::format00(now.hour()));
    Label2[1]->setCaption(platform::format00(now.minute()));
    Label2[2]->setCaption(platform::format00(now.second()));
    // Fire copies this value as the second at which the alarm rang.
    NowSecond = platform::secondOfDay(now);
}

void AlarmMain::Timer1_Timer()
{
    // The count may jump over 0 (a late tick, a suspend, the clock set forward): once the alarm
    // is due it rings now rather than a day late.
    SecondsLeft = qint32(std::min<qint64>(timing_->tick(latest_), std::numeric_limits<qint32>::max()));
    Label6[2]->setCaption(QString::number(SecondsLeft));
    if (SecondsLeft == 0) {
        Fire();
        return;
    }
    KeepRingMomentCurrent();
    const qint32 ringsAt = timing_->ringsAt(latest_);
    if (ringsAt != AlarmSecond)
        showAlarmSet(ringsAt);
}

// A clock or zone set either way moves a time of day: the sound output gets the new moment.
// The two clocks are read a moment apart, which alone may shift it by a millisecond.
void AlarmMain::KeepRingMomentCurrent()
{
    constexpr qint64 kReadingSlackMs = 1;
    const platform::RingMoment moment = timing_->ringMoment(latest_);
    if (moment.localWallMs == ringMoment_.localWallMs
        && std::abs(moment.elapsedMs - ringMoment_.elapsedMs) <= kReadingSlackMs)
        return;
    ringMoment_ = moment;
    PlaySelectedSound(ringMoment_);
}

ClockReading AlarmMain::readClocks() const
{
    // The milliseconds and the zone are taken from the same QDateTime, so they describe one
    // moment. The elapsed time comes from a separate count, which Timer3_Timer uses for the
    // seconds since the ring.
    const QDateTime now = platform_.clock.now();
    return {now.toMSecsSinceEpoch(), zoneOf(now), platform_.clock.elapsedMs()};
}

void AlarmMain::Fire()
{
    // First: what follows may wait on the display. The sound output has rung from the handed
    // moment if it has come; a tick that finds the alarm due earlier rings it now. The
    // notification does not wait either, and screen readers read it whatever window has the
    // keyboard.
    ringMoment_ = {std::min(ringMoment_.elapsedMs, latest_.elapsedMs), std::nullopt};
    PlaySelectedSound(ringMoment_);
    platform_.notifications.showAlarm(QString::fromLatin1(kRingingSummary), ReminderText.trimmed());
    Label10->setVisible(true);
    FiredSecond = NowSecond;
    firedAtMs_ = latest_.elapsedMs;
    // Asked while the window is still away: a window manager may name it active while hidden.
    const bool keyboardWithNobody = !isActiveWindow() && platform_.keyboard.heldByNoWindow();
    // The mark and the keyboard are asked of the window manager once it manages the window again.
    // The keyboard is taken from nobody: a window that has it keeps it.
    platform::bringForwardWithoutKeyboard(this, [this, keyboardWithNobody] {
        platform::demandAttention(this, true);
        if (keyboardWithNobody && !isActiveWindow())
            platform_.keyboard.give(this);
    });
    Timer1->setPeriod(0);
    Timer3->setPeriod(platform::kTimerPeriodMs);
    Label7->setVisible(true);
    // Shown exactly as typed: no mnemonic, no markup.
    Label7->setExactText(ReminderText);
    Label8->setVisible(false);
    if (isActiveWindow())
        Form_Activate();
    Timer3_Timer();
}

void AlarmMain::Timer3_Timer()
{
    Label7->setBackColor(Label7->backColor() == kFlashRed ? kFlashBlack : kFlashRed);
    // Elapsed seconds, over midnight, a change of the local offset and a clock set either way.
    const qint64 E = wholeSecondsBetween(firedAtMs_, latest_.elapsedMs);
    Label10->setCaption(QLatin1Char(' ') + QString::number(E) + QLatin1Char(' '));
    if (SoundIndex == kBeepOption)
        platform_.sound.beep();
}

void AlarmMain::Form_Activate()
{
    // Activating the window matters only while the alarm rings; at other times the focus stays
    // where the user left it.
    if (Timer3->period() == 0)
        return;
    // Space or Return then stop the alarm, once the guard lets keys through.
    Stopp->setFocus();
    keyGuard_->start();
}

void AlarmMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this event for losing activation as well, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void AlarmMain::Stopp_Click()
{
    Timer1->setPeriod(0);
    Timer3->setPeriod(0);
    keyGuard_->stop();
    sound_.StopWaveSound();
    OK->setEnabled(true);
    Stopp->setEnabled(false);
    Label7->setVisible(true);
    Label7->setCaption(QString::fromLatin1(kPrompt));
    Label10->setVisible(false);
    SecondsLeft = -1;
    Label8->setVisible(false);
    platform_.notifications.withdraw();
    platform::demandAttention(this, false);
}

void AlarmMain::Notification_Stop()
{
    if (Timer3->period() > 0)
        Stopp_Click();
}

// ---- Sounds ----

void AlarmMain::Option1_Click(qint16 Index)
{
    SoundIndex = Index;
    // Armed, the new sound is handed over for the moment; ringing, it comes at the next repeat.
    if (Timer1->period() > 0 || Timer3->period() > 0)
        PlaySelectedSound(ringMoment_);
    else
        sound_.StopWaveSound();
}

// The beep goes through the display: the ringing timer's ticks sound it.
void AlarmMain::PlaySelectedSound(const platform::RingMoment& from)
{
    if (SoundIndex == kBeepOption)
        sound_.StopWaveSound();
    else
        sound_.PlayWaveResource(qint16(SoundIndex + 100), from, platform::kTimerPeriodMs);
}

// ---- Extras ----

void AlarmMain::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove();
    event->accept();
}

void AlarmMain::Image1_MouseMove()
{
    // isHidden looks at the banner's own state, so setVisible is called on the first move over it
    // and not on each one after that.
    if (!Image1[1]->isHidden())
        Image1[1]->setVisible(false);
}

void AlarmMain::Form_MouseMove()
{
    // Moving off the banners, onto the window or the frame around them, brings the black one back.
    if (Image1[1]->isHidden())
        Image1[1]->setVisible(true);
}

// The frame covers part of the window and reports its moves through its own signal, so they are
// passed on to have the same effect.
void AlarmMain::Frame2_MouseMove() { Form_MouseMove(); }

// The timers are left alone: an armed alarm goes on counting, and Fire asks for the window to be
// brought forward.
void AlarmMain::Label8_Click() { hide(); }

void AlarmMain::Picture1_Click()
{
    // Built on the first click and kept, so later clicks show the same window without loading it
    // again.
    if (!info_) {
        info_ = new prginfo(platform_);
        info_->Form_Load();
    }
    platform::showAndRaise(info_);
}
