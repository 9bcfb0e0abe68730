// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleFactory>
#include <QStyleOption>
#include <array>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <locale.h>
#include <map>
#include <system_error>
#include <tuple>
#include <vector>

namespace platform {

namespace {

// Wine's Tahoma is metric-compatible with the designed dialog fonts but lives outside
// fontconfig's search path.
constexpr const char* kStandInFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};
constexpr QLatin1String kStandInFamily("Tahoma");

// Reading a font file (its coverage, glyph by glyph) takes about as long as loading a font:
// handed to fontconfig on its thread, Qt finds the files among the installed fonts.
void readConfigurationAndStandIns()
{
    FcInit();
    for (const char* file : kStandInFiles)
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file));
}

// The application object sets the program's locale meanwhile: fontconfig, whose parser reads
// numbers alike in every locale, reads its configuration in a locale of its own.
void initFontconfig()
{
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (!cLocale) {
        readConfigurationAndStandIns();
        return;
    }
    const locale_t programLocale = uselocale(cLocale);
    readConfigurationAndStandIns();
    uselocale(programLocale);
    freelocale(cLocale);
}

} // namespace

std::future<void> startFontconfig()
{
    try {
        return std::async(std::launch::async, initFontconfig);
    } catch (const std::system_error&) {
        // No thread to be had (a memory limit): read it when it is waited for.
        return std::async(std::launch::deferred, initFontconfig);
    }
}

namespace {

// The designed family each font of a window names, by the installed family drawn in its place.
std::map<QString, QString>& installedStandIns()
{
    static std::map<QString, QString> standIns;
    return standIns;
}

// For a family that is not installed, Qt first asks fontconfig for its fallbacks, a sort of
// every installed font (some 0.7 ms a family before the first paint), and ends on the same
// substitute all the same: a designed font names its installed substitute itself.
void chooseInstalledStandIns(const std::map<QString, QStringList>& substitutes, const QStringList& installed)
{
    for (const auto& [designed, lookAlikes] : substitutes) {
        if (installed.contains(designed))
            continue;
        for (const QString& lookAlike : lookAlikes) {
            if (installed.contains(lookAlike)) {
                installedStandIns()[designed] = lookAlike;
                break;
            }
        }
    }
}

QString installedFamily(const QString& designed)
{
    const auto standIn = installedStandIns().find(designed);
    return standIn == installedStandIns().end() ? designed : standIn->second;
}

// The installed families, the stand-in files among them: read by Qt itself where fontconfig was
// started without them, or where Qt had listed its fonts before.
QStringList familiesWithStandIns()
{
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(kStandInFamily))
        return installed;
    for (const char* file : kStandInFiles)
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    return QFontDatabase::families();
}

} // namespace

void installDesignFonts()
{
    const std::map<QString, QStringList> substitutes{
        {QStringLiteral("MS Sans Serif"), {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")}}};
    for (const auto& [designed, lookAlikes] : substitutes)
        QFont::insertSubstitutions(designed, lookAlikes);
    chooseInstalledStandIns(substitutes, familiesWithStandIns());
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

    // Qt caches each arrow it draws under the identity of the palette drawn with, and every new
    // widget has a palette of its own, so each opening of a window would add entries; Qt 6.4
    // never frees their text keys. Arrows of the same colours are drawn with one shared palette.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_IndicatorRadioButton)
            return drawRadioIndicator(option, painter, widget);
        if (!isArrow(element))
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        QStyleOption arrow;
        arrow.rect = option->rect;
        arrow.state = option->state;
        arrow.direction = option->direction;
        arrow.fontMetrics = option->fontMetrics;
        arrow.styleObject = option->styleObject;
        arrow.palette = arrowPalette(option->palette);
        QProxyStyle::drawPrimitive(element, &arrow, painter, widget);
    }

private:
    // The window's option buttons drew their antialiased circles one by one at its first paint,
    // some 0.6 ms: each look is drawn once and copied since.
    void drawRadioIndicator(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        auto [entry, added] = radioIndicators_.try_emplace(radioLook(*option, ratio));
        if (added) {
            QPixmap drawn((QSizeF(option->rect.size()) * ratio).toSize());
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(Qt::transparent);
            QStyleOption atOrigin(*option);
            atOrigin.rect.moveTo(0, 0);
            QPainter onPixmap(&drawn);
            QProxyStyle::drawPrimitive(PE_IndicatorRadioButton, &atOrigin, &onPixmap, widget);
            entry->second = drawn;
        }
        painter->drawPixmap(option->rect.topLeft(), entry->second);
    }

    // What an indicator's drawing depends on: its state, size and scale, and the colours at hand.
    using RadioLook = std::tuple<int, int, int, qreal, std::vector<QRgb>>;
    static RadioLook radioLook(const QStyleOption& option, qreal ratio)
    {
        std::vector<QRgb> colours;
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            colours.push_back(option.palette.color(QPalette::ColorRole(role)).rgba());
        return {int(option.state), option.rect.width(), option.rect.height(), ratio, std::move(colours)};
    }

    static bool isArrow(PrimitiveElement element)
    {
        return element == PE_IndicatorArrowUp || element == PE_IndicatorArrowDown || element == PE_IndicatorArrowLeft
               || element == PE_IndicatorArrowRight;
    }

    // An arrow is drawn in the button text colour, or when disabled in the light and mid colours.
    const QPalette& arrowPalette(const QPalette& palette) const
    {
        const QColor text = palette.buttonText().color(), light = palette.light().color(), mid = palette.mid().color();
        auto [entry, added] = arrowPalettes_.try_emplace({text.rgba(), light.rgba(), mid.rgba()});
        if (added) {
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                entry->second.setColor(group, QPalette::ButtonText, text);
                entry->second.setColor(group, QPalette::Light, light);
                entry->second.setColor(group, QPalette::Mid, mid);
            }
        }
        return entry->second;
    }

    mutable std::map<std::array<QRgb, 3>, QPalette> arrowPalettes_;
    mutable std::map<RadioLook, QPixmap> radioIndicators_;
};

} // namespace

void installDesignLook()
{
    installDesignFonts();
    QApplication::setStyle(new DesignStyle);
    QApplication::setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
}

namespace {

// The bold sans serif's stand-in, Wine's Tahoma Bold, has outlines no heavier than its regular
// face's; only its bitmaps from 9 to 12 pixels are bold, and Qt draws bitmaps only without
// antialiasing. (The designed face is a bitmap font too.)
constexpr int kBoldBitmapsSmallest = 9;
constexpr int kBoldBitmapsLargest = 12;

bool drawnFromBoldBitmaps(const QString& family, int pixels, bool bold)
{
    return bold && family == QLatin1String("MS Sans Serif") && pixels >= kBoldBitmapsSmallest
           && pixels <= kBoldBitmapsLargest;
}

// At other sizes the regular face, asked for bold, is emboldened by FreeType: half as much ink
// again as the regular, where the bold face's outlines have the same.
bool emboldenedFromRegularTahoma(const QString& installed, int pixels, bool bold)
{
    return bold && installed == kStandInFamily && (pixels < kBoldBitmapsSmallest || pixels > kBoldBitmapsLargest);
}

} // namespace

QFont designFont(const QString& family, double points, bool bold, bool underline)
{
    const QString installed = installedFamily(family);
    QFont font(installed);
    // Pixel sizes keep the design's 96 dots per inch whatever the display reports.
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    if (emboldenedFromRegularTahoma(installed, font.pixelSize(), bold))
        font.setStyleName(QStringLiteral("Regular"));
    font.setUnderline(underline);
    // Set on every designed font, so that no control takes it over from the font of its frame.
    font.setStyleStrategy(drawnFromBoldBitmaps(family, font.pixelSize(), bold) ? QFont::NoAntialias
                                                                               : QFont::PreferDefault);
    return font;
}

} // namespace platform
