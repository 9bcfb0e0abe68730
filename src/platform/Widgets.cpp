// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Widgets.h"

#include "platform/Accessibility.h"
#include "platform/Caption.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

// Helpers and widget classes that give Qt controls the behaviour of designed forms. The free
// functions act once on controls that already exist: they convert colours, stop mouse propagation,
// install the Enter filter, set stacking and name controls. Label pairs press and release through
// releaseEndsClick to emit clicked. Its setters and font changes meet in fitToText, which resizes
// only with auto-size on and no wait pending. Image inherits all of this, while Frame only reports
// mouse moves.
QColor colorFromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// The inverse of colorFromBgr: pure blue gives 255 * 65536 = 16711680. Alpha is dropped.
int bgrFromColor(const QColor& color) { return color.blue() * 65536 + color.green() * 256 + color.red(); }

void keepMouseToControls(QWidget* root)
{
    // The search covers all levels below root but only controls that exist now; ones added later
    // still propagate.
    for (QWidget* child : root->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_NoMousePropagation);
}

namespace {
class EnterPresses final : public QObject {
public:
    using QObject::QObject;
    // Returning false passes the event on to the button, true ends it here.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries KeypadModifier, so that one is masked out; with Shift, Ctrl or Alt
        // the key is left to the button.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A held key presses once.
        if (!key->isAutoRepeat())
            static_cast<QAbstractButton*>(watched)->click();
        // Repeats are swallowed too, or a held key would travel on to the button and its parents.
        return true;
    }
};
} // namespace

void pressOnEnter(const std::vector<QAbstractButton*>& buttons)
{
    // Each filter is owned by its button and goes with it.
    for (QAbstractButton* button : buttons)
        button->installEventFilter(new EnterPresses(button));
}

void stackInStoredOrder(const std::vector<QWidget*>& storedOrder)
{
    // The last one raised ends on top, so the walk runs backwards: for A, B, C it raises C, B,
    // then A.
    for (auto it = storedOrder.rbegin(); it != storedOrder.rend(); ++it)
        (*it)->raise();
}

void nameControls(std::initializer_list<std::pair<QObject*, const char*>> controls)
{
    for (const auto& [control, name] : controls)
        control->setObjectName(QLatin1String(name));
}

QString arrayMemberName(const char* array, int index)
{
    return QStringLiteral("%1[%2]").arg(QLatin1String(array)).arg(index);
}

bool releaseEndsClick(QWidget* widget, QMouseEvent* event, bool& pressed)
{
    const bool click =
        pressed && event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
    // Cleared on release of any button, so one press can give at most one click.
    pressed = false;
    return click;
}

Label::Label(QWidget* parent) : QLabel(parent)
{
    installLabelAccessibility();
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setMouseTracking(true);
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    setWordWrap(!on);
    fitToText();
}

void Label::waitToFit() { waitingToFit_ = true; }

void Label::endWaitToFit()
{
    // Later showings find no wait pending and measure nothing.
    if (!waitingToFit_)
        return;
    waitingToFit_ = false;
    fitToText();
}

void Label::setCentred(bool on) { setAlignment((on ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop); }

void Label::setOpaque(bool on) { setAutoFillBackground(on); }

void Label::setForeColor(const QColor& color)
{
    // The disabled group keeps the system's grey, so a disabled label still looks greyed.
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::WindowText, color);
    p.setColor(QPalette::Inactive, QPalette::WindowText, color);
    setPalette(p);
}

void Label::setBackColor(int bgr)
{
    backColor_ = bgr;
    QPalette p = palette();
    p.setColor(QPalette::Window, colorFromBgr(bgr));
    setPalette(p);
}

void Label::setCaption(const QString& caption) { setExactText(captionText(caption)); }

void Label::setExactText(const QString& text)
{
    // The clock sets its captions on every tick, mostly to what they already show.
    if (text == this->text())
        return;
    setText(text);
    fitToText();
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

bool Label::event(QEvent* event)
{
    // Fitted before QLabel handles the event.
    if (event->type() == QEvent::ShowToParent)
        endWaitToFit();
    return QLabel::event(event);
}

void Label::fitToText()
{
    if (autoSize_ && !waitingToFit_)
        resize(textSize());
}

QSize Label::textSize() const
{
    if (text().isEmpty())
        return sizeHint(); // QLabel sizes an empty label in a way of its own
    // Polishing can still change the font, so it must come before measuring.
    ensurePolished();
    // No word-wrap flag is passed, so lines break only where the text does, matching the wrap that
    // setAutoSize turns off.
    const int flags = (int(alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs;
    return fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), flags, text()).size();
}

void Label::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    if (releaseEndsClick(this, event, pressed_))
        emit clicked();
    event->accept();
}

void Label::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved();
    event->accept();
}

Image::Image(QWidget* parent) : Label(parent) {}

void Image::setPicture(const QPixmap& picture, bool stretch)
{
    setPixmap(picture);
    setScaledContents(stretch);
    // A null picture measures 0 by 0 and would collapse the widget, so the old size stays.
    if (!stretch && !picture.isNull())
        resize(picture.size());
}

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) { setMouseTracking(true); }

void Frame::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved();
    event->accept();
}

} // namespace platform
