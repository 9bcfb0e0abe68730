// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "info/Catalogue.h"
#include "info/ImageList.h"

#include <QString>
#include <QWidget>
#include <array>

class QPlainTextEdit;
class QPushButton;
class TabControl;

namespace platform {
struct Platform;
class Frame;
class Image;
class Label;
class DeferredPlayer;
class Timer;
} // namespace platform

// The program information window: the maker's products, the catalogue of further programs,
// the authors and their home pages. Its close box destroys it; Close and its background hide it.
class prginfo : public QWidget {
    Q_OBJECT
public:
    explicit prginfo(platform::Platform& platform, QWidget* parent = nullptr);
    ~prginfo() override;
    void Form_Load();
    void ReadTexts();

    // The window's texts, built by ReadTexts. CatalogueText[0] is unused.
    std::array<QString, catalogue::kEntries + 1> CatalogueText;
    QString AuthorsText;
    QString HomePagesText;

    // ---- The window's controls, grouped by what the user sees. The order in which the window
    // stores them, which decides what lies on top where they overlap, is in stackControls. Each
    // control's object name is its member name ("Image1[3]"), so a widget dump reads the same.

    // The strip above the tabs: the title line, or on the Authors page the three photographs
    // with their captions.
    QPushButton* Cloze = nullptr;        // "Close": hides the window; the mouse over it turns
                                         // the title red and its caption bold
    platform::Label* Label1[1]{};        // only [0] exists: the title line "Informations About
                                         // programs and Authors", hidden on the Authors page
    platform::Image* Picture1 = nullptr; // photograph of the authors' guide, in a sunken box
    platform::Label* Label2 = nullptr;   // " Our Hon. GUIDE ", its caption
    platform::Image* Picture2 = nullptr; // photograph of the first author
    platform::Label* Label3 = nullptr;   // "Author " and the first author's name
    platform::Image* Picture3 = nullptr; // photograph of the second author
    platform::Label* Label4 = nullptr;   // "Author " and the second author's name
    platform::Image* Image7 = nullptr;   // the lettering in the top right corner, blue then red; the mouse
                                         // over it hides it until it crosses the bare background
    platform::Image* Image6 = nullptr;   // the same lettering with the colours exchanged, under Image7

    // The tab control: five pages, each spanning the whole control, which places their controls.
    TabControl* SSTab1 = nullptr; // pages 0 main product, 1 second product, 2 "From Harnwick"
                                  // (the catalogue), 3 "Authors", 4 "Homepages"

    // Page 0, the main product.
    platform::Frame* Frame1 = nullptr;                // the black panel of the product's four modules (below)
    platform::Frame* Frame2 = nullptr;                // the product's title panel (below)
    platform::Label* Label12 = nullptr;               // the slogan that scrolls left every tick and starts again
    platform::Label* Label22 = nullptr;               // a second slogan, fixed, on the same line
    platform::Label* Label5 = nullptr;                // "1069056": the intro clip's length in bytes, in grey
    platform::Image* Image1[16]{};                    // [1..15] the emblem's animation frames, one shown a
                                                      // tick; [0] unused
    platform::Image* Image8 = nullptr;                // the maker's logo, seen where the intro clip does not play
    platform::DeferredPlayer* MediaPlayer1 = nullptr; // the intro clip's area over the logo: black, as an empty
                                                      // player, until a clip is to play; only then is the real
                                                      // player made inside it, looping with its sound
    platform::Image* Image2_200 = nullptr;            // an icon that is never shown
    ImageList ImageList16x16;                         // the catalogue picker's 16 x 16 icons; nothing on screen

    // Inside Frame1: each module's icon and text, and the product's name spelled downwards.
    platform::Image* Image9 = nullptr;  // the first module's icon, beside Label6
    platform::Label* Label6 = nullptr;  // the first module's name and description, orange
    platform::Image* Image10 = nullptr; // the second module's icon, beside Label7
    platform::Label* Label7 = nullptr;  // the second module's name and description, white
    platform::Image* Image11 = nullptr; // the third module's icon, beside Label8
    platform::Label* Label8 = nullptr;  // the third module's name and description, green
    platform::Image* Image12 = nullptr; // the fourth module's small icon, beside Label9
    platform::Label* Label9 = nullptr;  // the fourth module's name, yellow
    platform::Label* Label13 = nullptr; // the product name's first letter, large and grey, at the
                                        // top of the panel's right edge
    platform::Label* Label14 = nullptr; // its second letter
    platform::Label* Label15 = nullptr; // its third letter
    platform::Label* Label16 = nullptr; // its fourth letter
    platform::Label* Label17 = nullptr; // its fifth letter
    platform::Timer* Timer1 = nullptr;  // the half-second tick: moves the slogan, steps the emblem

    // Inside Frame2.
    platform::Label* Label20 = nullptr; // the product's name and version, underlined
    platform::Label* Label21 = nullptr; // the product's description in two sentences

    // Page 1, the second product.
    platform::Image* Image4 = nullptr;  // its icon
    platform::Label* Label30 = nullptr; // "Utility of <name> Database Program", its title line
    platform::Label* Label31 = nullptr; // "Version " and its version number
    QPlainTextEdit* Text1 = nullptr;    // its description; takes typing that nothing reads

    // Page 2, the catalogue of the maker's further programs.
    ImageCombo* ImageCombo1 = nullptr;  // the picker: entries 1..catalogue::kEntries, each with its icon
    platform::Label* Label10 = nullptr; // the chosen entry's name
    platform::Label* Label11 = nullptr; // "Utility of <name>:"
    QPlainTextEdit* Text2 = nullptr;    // the chosen entry's description, read-only
    // [1..catalogue::kEntries] each entry's picture, only the chosen one shown; [0] unused.
    std::array<platform::Image*, catalogue::kEntries + 1> Image2{};

    // Pages 3 and 4, read-only.
    QPlainTextEdit* Text3 = nullptr; // the authors' text
    QPlainTextEdit* Text4 = nullptr; // the home pages' text

    // The slogan's left edge in twips, in the tab control's coordinates.
    float label12Left() const { return label12Left_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopStrip();
    void buildTabControl();
    void buildMainProductPage();
    void buildModulesPanel();
    void buildTitlePanel();
    void buildSecondProductPage();
    void buildCataloguePage();
    void buildTextPages();
    void stackControls();
    void nameControls();
    void orderFocus();
    void nameForScreenReaders();

    void KeepOnTop();
    void FillCatalogue();
    void PlayIntroClip();
    void showCatalogueEntry(int number, const QString& description);
    void setLabel12Left(float twips);

    void SSTab1_Click(int previousTab);
    void Cloze_Click();
    void Cloze_MouseMove();
    void Image7_MouseMove();
    void Form_MouseMove();
    void Form_Click();
    void Form_QueryUnload();
    void Timer1_Timer();
    void ImageCombo1_Click();

    platform::Platform& platform_;
    float label12Left_ = 0;
    bool pressed_ = false;
};
