// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The information window's controls, named by what they are: ui(w).slogan() for w.Label12.

#include "info/TabControl.h"
#include "info/prginfo.h"
#include "platform/DeferredPlayer.h"
#include "platform/Timer.h"
#include "platform/Widgets.h"

#include <QPlainTextEdit>
#include <QPushButton>

// Each accessor reads its pointer from the window at the moment of the call, so the struct caches
// nothing. It holds only a reference and must not outlive the window. The accessors are const yet
// return pointers to non-const controls, because constness of the struct does not pass through a
// reference.
struct InfoControls {
    prginfo& w;

    // The strip above the tabs.
    QPushButton* closeButton() const { return w.Cloze; }
    // Label1 is an array of labels, and the title is its element 0.
    platform::Label* title() const { return w.Label1[0]; }
    platform::Image* guidePhoto() const { return w.Picture1; }
    platform::Label* guideCaption() const { return w.Label2; }
    platform::Image* firstAuthorPhoto() const { return w.Picture2; }
    platform::Label* firstAuthorCaption() const { return w.Label3; }
    platform::Image* secondAuthorPhoto() const { return w.Picture3; }
    platform::Label* secondAuthorCaption() const { return w.Label4; }
    platform::Image* lettering() const { return w.Image7; }
    platform::Image* letteringBeneath() const { return w.Image6; }
    TabControl* tabs() const { return w.SSTab1; }

    // Page 0.
    platform::Frame* modulesPanel() const { return w.Frame1; }
    platform::Frame* titlePanel() const { return w.Frame2; }
    platform::Label* slogan() const { return w.Label12; }
    platform::Label* secondSlogan() const { return w.Label22; }
    platform::Label* clipLength() const { return w.Label5; }
    // Frames 1 to 15.
    platform::Image* emblemFrame(int frame) const { return w.Image1[frame]; }
    platform::Image* logo() const { return w.Image8; }
    platform::DeferredPlayer* introPlayer() const { return w.MediaPlayer1; }
    // The tests expect this picture to stay hidden both after Form_Load() and after an entry is
    // chosen.
    platform::Image* unusedIcon() const { return w.Image2_200; }
    // Modules 1 to 4.
    platform::Image* moduleIcon(int module) const
    {
        // The order of this array ties numbers to controls: module 3 reads icons[2], which is
        // Image11. The index is not checked, so the argument must lie in 1 to 4.
        platform::Image* const icons[] = {w.Image9, w.Image10, w.Image11, w.Image12};
        return icons[module - 1];
    }
    platform::Label* firstModule() const { return w.Label6; }
    platform::Label* secondModule() const { return w.Label7; }
    platform::Label* thirdModule() const { return w.Label8; }
    platform::Label* fourthModule() const { return w.Label9; }
    // Letters 1 to 5 of the product's name, top to bottom.
    platform::Label* nameLetter(int letter) const
    {
        // Order carries the meaning here too: letter 1 gives letters[0], Label13, and letter 5
        // gives Label17. Values outside 1 to 5 are not allowed. Joining the texts for 1 to 5
        // spells the name.
        platform::Label* const letters[] = {w.Label13, w.Label14, w.Label15, w.Label16, w.Label17};
        return letters[letter - 1];
    }
    platform::Timer* tickTimer() const { return w.Timer1; }
    platform::Label* productTitle() const { return w.Label20; }
    platform::Label* productDescription() const { return w.Label21; }

    // Page 1.
    platform::Image* secondProductIcon() const { return w.Image4; }
    platform::Label* secondProductTitle() const { return w.Label30; }
    platform::Label* secondProductVersion() const { return w.Label31; }
    // After loading, this box shows the text of catalogue entry 6.
    QPlainTextEdit* secondProductText() const { return w.Text1; }

    // Page 2, the catalogue.
    ImageCombo* picker() const { return w.ImageCombo1; }
    // Entries 1 to catalogue::kEntries.
    platform::Image* entryPicture(int entry) const { return w.Image2[entry]; }
    // Name, caption and description belong to the entry last chosen, and they keep their texts
    // when the picker has no selection.
    platform::Label* entryName() const { return w.Label10; }
    platform::Label* entryCaption() const { return w.Label11; }
    QPlainTextEdit* entryDescription() const { return w.Text2; }

    // Pages 3 and 4.
    QPlainTextEdit* authorsText() const { return w.Text3; }
    QPlainTextEdit* homePagesText() const { return w.Text4; }
};

// The result is a small temporary, so tests call ui(w) afresh for each control instead of storing
// it.
inline InfoControls ui(prginfo& w) { return InfoControls{w}; }
