// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMetaMethod>
#include <QPixmap>
#include <initializer_list>
#include <utility>
#include <vector>

class QMouseEvent;

namespace platform {

// Colours are stored the designed way: blue * 65536 + green * 256 + red (255 is pure red).
QColor colorFromBgr(int bgr);
int bgrFromColor(const QColor& color);

// Stops mouse events over every control below root from reaching the container behind it:
// a container's mouse-move and click handlers are for its bare background only.
void keepMouseToControls(QWidget* root);

// Return and keypad Enter press these buttons when they have the focus, as Space does and as
// they do in the message and input boxes.
void pressOnEnter(const std::vector<QAbstractButton*>& buttons);

// Stacks siblings so that the one stored earlier lies on top.
void stackInStoredOrder(const std::vector<QWidget*>& storedOrder);

// Whether a mouse release ends a left click on widget: the left button went down on it (pressed)
// and comes up inside it. Clears pressed.
bool releaseEndsClick(QWidget* widget, QMouseEvent* event, bool& pressed);

// Gives controls the names of the members that hold them, so that a widget dump reads as the
// window's legend does: "Label7" for one control, "Label2[0]" for a member of an array.
void nameControls(std::initializer_list<std::pair<QObject*, const char*>> controls);
QString arrayMemberName(const char* array, int index);
template <typename Controls>
void nameControlArray(const Controls& controls, const char* array)
{
    int index = 0;
    for (QObject* control : controls) {
        if (control) // an array may leave indices out
            control->setObjectName(arrayMemberName(array, index));
        ++index;
    }
}

// A designed label: transparent or opaque, left or centred, optionally sized to its caption
// (growing right and down from a fixed top-left corner). Text is always plain, never markup.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    void setAutoSize(bool on);
    // Sizing to the caption waits until the label is shown or the wait is ended: measuring the
    // caption loads its font, which a label hidden at first need not load before the first paint.
    void waitToFit();
    void endWaitToFit();
    void setCentred(bool on);
    void setOpaque(bool on);
    void setForeColor(const QColor& color);
    void setBackColor(int bgr);
    int backColor() const { return backColor_; }

    // A designed caption: "&&" shows as "&".
    void setCaption(const QString& caption);
    // Text shown exactly as given.
    void setExactText(const QString& text);

    // What a click does, for those who cannot click (assistive tools).
    void click() { emit clicked(); }
    bool hasClickHandler() const { return isSignalConnected(QMetaMethod::fromSignal(&Label::clicked)); }

signals:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fitToText();
    // What QLabel's size hint is for a label like this one (plain text, no margin, indent or
    // frame, no buddy), in one layout of the text where the hint makes three: the clock's
    // labels change their text every second.
    QSize textSize() const;
    bool autoSize_ = false;
    bool waitingToFit_ = false;
    bool pressed_ = false;
    int backColor_ = 0;
};

// A designed picture: either exactly the picture's size or stretched to its rectangle. It
// reports clicks and mouse moves as a label does.
class Image : public Label {
    Q_OBJECT
public:
    explicit Image(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture, bool stretch = false);
};

// A captioned frame whose own background reports mouse moves.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    explicit Frame(const QString& caption, QWidget* parent = nullptr);

signals:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace platform
