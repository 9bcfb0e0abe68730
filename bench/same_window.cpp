// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up yardstick: the alarm window as a Qt developer would write it plainly, without
// any tuning of the start: the same 42 controls at their places, the same fonts, sizes,
// colours, pictures and captions, and the clock ticking every 500 ms. It sets nothing in the
// process and does nothing when clicked.
#include <QApplication>
#include <QDateTime>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

namespace {

// The classic style, with the captions of option buttons closer to their circles, as the
// designed captions need to fit.
class CompactStyle : public QProxyStyle {
public:
    CompactStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_RadioButtonLabelSpacing)
            return 2;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QRect twips(int left, int top, int width, int height)
{
    return QRect(qRound(left / 15.0), qRound(top / 15.0), qRound(width / 15.0), qRound(height / 15.0));
}

QFont sans(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Tahoma Bold is bold only in its bitmaps, which Qt draws without antialiasing.
    if (bold && pixels >= 9 && pixels <= 12)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QLabel* label(QWidget* parent, const QString& text, QRect place, const QFont& font, QColor colour, bool centred = false)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setGeometry(place);
    l->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    QPalette p = l->palette();
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    l->setPalette(p);
    l->adjustSize();
    return l;
}

void fill(QLabel* l, QColor colour)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
    l->setAutoFillBackground(true);
}

QLineEdit* box(QWidget* parent, const QString& text, int left, int top, bool enabled)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setFont(sans(11, true));
    edit->setAlignment(Qt::AlignCenter);
    edit->setGeometry(twips(left, top, 450, 300));
    edit->setEnabled(enabled);
    return edit;
}

QPushButton* button(QWidget* parent, const QString& text, QRect place, bool enabled = true)
{
    auto* b = new QPushButton(text, parent);
    b->setFont(sans(11));
    b->setGeometry(place);
    b->setEnabled(enabled);
    return b;
}

QLabel* picture(QWidget* parent, const QString& file, QRect place)
{
    auto* l = new QLabel(parent);
    l->setPixmap(QPixmap(file));
    l->setGeometry(place);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(new CompactStyle);
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
    QApplication::setFont(sans(11));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Harnwick Alarm"));
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint);
    window.setWindowIcon(QIcon(QStringLiteral(":/app_icon.png")));
    window.setFixedSize(twips(0, 0, 5880, 2790).size());
    window.move(180, 110);

    const QFont bold = sans(11, true);
    const QColor blue(0, 0, 255), red(0xC0, 0, 0);
    auto* frame2 = new QGroupBox(QStringLiteral("Set Duration/ Time"), &window);
    frame2->setFont(bold);
    frame2->setGeometry(twips(60, 90, 3465, 2265));
    auto* frame1 = new QGroupBox(QStringLiteral("Select Alarm Sound"), &window);
    frame1->setFont(bold);
    frame1->setGeometry(twips(3585, 90, 2235, 2265));

    label(&window, QStringLiteral("Hide"), twips(5490, 2505, 330, 195), sans(11), Qt::black)->hide();
    QFont comic(QStringLiteral("Comic Neue"));
    comic.setPixelSize(13);
    comic.setBold(true);
    QLabel* message = label(&window, QStringLiteral(" Click & write a message "), twips(1695, 2460, 2475, 285), comic,
                            Qt::white, true);
    fill(message, Qt::black);
    QLabel* left =
        label(&window, QStringLiteral("0"), twips(30, 2475, 135, 240), sans(13, true), QColor(0xC0, 0, 0xC0));
    left->hide();

    picture(frame2, QStringLiteral(":/logo.bmp"), twips(45, 1650, 405, 570))
        ->setToolTip(QStringLiteral("Click to know about"));
    button(frame2, QStringLiteral("OK"), twips(2175, 1680, 495, 315));
    const QTime now = QTime::currentTime();
    box(frame2, QString::number(now.hour()), 1095, 1260, false);
    box(frame2, QString::number(now.minute()), 1807, 1260, false);
    box(frame2, QString::number(now.second()), 2520, 1260, false);
    box(frame2, QStringLiteral("0"), 1095, 600, true);
    button(frame2, QStringLiteral("OR"), twips(300, 930, 480, 285));
    box(frame2, QStringLiteral("10"), 2505, 600, true);
    box(frame2, QStringLiteral("0"), 1800, 600, true);
    button(frame2, QStringLiteral("Stop"), twips(2700, 1680, 585, 315), false);
    QLabel* since = label(frame2, QStringLiteral(" 0 "), twips(1155, 1710, 270, 240), sans(13, true), Qt::white, true);
    fill(since, QColor(0, 0, 0xC0));
    since->hide();
    picture(frame2, QStringLiteral(":/banner_black.png"), twips(480, 2025, 2955, 210));
    picture(frame2, QStringLiteral(":/banner_red.png"), twips(465, 2025, 2955, 210))->lower();
    label(frame2, QStringLiteral("S"), twips(3015, 1290, 105, 195), sans(11), Qt::black);
    label(frame2, QStringLiteral("S"), twips(3000, 630, 105, 195), sans(11), Qt::black);
    label(frame2, QStringLiteral("M"), twips(2265, 1305, 135, 195), sans(11), Qt::black);
    label(frame2, QStringLiteral("M"), twips(2280, 630, 135, 195), sans(11), Qt::black);
    label(frame2, QStringLiteral("H"), twips(1575, 1305, 120, 195), sans(11), Qt::black);
    label(frame2, QStringLiteral("H"), twips(1575, 645, 120, 195), sans(11), Qt::black);
    label(frame2, QStringLiteral("<Time Set>"), twips(1515, 990, 1005, 195), sans(10, true), red, true);
    QLabel* hours = label(frame2, twoDigits(now.hour()), twips(1215, 255, 225, 195), bold, blue);
    QLabel* minutes = label(frame2, twoDigits(now.minute()), twips(1860, 255, 225, 195), bold, blue);
    QLabel* seconds = label(frame2, twoDigits(now.second()), twips(2610, 255, 225, 195), bold, blue);
    label(frame2, QStringLiteral("Set Time"), twips(195, 1335, 765, 195), bold, Qt::black)->setEnabled(false);
    label(frame2, QStringLiteral("Duration"), twips(195, 660, 735, 195), bold, Qt::black);
    label(frame2, QStringLiteral("TIME NOW"), twips(150, 270, 975, 195), bold, blue);
    label(frame2, QStringLiteral("sec"), twips(2910, 255, 315, 195), bold, blue);
    label(frame2, QStringLiteral("min:"), twips(2175, 255, 360, 195), bold, blue);
    label(frame2, QStringLiteral("Hr:"), twips(1515, 255, 270, 195), bold, blue);

    const char* const sounds[] = {"Maravel Default",      "Jungle Asterisk", "Inside Computer Asterisk",
                                  "Inside Computer Beep", "Maravel Restore", "Musica Minimize",
                                  "UnderWater Pop-up",    "No Sound Card?"};
    const int tops[] = {240, 485, 730, 975, 1220, 1465, 1710, 1950};
    for (int i = 0; i < 8; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(sounds[i]), frame1);
        option->setFont(sans(11));
        option->setGeometry(twips(105, tops[i], 2055, 255));
        option->setChecked(i == 2);
    }

    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
        const QTime t = QTime::currentTime();
        hours->setText(twoDigits(t.hour()));
        minutes->setText(twoDigits(t.minute()));
        seconds->setText(twoDigits(t.second()));
    });
    clock.start(500);

    window.show();
    return app.exec();
}
