// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleFactory>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <locale.h>

namespace platform {

namespace {

// Qt takes DESKTOP_STARTUP_ID out of the environment while it connects to the display, as
// fontconfig reads the environment on its own thread. Taken from the end, it moves no other
// variable, so no read meanwhile can miss one.
void putStartupIdLast()
{
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    if (startupId.isNull())
        return;
    qunsetenv("DESKTOP_STARTUP_ID");
    qputenv("DESKTOP_STARTUP_ID", startupId);
}

// The application object sets the program's locale meanwhile: fontconfig, whose parser reads
// numbers alike in every locale, reads its configuration in a locale of its own.
void initFontconfig()
{
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (!cLocale) {
        FcInit();
        return;
    }
    const locale_t programLocale = uselocale(cLocale);
    FcInit();
    uselocale(programLocale);
    freelocale(cLocale);
}

} // namespace

std::future<void> startFontconfig()
{
    putStartupIdLast();
    return std::async(std::launch::async, initFontconfig);
}

void installDesignFonts()
{
    // Wine's Tahoma is metric-compatible with the designed dialog fonts but lives outside
    // fontconfig's search path.
    for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));

    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
}

namespace {

// The classic style, with the label of a check or option button closer to its indicator, as the
// designed captions need to fit their buttons.
class DesignStyle final : public QProxyStyle {
public:
    DesignStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_RadioButtonLabelSpacing || metric == PM_CheckBoxLabelSpacing)
            return 2;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

void installDesignLook()
{
    installDesignFonts();
    QApplication::setStyle(new DesignStyle);
    QApplication::setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
}

QFont designFont(const QString& family, double points, bool bold, bool underline)
{
    QFont font(family);
    // Pixel sizes keep the design's 96 dots per inch whatever the display reports.
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setUnderline(underline);
    return font;
}

} // namespace platform
