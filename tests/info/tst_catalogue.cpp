// The catalogue picker, the window's texts and the image list behind the picker.
#include "info/Catalogue.h"
#include "info/ImageList.h"
#include "info/TabControl.h"
#include "info/prginfo.h"
#include "platform/Widgets.h"
#include "support/Fakes.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QtTest>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A text as a text box gives it back: one line feed for each CRLF.
QString shown(QString text)
{
    return text.replace(kCrLf, QStringLiteral("\n"));
}

QList<int> shownEntryPictures(prginfo& w)
{
    QList<int> numbers;
    for (int k = 1; k <= 19; ++k) {
        if (!w.Image2[k]->isHidden())
            numbers << k;
    }
    return numbers;
}

void choose(prginfo& w, int number)
{
    w.ImageCombo1->setCurrentIndex(number - 1);
    emit w.ImageCombo1->activated(number - 1);
}

// The lines of a text; every line must end in CRLF.
QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(kCrLf);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Lines grouped into paragraphs at the empty lines.
QList<QStringList> paragraphsOf(const QStringList& lines)
{
    QList<QStringList> paragraphs{{}};
    for (const QString& line : lines) {
        if (line.isEmpty())
            paragraphs.append(QStringList{});
        else
            paragraphs.last() << line;
    }
    return paragraphs;
}

int leadingTabs(const QString& line)
{
    int n = 0;
    while (n < line.size() && line[n] == QLatin1Char('\t'))
        ++n;
    return n;
}

bool endsWithOneLine(const QString& text)
{
    return text.endsWith(kCrLf) && !text.endsWith(kCrLf + kCrLf);
}

struct Loaded {
    Loaded() : window(tp.platform) { window.Form_Load(); }
    fakes::TestPlatform tp;
    prginfo window;
};

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void entry18IsShownAtStart();
    void choosingAnEntryShowsItAlone_data();
    void choosingAnEntryShowsItAlone();
    void choosingTheShownEntryAgainRebuildsTheSameDisplay();
    void noSelectedItemLeavesOnlyThePicturesHidden();
    void pickerItemsCarryTheirKeysAndIcons();
    void imageListFindsPicturesByKey();
    void iconListHoldsTheEntryNamesAmongItsKeys();
    void descriptionsFollowTheTextRules();
    void authorsAndHomePagesFollowTheirLayouts();
    void advertisementCaptionsHaveTheirLengths_data();
    void advertisementCaptionsHaveTheirLengths();
    void productNamesAgree();
};

void TestCatalogue::entry18IsShownAtStart()
{
    Loaded l;
    prginfo& w = l.window;
    QCOMPARE(w.ImageCombo1->count(), 19);
    QCOMPARE(w.ImageCombo1->selectedNumber(), 18);
    const QString name = w.ImageCombo1->itemText(17);
    QCOMPARE(w.ImageCombo1->currentText(), name);
    QCOMPARE(shownEntryPictures(w), QList<int>{18});
    QCOMPARE(w.Label10->text(), name);
    QCOMPARE(w.Label11->text(), QStringLiteral("Utility of ") + name + QStringLiteral(":"));
    QCOMPARE(w.Text2->toPlainText(), shown(w.CatalogueText[18]));
    QVERIFY(w.Image2_200->isHidden());
    // The other texts are in place, entry 6 also on the second page.
    QCOMPARE(w.Text1->toPlainText(), shown(w.CatalogueText[6]));
    QCOMPARE(w.Text3->toPlainText(), shown(w.AuthorsText));
    QCOMPARE(w.Text4->toPlainText(), shown(w.HomePagesText));
    // No design-time placeholder is left.
    QVERIFY(w.Label10->text() != QLatin1String("10"));
    QVERIFY(w.Label11->text() != QLatin1String("Utility"));
    QVERIFY(w.Text2->toPlainText() != QLatin1String("Text2"));
    QVERIFY(w.ImageCombo1->currentIndex() >= 0);
}

void TestCatalogue::choosingAnEntryShowsItAlone_data()
{
    QTest::addColumn<int>("number");
    for (int k = 1; k <= 19; ++k)
        QTest::addRow("entry %d", k) << k;
}

void TestCatalogue::choosingAnEntryShowsItAlone()
{
    QFETCH(int, number);
    Loaded l;
    prginfo& w = l.window;
    w.SSTab1->tabBar()->setCurrentIndex(2);
    choose(w, number == 1 ? 2 : 1); // start from some other entry
    choose(w, number);

    const QString name = w.ImageCombo1->itemText(number - 1);
    QCOMPARE(shownEntryPictures(w), QList<int>{number});
    QVERIFY(w.Image2[number]->isVisible());
    QCOMPARE(w.Label10->text(), name);
    QCOMPARE(w.Label11->text(), QStringLiteral("Utility of ") + name + QStringLiteral(":"));
    const QString expected = number == 4 ? QStringLiteral("\n") + shown(w.CatalogueText[4]) : shown(w.CatalogueText[number]);
    QCOMPARE(w.Text2->toPlainText(), expected);
    // Two empty lines before entry 4's first paragraph, one before the others', none for entry 6.
    const qsizetype emptyLines = w.Text2->toPlainText().indexOf(QRegularExpression(QStringLiteral("[^\n]")));
    QCOMPARE(emptyLines, number == 4 ? 2 : number == 6 ? 0 : 1);
    QVERIFY(w.Image2_200->isHidden());
}

void TestCatalogue::choosingTheShownEntryAgainRebuildsTheSameDisplay()
{
    Loaded l;
    prginfo& w = l.window;
    choose(w, 4);
    const QString text = w.Text2->toPlainText();
    choose(w, 4);
    QCOMPARE(shownEntryPictures(w), QList<int>{4});
    QCOMPARE(w.Text2->toPlainText(), text); // the extra empty line is not added twice
    QCOMPARE(w.Label11->text(), QStringLiteral("Utility of ") + w.ImageCombo1->itemText(3) + QStringLiteral(":"));
}

void TestCatalogue::noSelectedItemLeavesOnlyThePicturesHidden()
{
    Loaded l;
    prginfo& w = l.window;
    choose(w, 7);
    const QString label10 = w.Label10->text();
    const QString label11 = w.Label11->text();
    const QString text2 = w.Text2->toPlainText();
    w.ImageCombo1->setCurrentIndex(-1);
    emit w.ImageCombo1->activated(-1);
    QCOMPARE(shownEntryPictures(w), QList<int>{});
    QCOMPARE(w.Label10->text(), label10);
    QCOMPARE(w.Label11->text(), label11);
    QCOMPARE(w.Text2->toPlainText(), text2);
}

void TestCatalogue::pickerItemsCarryTheirKeysAndIcons()
{
    Loaded l;
    prginfo& w = l.window;
    QSet<QString> names;
    for (int i = 0; i < w.ImageCombo1->count(); ++i) {
        const QString name = w.ImageCombo1->itemText(i);
        names.insert(name);
        QCOMPARE(w.ImageCombo1->itemData(i).toString(), name);
        const QImage icon = w.ImageCombo1->itemIcon(i).pixmap(16, 16).toImage();
        QVERIFY2(!icon.isNull(), qPrintable(name));
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32),
                 w.ImageList16x16.picture(name).toImage().convertToFormat(QImage::Format_ARGB32));
    }
    QCOMPARE(names.size(), 19);
}

void TestCatalogue::imageListFindsPicturesByKey()
{
    auto filled = [](QRgb corner) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(0xC0C0C0);
        image.setPixel(0, 0, corner);
        return image;
    };
    ImageList list(QSize(16, 16), QColor(0xC0, 0xC0, 0xC0));
    list.add(QStringLiteral("first"), filled(0xFF0000));
    list.add(QString(), filled(0x00FF00));
    list.add(QStringLiteral("third"), filled(0x0000FF));
    QCOMPARE(list.count(), 3);

    const QImage third = list.picture(QStringLiteral("third")).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(third.pixel(0, 0), QColor(0, 0, 255).rgba());
    QCOMPARE(qAlpha(third.pixel(5, 5)), 0); // the list's transparent colour
    QCOMPARE(list.picture(QStringLiteral("first")).toImage().convertToFormat(QImage::Format_ARGB32).pixel(0, 0),
             QColor(255, 0, 0).rgba());
    QVERIFY(list.picture(QString()).isNull());
    QVERIFY(list.picture(QStringLiteral("second")).isNull());
}

void TestCatalogue::iconListHoldsTheEntryNamesAmongItsKeys()
{
    QStringList keys;
    int withoutKey = 0;
    for (const catalogue::IconPicture& icon : catalogue::kIcons) {
        if (*icon.key)
            keys << QString::fromLatin1(icon.key);
        else
            ++withoutKey;
    }
    QCOMPARE(keys.size(), 21);
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 21);
    QCOMPARE(withoutKey, 3);

    QStringList entryKeys;
    for (const QString& key : keys) {
        if (std::find_if(std::begin(catalogue::kNames), std::end(catalogue::kNames),
                         [&](const char* name) { return key == QLatin1String(name); })
            != std::end(catalogue::kNames))
            entryKeys << key;
    }
    QCOMPARE(entryKeys.size(), 19);
    // Stored in another order than the entries.
    QStringList entries;
    for (const char* name : catalogue::kNames)
        entries << QString::fromLatin1(name);
    QVERIFY(entryKeys != entries);
}

void TestCatalogue::descriptionsFollowTheTextRules()
{
    fakes::TestPlatform tp;
    prginfo w(tp.platform);
    w.ReadTexts();
    QStringList contactLines;
    for (int k = 1; k <= 19; ++k) {
        const QString& text = w.CatalogueText[k];
        const QByteArray which = QByteArray("description ") + QByteArray::number(k);
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))), which);
        QCOMPARE(text.startsWith(kCrLf), k != 6);
        const bool extraLine = k == 3 || k == 16 || k == 18;
        QVERIFY2(extraLine ? text.endsWith(kCrLf + kCrLf) && !text.endsWith(kCrLf + kCrLf + kCrLf)
                           : endsWithOneLine(text),
                 which);

        QStringList lines = linesOf(text);
        if (extraLine)
            lines.removeLast();
        if (k != 6)
            lines.removeFirst();
        const QList<QStringList> paragraphs = paragraphsOf(lines);
        QVERIFY2(paragraphs.size() >= 2, which);
        for (const QStringList& paragraph : paragraphs)
            QVERIFY2(!paragraph.isEmpty(), which); // exactly one empty line between paragraphs
        QCOMPARE(paragraphs.last().size(), 1);
        const QString closing = paragraphs.last().first();
        const int tabs = leadingTabs(closing);
        QVERIFY2(tabs >= 1 && tabs <= 4, which);
        if (k == 3) {
            QCOMPARE(tabs, 4);
            QCOMPARE(closing.mid(4, 20), QString(20, QLatin1Char(' ')));
            QVERIFY(closing.size() > 24 && closing[24] != QLatin1Char(' '));
        } else {
            contactLines << closing.mid(tabs);
        }
        for (qsizetype p = 0; p + 1 < paragraphs.size(); ++p)
            QVERIFY2(leadingTabs(paragraphs[p].first()) == 0, which);
    }
    // The maker's one contact line closes the other 18.
    QCOMPARE(contactLines.size(), 18);
    QCOMPARE(contactLines.count(contactLines.first()), 18);
    QVERIFY(contactLines.first().contains(QLatin1String("Harnwick")));
    // Some paragraphs are blocks of short lines.
    QVERIFY(w.CatalogueText[4].contains(QRegularExpression(QStringLiteral("[^\r\n]\r\n[^\r\n]"))));
}

void TestCatalogue::authorsAndHomePagesFollowTheirLayouts()
{
    fakes::TestPlatform tp;
    prginfo w(tp.platform);
    w.ReadTexts();
    for (const QString* text : {&w.AuthorsText, &w.HomePagesText}) {
        QVERIFY(!text->contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))));
        QVERIFY(endsWithOneLine(*text));
        QCOMPARE(leadingTabs(*text), 2); // a heading line, no empty line before it
    }

    QList<int> authorsShape;
    for (const QStringList& paragraph : paragraphsOf(linesOf(w.AuthorsText)))
        authorsShape << int(paragraph.size());
    QCOMPARE(authorsShape, (QList<int>{1, 1, 1, 1, 4}));
    const QStringList contact = paragraphsOf(linesOf(w.AuthorsText)).last();
    QVERIFY(contact[2].contains(QRegularExpression(QStringLiteral("\\d{3}-\\d{4}.*\\d{3}-\\d{4}"))));
    QVERIFY(contact[3].count(QLatin1Char('@')) >= 2);

    const QList<QStringList> pages = paragraphsOf(linesOf(w.HomePagesText));
    QList<int> pagesShape;
    for (const QStringList& paragraph : pages)
        pagesShape << int(paragraph.size());
    // heading, two paragraphs, two addresses, a one-word line, three addresses, thanks, closing.
    QCOMPARE(pagesShape, (QList<int>{1, 1, 1, 1, 1, 1, 3, 1, 2}));
    const QStringList addresses = pages[3] + pages[4] + pages[6];
    for (const QString& address : addresses)
        QVERIFY2(address.startsWith(QLatin1String("http://")) && address.endsWith(QLatin1String(".example")),
                 qPrintable(address));
    QVERIFY(!pages[5].first().contains(QLatin1Char(' ')));
    QCOMPARE(leadingTabs(pages[8][0]), 3);
    QCOMPARE(leadingTabs(pages[8][1]), 4);
}

void TestCatalogue::advertisementCaptionsHaveTheirLengths_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("shape");
    const QString anything = QStringLiteral("^.*$");
    const QString module = QStringLiteral("^[A-Z][^:.]*: [^:.]*\\.$"); // name, colon, one sentence
    QTest::newRow("scrolling slogan") << "Label12" << 32 << QStringLiteral("^[A-Z0-9 .,!-]+$");
    QTest::newRow("second slogan") << "Label22" << 27 << QStringLiteral("^[^,]+, [^,]+$");
    QTest::newRow("first module") << "Label6" << 158 << module;
    QTest::newRow("second module") << "Label7" << 201 << module;
    QTest::newRow("third module") << "Label8" << 151 << module;
    QTest::newRow("fourth module") << "Label9" << 20 << anything;
    QTest::newRow("product description") << "Label21" << 157 << QStringLiteral("^[^.]+\\. [^.]+\\.$");
    QTest::newRow("main product tab") << "tab0" << 10 << anything;
    QTest::newRow("second product tab") << "tab1" << 12 << anything;
}

void TestCatalogue::advertisementCaptionsHaveTheirLengths()
{
    QFETCH(QString, control);
    QFETCH(int, length);
    QFETCH(QString, shape);
    Loaded l;
    prginfo& w = l.window;
    const QMap<QString, QString> captions{
        {QStringLiteral("Label12"), w.Label12->text()}, {QStringLiteral("Label22"), w.Label22->text()},
        {QStringLiteral("Label6"), w.Label6->text()},   {QStringLiteral("Label7"), w.Label7->text()},
        {QStringLiteral("Label8"), w.Label8->text()},   {QStringLiteral("Label9"), w.Label9->text()},
        {QStringLiteral("Label21"), w.Label21->text()}, {QStringLiteral("tab0"), w.SSTab1->tabBar()->tabText(0)},
        {QStringLiteral("tab1"), w.SSTab1->tabBar()->tabText(1)},
    };
    const QString caption = captions.value(control);
    QCOMPARE(caption.size(), length);
    QVERIFY2(QRegularExpression(shape).match(caption).hasMatch(), qPrintable(caption));
}

void TestCatalogue::productNamesAgree()
{
    Loaded l;
    prginfo& w = l.window;
    const QString title = w.SSTab1->tabBar()->tabText(0);
    const QString letters = w.Label13->text() + w.Label14->text() + w.Label15->text() + w.Label16->text()
        + w.Label17->text();
    QCOMPARE(letters.size(), 5);
    QVERIFY(title.startsWith(letters + QLatin1Char(' ')));
    QVERIFY(w.Label12->text().contains(letters.toUpper()));
    QCOMPARE(w.Label20->text(), title);
    const QString second = w.SSTab1->tabBar()->tabText(1);
    QCOMPARE(w.Label30->text(), QStringLiteral("Utility of ") + second + QStringLiteral(" Database Program"));
    QVERIFY(w.Label31->text().startsWith(QLatin1String("Version ")));
    QVERIFY(w.Label3->text().startsWith(QLatin1String("Author ")));
    QVERIFY(w.Label4->text().startsWith(QLatin1String("Author ")));
    QCOMPARE(w.SSTab1->tabBar()->tabText(2), QStringLiteral("From Harnwick"));
    QCOMPARE(w.SSTab1->tabBar()->tabText(3), QStringLiteral("Authors"));
    QCOMPARE(w.SSTab1->tabBar()->tabText(4), QStringLiteral("Homepages"));
    // The catalogue's programs are others than the two products.
    for (int i = 0; i < w.ImageCombo1->count(); ++i) {
        QVERIFY(w.ImageCombo1->itemText(i) != letters);
        QVERIFY(w.ImageCombo1->itemText(i) != second);
    }
}

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
