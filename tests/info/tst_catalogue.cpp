// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue picker, the window's texts and the image list behind the picker.
#include "InfoControls.h"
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

// The stored texts use this line end, while the text boxes return a single line feed. Comparisons
// with a box therefore go through shown(), and checks of the stored texts use this constant.
const QString kCrLf = QStringLiteral("\r\n");

// A text as a text box gives it back: one line feed for each CRLF.
QString shown(QString text) { return text.replace(kCrLf, QStringLiteral("\n")); }

// Returns the entry numbers in ascending order. isHidden() reports the picture's own state, so the
// result does not depend on which page is current.
QList<int> shownEntryPictures(prginfo& w)
{
    QList<int> numbers;
    for (int k = 1; k <= catalogue::kEntries; ++k) {
        if (!ui(w).entryPicture(k)->isHidden())
            numbers << k;
    }
    return numbers;
}

// Acts like a user's choice. Entry numbers start at 1 and picker rows at 0, so entry 18 is row 17.
// The row is set first so that whatever handles activated() finds the new selection. The signal is
// emitted by hand because a combo box does not send it when its index is set from code.
void choose(prginfo& w, int number)
{
    ui(w).picker()->setCurrentIndex(number - 1);
    emit ui(w).picker()->activated(number - 1);
}

// The lines of a text; every line must end in CRLF.
QStringList linesOf(const QString& text)
{
    // The closing CRLF leaves an empty last piece that is not a line: "a CRLF b CRLF" splits into
    // "a", "b" and "", and the last is dropped. Only one piece goes, so a further empty line at
    // the end is kept for the caller to handle.
    QStringList lines = text.split(kCrLf);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Lines grouped into paragraphs at the empty lines.
QList<QStringList> paragraphsOf(const QStringList& lines)
{
    // Starts with one empty paragraph so that last() is valid for the first line. The lines "a",
    // "b", "", "c" give {a, b} and {c}. An empty line at either end, or two in a row, leaves an
    // empty paragraph in the result, which the description test relies on to detect wrong spacing.
    QList<QStringList> paragraphs{{}};
    for (const QString& line : lines) {
        if (line.isEmpty())
            paragraphs.append(QStringList{});
        else
            paragraphs.last() << line;
    }
    return paragraphs;
}

// Given a whole text instead of a line, it counts the tabs of the first line, since it stops at
// the first other character. The size check comes first, so an empty line gives 0.
int leadingTabs(const QString& line)
{
    int n = 0;
    while (n < line.size() && line[n] == QLatin1Char('\t'))
        ++n;
    return n;
}

// "x CRLF" passes, while "x" and "x CRLF CRLF" both fail.
bool endsWithOneLine(const QString& text) { return text.endsWith(kCrLf) && !text.endsWith(kCrLf + kCrLf); }

// A window as it stands after Form_Load(), on a fake platform. The member order matters: tp is
// built before the window that receives its platform, and destroyed after it.
struct Loaded {
    Loaded() : window(tp.platform) { window.Form_Load(); }
    fakes::TestPlatform tp;
    prginfo window;
};

} // namespace

// Each test builds its own window, so no selection carries over from one to the next. Tests of
// what is displayed use Loaded, while tests of the stored texts only call ReadTexts(). A slot
// ending in _data supplies the rows for the slot of the same name, which runs once per row.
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
    // Nothing is chosen here, so every value checked below must come from Form_Load() itself.
    Loaded l;
    prginfo& w = l.window;
    QCOMPARE(ui(w).picker()->count(), catalogue::kEntries);
    QCOMPARE(ui(w).picker()->selectedNumber(), 18);
    const QString name = ui(w).picker()->itemText(17);
    QCOMPARE(ui(w).picker()->currentText(), name);
    QCOMPARE(shownEntryPictures(w), QList<int>{18});
    QCOMPARE(ui(w).entryName()->text(), name);
    QCOMPARE(ui(w).entryCaption()->text(), QStringLiteral("Utility of ") + name + QStringLiteral(":"));
    // CatalogueText is indexed by entry number, from 1, unlike the picker's rows.
    QCOMPARE(ui(w).entryDescription()->toPlainText(), shown(w.CatalogueText[18]));
    QVERIFY(ui(w).unusedIcon()->isHidden());
    // The other texts are in place, entry 6 also on the second page.
    QCOMPARE(ui(w).secondProductText()->toPlainText(), shown(w.CatalogueText[6]));
    QCOMPARE(ui(w).authorsText()->toPlainText(), shown(w.AuthorsText));
    QCOMPARE(ui(w).homePagesText()->toPlainText(), shown(w.HomePagesText));
    // No design-time placeholder is left.
    QVERIFY(ui(w).entryName()->text() != QLatin1String("10"));
    QVERIFY(ui(w).entryCaption()->text() != QLatin1String("Utility"));
    QVERIFY(ui(w).entryDescription()->toPlainText() != QLatin1String("Text2"));
    QVERIFY(ui(w).picker()->currentIndex() >= 0);
}

void TestCatalogue::choosingAnEntryShowsItAlone_data()
{
    QTest::addColumn<int>("number");
    // One row per entry, so a failure names the entry and the others still run.
    for (int k = 1; k <= catalogue::kEntries; ++k)
        QTest::addRow("entry %d", k) << k;
}

void TestCatalogue::choosingAnEntryShowsItAlone()
{
    QFETCH(int, number);
    Loaded l;
    prginfo& w = l.window;
    // isVisible() below needs the picture's page to be the current one, and the catalogue is page
    // 2.
    ui(w).tabs()->tabBar()->setCurrentIndex(2);
    // Entry 1 starts from 2 and the others from 1, so the choice under test is a real change and
    // the earlier picture has to be hidden by it.
    choose(w, number == 1 ? 2 : 1); // start from some other entry
    choose(w, number);

    const QString name = ui(w).picker()->itemText(number - 1);
    QCOMPARE(shownEntryPictures(w), QList<int>{number});
    QVERIFY(ui(w).entryPicture(number)->isVisible());
    QCOMPARE(ui(w).entryName()->text(), name);
    QCOMPARE(ui(w).entryCaption()->text(), QStringLiteral("Utility of ") + name + QStringLiteral(":"));
    // Entry 4 gets one more line feed in front when displayed. That line is not part of the stored
    // text, so it is added to the expected value here.
    const QString expected =
        number == 4 ? QStringLiteral("\n") + shown(w.CatalogueText[4]) : shown(w.CatalogueText[number]);
    QCOMPARE(ui(w).entryDescription()->toPlainText(), expected);
    // Two empty lines before entry 4's first paragraph, one before the others', none for entry 6.
    const qsizetype emptyLines =
        ui(w).entryDescription()->toPlainText().indexOf(QRegularExpression(QStringLiteral("[^\n]")));
    // The index of the first character that is not a line feed equals the number of empty lines
    // above the text. Entry 4 has one stored and one added, giving 2. Entry 6 is stored without a
    // leading CRLF, giving 0.
    QCOMPARE(emptyLines, number == 4 ? 2 : number == 6 ? 0 : 1);
    QVERIFY(ui(w).unusedIcon()->isHidden());
}

void TestCatalogue::choosingTheShownEntryAgainRebuildsTheSameDisplay()
{
    Loaded l;
    prginfo& w = l.window;
    // Entry 4 is used because its display differs from its stored text. If the extra line were put
    // in front of what the box already holds, the second choice would change the text.
    choose(w, 4);
    const QString text = ui(w).entryDescription()->toPlainText();
    choose(w, 4);
    QCOMPARE(shownEntryPictures(w), QList<int>{4});
    QCOMPARE(ui(w).entryDescription()->toPlainText(), text); // the extra empty line is not added twice
    QCOMPARE(ui(w).entryCaption()->text(),
             QStringLiteral("Utility of ") + ui(w).picker()->itemText(3) + QStringLiteral(":"));
}

void TestCatalogue::noSelectedItemLeavesOnlyThePicturesHidden()
{
    Loaded l;
    prginfo& w = l.window;
    // Entry 7 is chosen first so that one picture is showing and the labels hold known texts.
    // Clearing the selection must then hide the picture and leave those texts alone.
    choose(w, 7);
    const QString label10 = ui(w).entryName()->text();
    const QString label11 = ui(w).entryCaption()->text();
    const QString text2 = ui(w).entryDescription()->toPlainText();
    ui(w).picker()->setCurrentIndex(-1);
    emit ui(w).picker()->activated(-1);
    QCOMPARE(shownEntryPictures(w), QList<int>{});
    QCOMPARE(ui(w).entryName()->text(), label10);
    QCOMPARE(ui(w).entryCaption()->text(), label11);
    QCOMPARE(ui(w).entryDescription()->toPlainText(), text2);
}

void TestCatalogue::pickerItemsCarryTheirKeysAndIcons()
{
    Loaded l;
    prginfo& w = l.window;
    QSet<QString> names;
    for (int i = 0; i < ui(w).picker()->count(); ++i) {
        const QString name = ui(w).picker()->itemText(i);
        names.insert(name);
        // The item's data holds the key, which equals the visible name. The same string then finds
        // the icon in ImageList16x16 below.
        QCOMPARE(ui(w).picker()->itemData(i).toString(), name);
        const QImage icon = ui(w).picker()->itemIcon(i).pixmap(16, 16).toImage();
        QVERIFY2(!icon.isNull(), qPrintable(name));
        // QImage comparison also takes the pixel format into account, so both sides are converted
        // to the same one first.
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32),
                 w.ImageList16x16.picture(name).toImage().convertToFormat(QImage::Format_ARGB32));
    }
    // A set drops duplicates, so a full count proves that no two entries share a name.
    QCOMPARE(names.size(), catalogue::kEntries);
}

void TestCatalogue::imageListFindsPicturesByKey()
{
    // Makes a picture filled with the list's transparent colour except for one corner pixel. That
    // corner identifies the picture, and the rest shows whether the colour was made transparent.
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
    // The picture added without a key still counts, although the lookups at the end cannot reach
    // it by an empty key or by a guess at its position.
    QCOMPARE(list.count(), 3);

    const QImage third = list.picture(QStringLiteral("third")).toImage().convertToFormat(QImage::Format_ARGB32);
    // rgba() includes full alpha, so this checks that the corner stayed opaque as well as blue.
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
        // Tests the first character of the C string, so an empty key counts as no key. The totals
        // below give 21 keyed and 3 unkeyed pictures, 24 in all.
        if (*icon.key)
            keys << QString::fromLatin1(icon.key);
        else
            ++withoutKey;
    }
    QCOMPARE(keys.size(), 21);
    // The keys must be distinct, or a lookup by key would be ambiguous.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 21);
    QCOMPARE(withoutKey, 3);

    QStringList entryKeys;
    for (const QString& key : keys) {
        // Keeps just the keys that are also entry names, in the order of the icon list. The order
        // check at the end depends on this.
        if (std::find_if(std::begin(catalogue::kNames), std::end(catalogue::kNames),
                         [&](const char* name) { return key == QLatin1String(name); })
            != std::end(catalogue::kNames))
            entryKeys << key;
    }
    // Together with the count that follows, this shows that each entry has its icon; the remaining
    // keys belong to no entry.
    for (const char* name : catalogue::kNames)
        QVERIFY2(keys.contains(QLatin1String(name)), name);
    QCOMPARE(entryKeys.size(), catalogue::kEntries);
    // Stored in another order than the entries.
    QStringList entries;
    for (const char* name : catalogue::kNames)
        entries << QString::fromLatin1(name);
    // Because the orders differ, an entry's number cannot be used as its position in the icon
    // list. The icon has to be found by key.
    QVERIFY(entryKeys != entries);
}

void TestCatalogue::descriptionsFollowTheTextRules()
{
    fakes::TestPlatform tp;
    prginfo w(tp.platform);
    // Reading the texts is enough here. Form_Load() is not needed, as the stored strings are
    // checked and not the display.
    w.ReadTexts();
    QStringList contactLines;
    for (int k = 1; k <= catalogue::kEntries; ++k) {
        const QString& text = w.CatalogueText[k];
        const QByteArray which = QByteArray("description ") + QByteArray::number(k);
        // The pattern finds a carriage return without a line feed after it, or a line feed without
        // a carriage return before it. Either would upset the splitting at CRLF below.
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))), which);
        QCOMPARE(text.startsWith(kCrLf), k != 6);
        // These three texts end in exactly two CRLFs, the others in exactly one.
        const bool extraLine = k == 3 || k == 16 || k == 18;
        QVERIFY2(extraLine ? text.endsWith(kCrLf + kCrLf) && !text.endsWith(kCrLf + kCrLf + kCrLf)
                           : endsWithOneLine(text),
                 which);

        // The outer empty lines are removed so that they do not count as paragraphs. For entry 16,
        // "CRLF A CRLF CRLF tab B CRLF CRLF" becomes "", "A", "", "tab B", "" after linesOf().
        // Dropping the last and the first leaves the paragraphs {A} and {tab B}.
        QStringList lines = linesOf(text);
        if (extraLine)
            lines.removeLast();
        if (k != 6)
            lines.removeFirst();
        const QList<QStringList> paragraphs = paragraphsOf(lines);
        QVERIFY2(paragraphs.size() >= 2, which);
        for (const QStringList& paragraph : paragraphs)
            QVERIFY2(!paragraph.isEmpty(), which); // exactly one empty line between paragraphs
        // The last paragraph is a single closing line, set in by one to four tabs.
        QCOMPARE(paragraphs.last().size(), 1);
        const QString closing = paragraphs.last().first();
        const int tabs = leadingTabs(closing);
        QVERIFY2(tabs >= 1 && tabs <= 4, which);
        // Entry 3 closes differently: 4 tabs, then 20 spaces, so its words begin at index 24. The
        // size is tested before that index is read.
        if (k == 3) {
            QCOMPARE(tabs, 4);
            QCOMPARE(closing.mid(4, 20), QString(20, QLatin1Char(' ')));
            QVERIFY(closing.size() > 24 && closing[24] != QLatin1Char(' '));
        } else {
            // The tabs are cut off because the indent may vary from entry to entry while the words
            // must be the same.
            contactLines << closing.mid(tabs);
        }
        // Stops before the closing paragraph, which is the indented one. Only the first line of
        // each paragraph is checked.
        for (qsizetype p = 0; p + 1 < paragraphs.size(); ++p)
            QVERIFY2(leadingTabs(paragraphs[p].first()) == 0, which);
    }
    // The maker's one contact line closes all the others.
    QCOMPARE(contactLines.size(), catalogue::kEntries - 1);
    // If the first line occurs as often as there are lines, they are all equal.
    QCOMPARE(contactLines.count(contactLines.first()), catalogue::kEntries - 1);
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
        // An empty line at the start would make this 0, because counting stops at the carriage
        // return.
        QCOMPARE(leadingTabs(*text), 2); // a heading line, no empty line before it
    }

    QList<int> authorsShape;
    for (const QStringList& paragraph : paragraphsOf(linesOf(w.AuthorsText)))
        authorsShape << int(paragraph.size());
    // The shape is the number of lines in each paragraph: four single lines, then a block of four.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(authorsShape, (QList<int>{1, 1, 1, 1, 4}));
    const QStringList contact = paragraphsOf(linesOf(w.AuthorsText)).last();
    // The third line of the contact block holds two numbers of the form 3 digits, hyphen, 4
    // digits. The fourth holds at least two @ signs.
    QVERIFY(contact[2].contains(QRegularExpression(QStringLiteral("\\d{3}-\\d{4}.*\\d{3}-\\d{4}"))));
    QVERIFY(contact[3].count(QLatin1Char('@')) >= 2);

    const QList<QStringList> pages = paragraphsOf(linesOf(w.HomePagesText));
    QList<int> pagesShape;
    for (const QStringList& paragraph : pages)
        pagesShape << int(paragraph.size());
    // heading, two paragraphs, two addresses, a one-word line, three addresses, thanks, closing.
    QCOMPARE(pagesShape, (QList<int>{1, 1, 1, 1, 1, 1, 3, 1, 2}));
    // Follows the shape checked above: paragraphs 3 and 4 have one address each and paragraph 6
    // has three, five in all. The fixed indexes here and below are valid only because that
    // comparison has passed.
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
    // Rows name a control, its caption's exact length and a pattern for its form. A changed
    // caption needs its row changed too.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("shape");
    // Leaves the length as the main check, though a line break in the middle of a caption would
    // still fail, since the dot does not match one.
    const QString anything = QStringLiteral("^.*$");
    const QString module = QStringLiteral("^[A-Z][^:.]*: [^:.]*\\.$"); // name, colon, one sentence
    QTest::newRow("scrolling slogan") << "Label12" << 32 << QStringLiteral("^[A-Z0-9 .,!-]+$");
    // Allows exactly one comma, with text on both sides.
    QTest::newRow("second slogan") << "Label22" << 27 << QStringLiteral("^[^,]+, [^,]+$");
    QTest::newRow("first module") << "Label6" << 158 << module;
    QTest::newRow("second module") << "Label7" << 201 << module;
    QTest::newRow("third module") << "Label8" << 151 << module;
    QTest::newRow("fourth module") << "Label9" << 20 << anything;
    // Two sentences, with no full stop inside either.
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
    // Turns the row's control name into the caption read from the loaded window. A name missing
    // from this map would yield an empty string and fail the length check, so a new row needs an
    // entry here as well.
    const QMap<QString, QString> captions{
        {QStringLiteral("Label12"), ui(w).slogan()->text()},
        {QStringLiteral("Label22"), ui(w).secondSlogan()->text()},
        {QStringLiteral("Label6"), ui(w).firstModule()->text()},
        {QStringLiteral("Label7"), ui(w).secondModule()->text()},
        {QStringLiteral("Label8"), ui(w).thirdModule()->text()},
        {QStringLiteral("Label9"), ui(w).fourthModule()->text()},
        {QStringLiteral("Label21"), ui(w).productDescription()->text()},
        {QStringLiteral("tab0"), ui(w).tabs()->tabBar()->tabText(0)},
        {QStringLiteral("tab1"), ui(w).tabs()->tabBar()->tabText(1)},
    };
    const QString caption = captions.value(control);
    QCOMPARE(caption.size(), length);
    QVERIFY2(QRegularExpression(shape).match(caption).hasMatch(), qPrintable(caption));
}

void TestCatalogue::productNamesAgree()
{
    Loaded l;
    prginfo& w = l.window;
    const QString title = ui(w).tabs()->tabBar()->tabText(0);
    // The name is spelled by five labels, one character in each, and is joined here to compare it
    // with the other places that show it.
    const QString letters = ui(w).nameLetter(1)->text() + ui(w).nameLetter(2)->text() + ui(w).nameLetter(3)->text()
                            + ui(w).nameLetter(4)->text() + ui(w).nameLetter(5)->text();
    QCOMPARE(letters.size(), 5);
    // The tab's title is the name, a space and something more. With the 10 characters required
    // above, that is 5 + 1 + 4.
    QVERIFY(title.startsWith(letters + QLatin1Char(' ')));
    // The slogan is in capitals, so the name is converted before the search.
    QVERIFY(ui(w).slogan()->text().contains(letters.toUpper()));
    QCOMPARE(ui(w).productTitle()->text(), title);
    const QString second = ui(w).tabs()->tabBar()->tabText(1);
    // The heading is built around the tab's own text, so renaming the second product means
    // changing both.
    QCOMPARE(ui(w).secondProductTitle()->text(),
             QStringLiteral("Utility of ") + second + QStringLiteral(" Database Program"));
    QVERIFY(ui(w).secondProductVersion()->text().startsWith(QLatin1String("Version ")));
    QVERIFY(ui(w).firstAuthorCaption()->text().startsWith(QLatin1String("Author ")));
    QVERIFY(ui(w).secondAuthorCaption()->text().startsWith(QLatin1String("Author ")));
    QCOMPARE(ui(w).tabs()->tabBar()->tabText(2), QStringLiteral("From Harnwick"));
    QCOMPARE(ui(w).tabs()->tabBar()->tabText(3), QStringLiteral("Authors"));
    QCOMPARE(ui(w).tabs()->tabBar()->tabText(4), QStringLiteral("Homepages"));
    // The catalogue's programs are others than the two products.
    for (int i = 0; i < ui(w).picker()->count(); ++i) {
        // Compares whole names, so a catalogue name may still contain a product's name as a part.
        QVERIFY(ui(w).picker()->itemText(i) != letters);
        QVERIFY(ui(w).picker()->itemText(i) != second);
    }
}

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
