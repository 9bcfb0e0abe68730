#pragma once
#include "info/ImageList.h"

#include <QString>
#include <QWidget>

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
    void Form_Load();
    void ReadTexts();

    // The window's texts, built by ReadTexts. CatalogueText[0] is unused.
    QString CatalogueText[20];
    QString AuthorsText;
    QString HomePagesText;

    // Along the top strip.
    platform::Image* Picture3;
    platform::Image* Picture2;
    platform::Image* Picture1;
    QPushButton* Cloze;
    TabControl* SSTab1;
    platform::Label* Label4;
    platform::Label* Label3;
    platform::Label* Label2;
    platform::Label* Label1[1];
    platform::Image* Image7;
    platform::Image* Image6;

    // Page 0: the main product.
    platform::Frame* Frame1;
    platform::Frame* Frame2;
    platform::Image* Image1[16]; // 1..15: the emblem's frames
    platform::Label* Label12;
    platform::Image* Image2_200;
    platform::Label* Label5;
    platform::Label* Label22;
    platform::Image* Image8; // the logo, under the clip's area
    // The intro clip's area over the logo: black, as an empty player, until a clip is to play;
    // only then is the real player made inside it.
    platform::DeferredPlayer* MediaPlayer1;
    ImageList ImageList16x16;

    // Inside Frame1.
    platform::Label* Label8;
    platform::Label* Label7;
    platform::Label* Label6;
    platform::Label* Label17;
    platform::Label* Label16;
    platform::Label* Label15;
    platform::Label* Label14;
    platform::Label* Label13;
    platform::Label* Label9;
    platform::Image* Image12;
    platform::Image* Image11;
    platform::Image* Image10;
    platform::Image* Image9;
    platform::Timer* Timer1;

    // Inside Frame2.
    platform::Label* Label21;
    platform::Label* Label20;

    // Page 1: the second product.
    QPlainTextEdit* Text1;
    platform::Image* Image4;
    platform::Label* Label31;
    platform::Label* Label30;

    // Page 2: the catalogue.
    ImageCombo* ImageCombo1;
    platform::Image* Image2[20]; // 1..19: the entries' pictures; [0] is unused
    platform::Label* Label10;
    platform::Label* Label11;
    QPlainTextEdit* Text2;

    // Pages 3 and 4.
    QPlainTextEdit* Text3;
    QPlainTextEdit* Text4;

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
    void fillImageList();
    void stackControls();
    void orderFocus();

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
